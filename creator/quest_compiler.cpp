#include "creator/quest_compiler.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "kelto/cp1251.h"
#include "kelto/payload.h"
#include "kelto/read_file.h"
#include "kelto/save_file.h"

namespace kelto::creator {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool seekTo(std::FILE* f, std::int64_t offset) { return fseeko(f, static_cast<off_t>(offset), SEEK_SET) == 0; }

}  // namespace

std::int64_t findCarriedStub(const std::string& carrierPath, std::string* error) {
    const auto fail = [&](const std::string& why) -> std::int64_t {
        if (error) *error = why;
        return -1;
    };
    File f(std::fopen(carrierPath.c_str(), "rb"));
    if (!f) return fail("не удалось открыть файл программы «" + carrierPath + "»");
    if (fseeko(f.get(), 0, SEEK_END) != 0) return fail("не удалось прочитать файл программы «" + carrierPath + "»");
    const std::int64_t size = ftello(f.get());
    const std::int64_t offset = StubOffset(size);
    if (offset < 0)
        return fail("файл программы «" + carrierPath + "» короче " + std::to_string(kCarriedSize) + " байт");
    char head[4] = {};
    if (!seekTo(f.get(), offset) || std::fread(head, 1, 4, f.get()) != 4 ||
        std::memcmp(head,
                    "\x7f"
                    "ELF",
                    4) != 0)
        return fail("в файле программы «" + carrierPath + "» нет заголовка плеера на смещении " +
                    std::to_string(offset));
    if (!seekTo(f.get(), offset + kelto::StubSize) || std::fgetc(f.get()) != 0)
        return fail("в файле программы «" + carrierPath + "» за плеером нет нулевого байта");
    return offset;
}

std::string reservedBytesProblem(const kelto::QuestModel& quest) {
    const auto hits = kelto::findReservedBytes(quest);
    if (hits.empty()) return {};
    const auto& hit = hits.front();
    std::string symbol = kelto::cp1251ToUtf8(std::string(1, static_cast<char>(hit.byte)));
    std::string where = hit.location == 0
                            ? kelto::fieldTitle(hit.fieldName())
                            : "локация " + std::to_string(hit.location) + ", " + kelto::fieldTitle(hit.fieldName());
    return "Квест нельзя скомпилировать: символ «" + symbol + "» служебный и не может стоять в тексте (" + where +
           "). Удалите его и повторите компиляцию.";
}

bool QuestCompiler::compile(const std::string& carrierPath, const kelto::QuestModel& quest, const std::string& target,
                            const Progress& progress, std::string* error) {
    const std::int64_t offset = findCarriedStub(carrierPath, error);
    if (offset < 0) return false;
    const std::string payload = kelto::BuildPayload(quest);

    // The zero byte after the stub would be overwritten by the payload at once,
    // so only the stub itself is copied.
    std::string stub;
    if (!kelto::readFile(carrierPath, stub, nullptr, kelto::FileSpan{offset, kelto::StubSize})) {
        if (error) *error = "не удалось прочитать файл программы «" + carrierPath + "»";
        return false;
    }
    kelto::SaveFile out;
    if (!out.open(target)) {
        if (error) *error = out.errorString();
        return false;
    }
    std::int64_t copied = 0;
    while (copied < kelto::StubSize) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::int64_t>(kBlockSize, kelto::StubSize - copied));
        if (stub.size() < static_cast<std::size_t>(copied) + n) {
            if (error) *error = "не удалось прочитать плеер из файла программы «" + carrierPath + "»";
            return false;
        }
        if (!out.write(std::string_view(stub).substr(static_cast<std::size_t>(copied), n))) {
            if (error) *error = out.errorString();
            return false;
        }
        copied += static_cast<std::int64_t>(n);
        if (progress) progress(copied);
    }
    if (!out.write(payload) || !out.commit(true)) {
        if (error) *error = out.errorString();
        return false;
    }
    return true;
}

}  // namespace kelto::creator
