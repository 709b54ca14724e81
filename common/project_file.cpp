#include "kelto/project_file.h"

#include <algorithm>
#include <cerrno>

#include "kelto/language.h"
#include "kelto/line_cipher.h"
#include "kelto/load_limits.h"
#include "kelto/read_file.h"
#include "kelto/reader_words.h"
#include "kelto/record_lines.h"
#include "kelto/save_file.h"

namespace kelto {

namespace {

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Scrambles one line and refuses it when the result holds the pair CR LF,
// which a reader would take for the end of the line. The message names the
// place ("Локация 2"), the field and the two characters' positions in it.
bool appendLine(std::string& out, const std::string& plain, const std::string& where, const auto& fieldName,
                std::string* errorUtf8) {
    const LineBreakHit hit = appendScrambledLine(out, plain, kProjectKey);
    if (!hit.found) return true;
    if (errorUtf8)
        *errorUtf8 = trArgs(
            "%1, %2: символы %3 и %4 нельзя сохранить рядом в файле квеста; измените один из них",
            {where, fieldTitle(fieldName(hit.field)), std::to_string(hit.position), std::to_string(hit.position + 1)});
    return false;
}

}  // namespace

bool SerializeProject(const QuestModel& quest, std::string& bytes, std::string* errorUtf8) {
    std::string out;
    out += std::to_string(quest.LocCount);
    out += kLineEnd;
    out += kProjectBanner;
    out += kLineEnd;

    std::string params;
    for (int k = 1; k <= kParamCount; ++k) params += quest.paramName(k) + '|';
    for (int k = 1; k <= kParamCount; ++k) params += std::to_string(quest.paramValue(k)) + (k < kParamCount ? "|" : "");
    auto paramField = [](int f) { return "ParamName" + std::to_string(f + 1); };
    if (!appendLine(out, params, tr("Параметры"), paramField, errorUtf8)) return false;

    static const TQuest kEmpty;
    auto locationField = [](int f) {
        return std::string(TQuest::writtenFieldName(std::min(f, TQuest::kFieldCount - 1)));
    };
    for (std::int32_t n = 1; n <= quest.LocCount; ++n) {
        const TQuest& loc = n < static_cast<std::int64_t>(quest.Locations.size()) ? quest.Locations[n] : kEmpty;
        std::string line;
        joinFields(line, TQuest::kFieldCount, [&loc](int f) -> const std::string& { return loc.writtenField(f); });
        if (!appendLine(out, line, trArgs("Локация %1", {std::to_string(n)}), locationField, errorUtf8)) return false;
    }
    bytes = std::move(out);
    return true;
}

bool ParseProject(std::string_view bytes, QuestModel& quest, std::string* errorUtf8) {
    auto fail = [errorUtf8](std::string_view where, std::string_view fault) {
        if (errorUtf8) *errorUtf8 = loadMessageUtf8(where, fault);
        return false;
    };
    // Editors that save as "UTF-8 with BOM" put one before the count.
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    LineReader reader(bytes);
    const std::string_view kCountWhere = tr(kCountPlaceUtf8);
    const std::string_view countText = trimBlanks(reader.next());
    std::int32_t count = 0;
    if (!parseInt32(countText, count)) return fail(kCountWhere, notIntegerFaultUtf8(countText));
    if (count <= 0) return fail(kCountWhere, trArgs("%1 — должно быть не меньше 1", {std::to_string(count)}));

    reader.next();  // the banner: any text
    std::string line(reader.next());
    const std::string fault = locationCountFaultUtf8(count, static_cast<std::int64_t>(reader.remainingLines()),
                                                     readerWord(ReaderWord::LocationLines));
    if (!fault.empty()) return fail(kCountWhere, fault);

    QuestModel fresh;
    fresh.LocCount = count;
    fresh.Locations.resize(static_cast<std::size_t>(count) + 1);

    LineCipher(line, kProjectKey, true);
    int badIndex = -1;
    std::string_view badValue;
    splitFields(line, [&](int index, std::string_view field) {
        if (index < kParamCount) {
            fresh.paramName(index + 1) = field;
        } else if (index < kParamFieldCount && !field.empty() && badIndex < 0) {
            if (!parseInt32(field, fresh.paramValue(index - kParamCount + 1))) {
                badIndex = index;
                badValue = field;
            }
        }
    });
    if (badIndex >= 0)
        return fail(trArgs("Строка 3, значение параметра %1", {std::to_string(badIndex - kParamCount + 1)}),
                    notIntegerFaultUtf8(badValue));

    for (std::int32_t n = 1; n <= count; ++n) {
        line = reader.next();
        LineCipher(line, kProjectKey, true);
        TQuest& loc = fresh.Locations[static_cast<std::size_t>(n)];
        splitFields(line, [&loc](int index, std::string_view field) {
            if (index < TQuest::kFieldCount) loc.writtenField(index) = field;
        });
    }
    quest = std::move(fresh);
    return true;
}

bool SaveProject(const std::string& fileName, const QuestModel& quest, std::string* errorUtf8) {
    std::string bytes;
    if (!SerializeProject(quest, bytes, errorUtf8)) return false;
    return writeFileAtomically(fileName, bytes, errorUtf8);
}

bool LoadProject(const std::string& fileName, QuestModel& quest, std::string* errorUtf8) {
    std::string bytes;
    if (!readWholeFile(fileName, bytes, nullptr, kLargestQuestFileBytes)) {
        if (errorUtf8) *errorUtf8 = fileReadFaultUtf8(errno);
        return false;
    }
    return ParseProject(bytes, quest, errorUtf8);
}

}  // namespace kelto
