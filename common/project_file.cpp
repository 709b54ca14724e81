#include "kelto/project_file.h"

#include "kelto/line_cipher.h"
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
// which a reader would take for the end of the line.
bool appendLine(std::string& out, const std::string& plain, const std::string& where, const auto& fieldName,
                std::string* error) {
    const LineBreakHit hit = appendScrambledLine(out, plain, kProjectKey);
    if (!hit.found) return true;
    if (error)
        *error = where + ", " + fieldName(hit.field) + ": the characters at position " +
                 std::to_string(hit.position) + " and " + std::to_string(hit.position + 1) +
                 " cannot be stored together in a project file; change one of them";
    return false;
}

}  // namespace

bool SerializeProject(const QuestModel& quest, std::string& bytes, std::string* error) {
    std::string out;
    out += std::to_string(quest.LocCount);
    out += kLineEnd;
    out += kProjectBanner;
    out += kLineEnd;

    std::string params;
    for (int k = 1; k <= 6; ++k) params += quest.paramName(k) + '|';
    for (int k = 1; k <= 6; ++k) params += std::to_string(quest.paramValue(k)) + (k < 6 ? "|" : "");
    auto paramField = [](int f) { return "ParamName" + std::to_string(f + 1); };
    if (!appendLine(out, params, "The parameters", paramField, error)) return false;

    static const TQuest kEmpty;
    auto locationField = [](int f) { return std::string(TQuest::writtenFieldName(f < 13 ? f : 12)); };
    for (std::int32_t n = 1; n <= quest.LocCount; ++n) {
        const TQuest& loc = n < static_cast<std::int64_t>(quest.Locations.size()) ? quest.Locations[n] : kEmpty;
        std::string line;
        for (int f = 0; f < TQuest::kFieldCount; ++f) {
            if (f > 0) line += kFieldSeparator;
            line += loc.writtenField(f);
        }
        if (!appendLine(out, line, "Location " + std::to_string(n), locationField, error))
            return false;
    }
    bytes = std::move(out);
    return true;
}

bool ParseProject(std::string_view bytes, QuestModel& quest, std::string* error) {
    auto fail = [error](std::string message) {
        if (error) *error = std::move(message);
        return false;
    };
    LineReader reader(bytes);
    const std::string_view countText = trimBlanks(reader.next());
    std::int32_t count = 0;
    if (!parseInt32(countText, count))
        return fail("line 1: the location count '" + std::string(countText) + "' is not a number");
    if (count <= 0) return fail("line 1: the location count " + std::to_string(count) + " is not 1 or more");
    if (static_cast<std::size_t>(count) > bytes.size())
        return fail("line 1: the location count " + std::to_string(count) + " is larger than the file");

    QuestModel fresh;
    fresh.LocCount = count;
    fresh.Locations.resize(static_cast<std::size_t>(count) + 1);

    reader.next();   // the banner: any text

    std::string line(reader.next());
    LineCipher(line, kProjectKey, true);
    std::string badValue;
    splitFields(line, [&](int index, std::string_view field) {
        if (index < 6) {
            fresh.paramName(index + 1) = field;
        } else if (index < 12 && !field.empty() && badValue.empty()) {
            if (!parseInt32(field, fresh.paramValue(index - 5))) badValue = field;
        }
    });
    if (!badValue.empty()) return fail("line 3: " + invalidIntegerMessage(badValue));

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

bool SaveProject(const std::string& fileName, const QuestModel& quest, std::string* error) {
    std::string bytes;
    if (!SerializeProject(quest, bytes, error)) return false;
    return writeFileAtomically(fileName, bytes, error);
}

bool LoadProject(const std::string& fileName, QuestModel& quest, std::string* error) {
    std::string bytes;
    if (!readWholeFile(fileName, bytes, error)) return false;
    return ParseProject(bytes, quest, error);
}

}  // namespace kelto
