/*
 * Builds a playable program out of a quest: the player stub carried inside another program file is
 * copied out and the quest's payload is written right after it. findCarriedStub locates the stub
 * and checks its surroundings, and compile refuses to go on without it. reservedBytesProblem is a
 * separate question that compile does not ask, so a caller wanting that message has to call it
 * first. Failures come back as a return value, with the text in error where the caller passed one.
 */
#include "creator/quest_compiler.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "kelto/cp1251.h"
#include "kelto/language.h"
#include "kelto/payload.h"
#include "kelto/read_file.h"
#include "kelto/save_file.h"

namespace kelto::creator {

namespace {

// unique_ptr calls this only for a non-null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

constexpr const char* kCannotReadProgram = "не удалось прочитать файл программы «%1»";

bool seekTo(std::FILE* f, std::int64_t offset) { return fseeko(f, static_cast<off_t>(offset), SEEK_SET) == 0; }

}  // namespace

// Returns the stub's offset from the start of the carrier, or -1 with the reason in error, which
// may be null.
std::int64_t findCarriedStub(const std::string& carrierPath, std::string* error) {
    const auto fail = [&](const std::string& why) -> std::int64_t {
        if (error) *error = why;
        return -1;
    };
    File f(std::fopen(carrierPath.c_str(), "rb"));
    if (!f) return fail(kelto::trArgs("не удалось открыть файл программы «%1»", {carrierPath}));
    if (fseeko(f.get(), 0, SEEK_END) != 0) return fail(kelto::trArgs(kCannotReadProgram, {carrierPath}));
    const std::int64_t size = ftello(f.get());
    const std::int64_t offset = StubOffset(size);
    if (offset < 0)
        return fail(kelto::trArgs("файл программы «%1» короче %2 байт", {carrierPath, std::to_string(kCarriedSize)}));
    char head[4] = {};
    // The stub must begin with the ELF signature. The literal is in two parts because E is a hex
    // digit and would otherwise be read as part of the \x7f escape.
    if (!seekTo(f.get(), offset) || std::fread(head, 1, 4, f.get()) != 4 ||
        std::memcmp(head,
                    "\x7f"
                    "ELF",
                    4) != 0)
        return fail(kelto::trArgs("в файле программы «%1» нет заголовка плеера на смещении %2",
                                  {carrierPath, std::to_string(offset)}));
    // The byte right behind the stub must be zero. At the end of the file fgetc gives EOF, which
    // is not zero, so a carrier that stops there is refused too.
    if (!seekTo(f.get(), offset + kelto::StubSize) || std::fgetc(f.get()) != 0)
        return fail(kelto::trArgs("в файле программы «%1» за плеером нет нулевого байта", {carrierPath}));
    return offset;
}

std::string reservedBytesProblem(const kelto::QuestModel& quest) {
    const auto hits = kelto::findReservedBytes(quest);
    if (hits.empty()) return {};
    // Only the first hit is named; the author removes it and tries again. An empty result means
    // there is nothing to report.
    const auto& hit = hits.front();
    std::string symbol = kelto::cp1251ToUtf8(std::string(1, static_cast<char>(hit.byte)));
    std::string where = hit.location == 0 ? kelto::fieldTitle(hit.fieldName())
                                          : kelto::trArgs("локация %1", {std::to_string(hit.location)}) + ", " +
                                                kelto::fieldTitle(hit.fieldName());
    return kelto::trArgs(
        "Квест нельзя скомпилировать: символ «%1» служебный и не может стоять в тексте (%2). Удалите его и повторите "
        "компиляцию.",
        {symbol, where});
}

bool QuestCompiler::compile(const std::string& carrierPath, const kelto::QuestModel& quest, const std::string& target,
                            const Progress& progress, std::string* error) {
    const std::int64_t offset = findCarriedStub(carrierPath, error);
    if (offset < 0) return false;
    // Built before the target is opened, as the stub is read before it too, so an unreadable
    // carrier ends the call with the target not yet touched.
    const std::string payload = kelto::BuildPayload(quest);

    // The zero byte after the stub would be overwritten by the payload at once,
    // so only the stub itself is copied.
    std::string stub;
    if (!kelto::readFile(carrierPath, stub, nullptr, kelto::FileSpan{offset, kelto::StubSize})) {
        if (error) *error = kelto::trArgs(kCannotReadProgram, {carrierPath});
        return false;
    }
    kelto::SaveFile out;
    if (!out.open(target)) {
        if (error) *error = out.errorString();
        return false;
    }
    std::int64_t copied = 0;
    while (copied < kelto::StubSize) {
        // Full blocks, then whatever remains of the stub.
        const std::size_t n = static_cast<std::size_t>(std::min<std::int64_t>(kBlockSize, kelto::StubSize - copied));
        // Guards the substr below against a read that delivered fewer bytes than asked for.
        if (stub.size() < static_cast<std::size_t>(copied) + n) {
            if (error) *error = kelto::trArgs("не удалось прочитать плеер из файла программы «%1»", {carrierPath});
            return false;
        }
        if (!out.write(std::string_view(stub).substr(static_cast<std::size_t>(copied), n))) {
            if (error) *error = out.errorString();
            return false;
        }
        copied += static_cast<std::int64_t>(n);
        // Reports the stub bytes written so far, ending at StubSize; the payload is not counted.
        if (progress) progress(copied);
    }
    // The payload follows the stub directly, and commit is reached only when every write before it
    // succeeded.
    if (!out.write(payload) || !out.commit(true)) {
        if (error) *error = out.errorString();
        return false;
    }
    return true;
}

}  // namespace kelto::creator
