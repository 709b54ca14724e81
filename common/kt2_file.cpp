/*
 * Turns a quest model into the bytes of a .kt2 file and back, and saves or loads those bytes. The
 * layout is a plain count line, a banner line, the scrambled author text, then one scrambled
 * record per location. Writing runs from JoinLocationLine through appendScrambledLine to an atomic
 * save; reading runs from LineReader through LineCipher to ParseLocationLine. Both directions
 * build their result in a local and hand it over at the end, so a failure leaves the caller's
 * quest or bytes as they were.
 */
#include "kelto/kt2_file.h"

#include <algorithm>
#include <new>

#include "kelto/language.h"
#include "kelto/line_cipher.h"
#include "kelto/load_limits.h"
#include "kelto/quest.h"
#include "kelto/read_file.h"
#include "kelto/reader_words.h"
#include "kelto/record_lines.h"
#include "kelto/save_file.h"

namespace kelto::kt2 {

namespace {

// positionInLine counts fields in file order, which differs from TQuest's own order, so it is
// mapped before the title is looked up.
std::string where(std::int32_t n, int positionInLine) {
    return trArgs("Локация %1, поле «%2»",
                  {std::to_string(n), TQuest::fieldTitleUtf8(TQuest::fieldAtPosition(positionInLine))});
}

// hit.position is the character that scrambles to CR; the next one scrambles to LF, hence the + 1.
std::string cannotPairMessage(const std::string& place, const LineBreakHit& hit) {
    return trArgs("%1: символы на позициях %2 и %3 нельзя сохранить рядом в файле .kt2; измените один из них",
                  {place, std::to_string(hit.position), std::to_string(hit.position + 1)});
}

}  // namespace

std::string JoinLocationLine(const TQuest& location) {
    // Starts from the separators, one fewer than the fields, so the line is built in one
    // allocation.
    std::size_t size = TQuest::kFieldCount - 1;
    for (int f = 0; f < TQuest::kFieldCount; ++f) size += location.field(f).size();
    std::string line;
    line.reserve(size);
    joinFields(line, TQuest::kFieldCount, [&location](int pos) -> const std::string& { return location.atPosition(pos); });
    return line;
}

// Surplus fields are dropped and absent ones stay empty. Filling a fresh record keeps old text of
// location from showing through a short line.
void ParseLocationLine(std::string_view line, TQuest& location) {
    TQuest fresh;
    splitFields(line, [&fresh](int position, std::string_view text) {
        if (position < TQuest::kFieldCount) fresh.atPosition(position) = text;
    });
    location = std::move(fresh);
}

bool SerializeQuestFile(const QuestModel& quest, std::string& bytes, std::string* errorUtf8) {
    auto fail = [errorUtf8](std::string message) {
        if (errorUtf8) *errorUtf8 = std::move(message);
        return false;
    };
    // Every reader refuses a count above the limit: such a file could never be opened again.
    if (quest.LocCount > kMaxLocations)
        return fail(loadMessageUtf8(readerWord(ReaderWord::LocationCount),
                                    locationCountFaultUtf8(quest.LocCount, quest.LocCount, "")));
    std::string out;
    out += std::to_string(quest.LocCount);
    out += kLineEnd;
    out += kBanner;
    out += kLineEnd;

    const LineBreakHit authorHit = appendScrambledLine(out, quest.AuthorText, kKt2Key);
    if (authorHit.found) return fail(cannotPairMessage(tr("Текст об авторе"), authorHit));

    // Locations past the end of the vector are written as blank records, so the number of lines
    // still matches the count. With LocCount 3 and a vector of size 3, indexes 1 and 2 are stored
    // and location 3 comes out blank.
    static const TQuest kEmpty;
    const auto stored = static_cast<std::int64_t>(quest.Locations.size());
    for (std::int32_t n = 1; n <= quest.LocCount; ++n) {
        const TQuest& loc = n < stored ? quest.Locations[static_cast<std::size_t>(n)] : kEmpty;
        // The format has no escape: a "|" inside a text would move every later field.
        for (int pos = 0; pos < TQuest::kFieldCount; ++pos)
            if (loc.atPosition(pos).find(kFieldSeparator) != std::string::npos)
                return fail(trArgs("%1: символ «|» нельзя сохранить в файле .kt2, он разделяет поля; уберите его",
                                   {where(n, pos)}));
        const std::string line = JoinLocationLine(loc);
        // hit.field counts bars in the joined line, so it is already the file position that
        // where() expects.
        const LineBreakHit hit = appendScrambledLine(out, line, kKt2Key);
        if (hit.found) return fail(cannotPairMessage(where(n, hit.field), hit));
    }
    bytes = std::move(out);
    return true;
}

bool ParseQuestFile(std::string_view bytes, QuestModel& quest, std::string* errorUtf8, std::string* noteUtf8) {
    auto fail = [errorUtf8](std::string message) {
        if (errorUtf8) *errorUtf8 = std::move(message);
        return false;
    };
    // The cast matters where char is signed: Windows-1251 letters would be negative and pass for
    // blanks.
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };

    // The count is the first run of non-blank bytes; blanks before it, even
    // line breaks, are skipped, and the rest of its line is ignored.
    std::size_t start = 0;
    while (start < bytes.size() && blank(bytes[start])) ++start;
    std::size_t end = start;
    while (end < bytes.size() && !blank(bytes[end])) ++end;
    const std::string_view countText = bytes.substr(start, end - start);
    std::int32_t count = 0;
    const std::string_view kCountPlace = tr(kCountPlaceUtf8);
    // A file that is empty or all blanks leaves count at 0 and is opened below, not refused.
    if (!countText.empty() && !parseInt32(countText, count))
        return fail(loadMessageUtf8(kCountPlace, notIntegerFaultUtf8(countText)));

    // The reader gets the whole file because it picks its separator by looking for a CR LF
    // anywhere in it. The skip then passes any line breaks before the count, which next() would
    // otherwise take for lines.
    LineReader reader(bytes);
    reader.skip(end);
    reader.next();  // the rest of the count's line
    reader.next();  // the banner: any text

    QuestModel fresh;
    fresh.AuthorText = reader.next();
    LineCipher(fresh.AuthorText, kKt2Key, true);

    // A count below 1 has no locations to show; the quest opens with one empty one.
    const std::int64_t present = static_cast<std::int64_t>(reader.remainingLines());
    if (count >= 1) {
        const std::string fault = locationCountFaultUtf8(count, present, readerWord(ReaderWord::LocationLines));
        if (!fault.empty()) return fail(loadMessageUtf8(kCountPlace, fault));
    }
    fresh.LocCount = count < 1 ? 1 : count;
    try {
        // Locations are numbered from 1 and index 0 is a filler, hence the extra element.
        fresh.Locations.resize(static_cast<std::size_t>(fresh.LocCount) + 1);
    } catch (const std::bad_alloc&) {
        return fail(trArgs("Не хватает памяти для %1 локаций", {std::to_string(fresh.LocCount)}));
    }
    if (count >= 1) {
        std::string line;
        for (std::int32_t n = 1; n <= count; ++n) {
            // Past the end of the file next() gives empty lines, so missing locations come out
            // empty without a case of their own.
            line = reader.next();
            LineCipher(line, kKt2Key, true);
            ParseLocationLine(line, fresh.Locations[static_cast<std::size_t>(n)]);
        }
    }
    std::string note;
    if (countText.empty())
        note = tr("Файл пуст: квест открыт с одной пустой локацией.");
    else if (count < 1)
        note = trArgs("Число локаций в файле — %1: квест открыт с одной пустой локацией.", {std::to_string(count)});
    else if (count > present)
        note = trArgs("Файл обрывается: из %1 локаций в нём строк только %2, недостающие локации открыты пустыми.",
                      {std::to_string(count), std::to_string(present)});
    quest = std::move(fresh);
    // Set even when empty, so that a note from an earlier load does not linger.
    if (noteUtf8) *noteUtf8 = std::move(note);
    return true;
}

bool WriteQuestFile(const std::string& path, const QuestModel& quest, std::string* errorUtf8) {
    std::string bytes;
    // Serializing comes first, so a quest that cannot be stored leaves the file on disk untouched.
    if (!SerializeQuestFile(quest, bytes, errorUtf8)) return false;
    std::string detail;
    if (writeFileAtomically(path, bytes, &detail)) return true;
    if (errorUtf8) *errorUtf8 = trArgs("Не удалось сохранить файл (%1)", {detail});
    return false;
}

bool ReadQuestFile(const std::string& path, QuestModel& quest, std::string* errorUtf8, std::string* noteUtf8) {
    std::string bytes;
    // The reader's error already names the file and why it did not read.
    if (!readWholeFile(path, bytes, errorUtf8, kLargestQuestFileBytes)) return false;
    return ParseQuestFile(bytes, quest, errorUtf8, noteUtf8);
}

}  // namespace kelto::kt2
