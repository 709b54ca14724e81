#include "kelto/payload.h"
#include "kelto/record_lines.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "kelto/line_cipher.h"
#include "kelto/load_limits.h"
#include "kelto/read_file.h"
#include "kelto/reader_words.h"

namespace kelto {

namespace {

constexpr char kSection = static_cast<char>(kSectionMark);
constexpr char kRecord = static_cast<char>(kRecordMark);

// Marks the three bytes the parser stops at, so it can copy the runs between
// them at once.
constexpr std::array<bool, 256> makeStopTable() {
    std::array<bool, 256> table{};
    table[static_cast<unsigned char>(kFieldSeparator)] = true;
    table[kSectionMark] = true;
    table[kRecordMark] = true;
    return table;
}
constexpr std::array<bool, 256> kStop = makeStopTable();

// The next of the three bytes from p on, or end. Sixteen bytes at a time,
// spelled out as vectors (the player's size-optimised build vectorises no
// plain loop): the runs between them are whole descriptions and scripts.
const char* nextStop(const char* p, const char* const end) {
    using Bytes = unsigned char __attribute__((vector_size(16)));
    using Words = std::uint64_t __attribute__((vector_size(16)));
    Bytes field;
    Bytes section;
    Bytes record;
    std::memset(&field, static_cast<unsigned char>(kFieldSeparator), sizeof field);
    std::memset(&section, kSectionMark, sizeof section);
    std::memset(&record, kRecordMark, sizeof record);
    while (end - p >= static_cast<std::ptrdiff_t>(sizeof(Bytes))) {
        Bytes bytes;
        std::memcpy(&bytes, p, sizeof bytes);
        const auto found = (bytes == field) | (bytes == section) | (bytes == record);
        Words words;
        std::memcpy(&words, &found, sizeof words);
        if (words[0] | words[1]) break;
        p += sizeof(Bytes);
    }
    while (p != end && !kStop[static_cast<unsigned char>(*p)]) ++p;
    return p;
}

}  // namespace

std::string BuildPayload(const QuestModel& quest) {
    std::size_t size = 64;
    for (int k = 1; k <= kParamCount; ++k) size += quest.paramName(k).size() + 12;
    for (std::int32_t n = 1; n <= quest.LocCount && n < static_cast<std::int64_t>(quest.Locations.size()); ++n)
        for (int f = 0; f < TQuest::kFieldCount; ++f) size += quest.Locations[n].writtenField(f).size() + 1;

    std::string out;
    out.reserve(size);
    out += std::to_string(quest.LocCount);
    out += kSection;
    for (int k = 1; k <= kParamCount; ++k) {
        out += quest.paramName(k);
        out += kFieldSeparator;
    }
    for (int k = 1; k <= kParamCount; ++k) {
        out += std::to_string(quest.paramValue(k));
        if (k < kParamCount) out += kFieldSeparator;
    }
    out += kSection;
    static const TQuest kEmpty;
    for (std::int32_t n = 1; n <= quest.LocCount; ++n) {
        const TQuest& loc = n < static_cast<std::int64_t>(quest.Locations.size()) ? quest.Locations[n] : kEmpty;
        joinFields(out, TQuest::kFieldCount, [&loc](int f) -> const std::string& { return loc.writtenField(f); });
        out += kRecord;
    }
    ScramblePayload(out);
    return out;
}

void ScramblePayload(std::string& plain) { LineCipher(plain, kPayloadKey, false); }

PayloadResult ParsePayload(std::string_view scrambled) {
    std::string plain(scrambled);
    return ParsePayloadInPlace(plain);
}

PayloadResult ParsePayloadInPlace(std::string& payload) {
    PayloadResult result;
    LineCipher(payload, kPayloadKey, true);

    const char* p = payload.data();
    const char* const end = p + payload.size();

    // Section 0: the count, up to the first mark.
    const char* countEnd = p;
    while (countEnd != end && *countEnd != kSection) ++countEnd;
    const std::string_view countText(p, static_cast<std::size_t>(countEnd - p));
    if (countText.empty()) return result;  // NoQuest
    std::int32_t count = 0;
    if (!parseInt32(countText, count)) {
        result.status = PayloadResult::Status::Damaged;
        result.errorUtf8 = loadMessageUtf8(readerWord(ReaderWord::LocationCount), notIntegerFaultUtf8(countText));
        return result;
    }
    if (count <= 0 || countEnd == end) return result;  // NoQuest

    // The records the location section holds, counted before anything is
    // sized, so the count cannot promise more than the payload carries.
    const char* sectionStart =
        static_cast<const char*>(std::memchr(countEnd + 1, kSection, static_cast<std::size_t>(end - countEnd - 1)));
    if (!sectionStart) return result;  // no location section: NoQuest
    ++sectionStart;
    const char* sectionEnd =
        static_cast<const char*>(std::memchr(sectionStart, kSection, static_cast<std::size_t>(end - sectionStart)));
    if (!sectionEnd) sectionEnd = end;
    std::int64_t records = 0;
    for (const char* mark = sectionStart;
         (mark = static_cast<const char*>(std::memchr(mark, kRecord, static_cast<std::size_t>(sectionEnd - mark))));
         ++mark)
        ++records;
    if (sectionEnd != sectionStart && sectionEnd[-1] != kRecord) ++records;  // a last record without its mark
    const std::string fault = locationCountFaultUtf8(count, records, readerWord(ReaderWord::Records));
    if (!fault.empty()) {
        result.status = PayloadResult::Status::Damaged;
        result.errorUtf8 = loadMessageUtf8(readerWord(ReaderWord::LocationCount), fault);
        return result;
    }

    QuestModel& quest = result.quest;
    quest.LocCount = count;
    quest.Locations.resize(static_cast<std::size_t>(count) + 1);
    std::array<std::string, kParamCount> valueTexts;

    int section = 1;
    int field = 0;  // parameter field p, or location field f
    std::int64_t loc = 1;
    p = countEnd + 1;
    while (p != end) {
        const char* run = p;
        p = nextStop(p, end);
        if (p != run) {
            const std::string_view bytes(run, static_cast<std::size_t>(p - run));
            if (section == 1) {
                if (field < kParamCount)
                    quest.paramName(field + 1).append(bytes);
                else if (field < kParamFieldCount)
                    valueTexts[field - kParamCount].append(bytes);
            } else if (section == 2 && field < TQuest::kFieldCount && loc <= count) {
                quest.Locations[static_cast<std::size_t>(loc)].writtenField(field).append(bytes);
            }
        }
        if (p == end) break;
        const char mark = *p++;
        if (mark == kSection) {
            ++section;
            field = 0;
            if (section > 2) break;  // everything after a third mark is ignored
        } else if (mark == kFieldSeparator) {
            if (section <= 2) ++field;
        } else if (section == 2) {  // record mark
            ++loc;
            field = 0;
        } else if (section == 1) {  // a record mark in a name is an ordinary byte
            if (field < kParamCount)
                quest.paramName(field + 1) += mark;
            else if (field < kParamFieldCount)
                valueTexts[field - kParamCount] += mark;
        }
    }
    for (int k = 1; k <= kParamCount; ++k) {
        const std::string& text = valueTexts[k - 1];
        if (text.empty()) continue;
        if (!parseInt32(text, quest.paramValue(k))) {
            PayloadResult damaged;
            damaged.status = PayloadResult::Status::Damaged;
            damaged.errorUtf8 =
                loadMessageUtf8(readerWord(ReaderWord::ParamValue, {std::to_string(k)}), notIntegerFaultUtf8(text));
            return damaged;
        }
    }
    result.status = PayloadResult::Status::Ok;
    return result;
}

bool readCompiledPayload(const std::string& path, std::string& scrambled, std::string* errorUtf8) {
    return readFile(path, scrambled, errorUtf8, FileSpan{StubSize}, kLargestQuestFileBytes);
}

}  // namespace kelto
