// Bounds and message shape shared by every reader of quest files: the payload
// of a compiled quest, the Creator's .kti project and the Engine's .kt2 file.
//
// A reader checks the location count against these bounds before it sizes
// anything, so a damaged or hostile number can never make it allocate more
// than the file itself justifies. Its errors read "<where>: <fault>", in
// the interface language and UTF-8, and quote a bad value only by a short
// prefix.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kelto {

// Most locations a quest may hold. Authors' quests stay far below it (the
// largest ones have a few thousand); above it a count is taken for damage.
inline constexpr std::int64_t kMaxLocations = 100000;

// A file that lost its last record or two still loads, the missing locations
// empty. A count promising more records than that beyond those present is
// damage, whatever the size of the file.
inline constexpr std::int64_t kMissingRecordsTolerated = 2;

// Longest prefix of a bad value that a message quotes.
inline constexpr std::size_t kQuotedValueChars = 24;

// A value from a file (Windows-1251 bytes) for a message, in UTF-8: «value»,
// or «prefix…» when longer than kQuotedValueChars. Control bytes show as "?".
std::string quoteValueUtf8(std::string_view cp1251);

// Where the readers of the text files find the location count, for tr().
inline constexpr const char* kCountPlaceUtf8 = "Строка 1, число локаций";

// "<where>: <fault>", the one shape of every reader's error.
std::string loadMessageUtf8(std::string_view where, std::string_view fault);

// Fault for a value that is not a decimal integer: "«x7» — не целое число".
std::string notIntegerFaultUtf8(std::string_view cp1251);

// Fault for a location count of 1 or more that a reader must refuse, or an
// empty string when it is fine: above kMaxLocations, or more than
// kMissingRecordsTolerated beyond the records present. recordsNoun names the
// records in the genitive plural ("записей", "строк локаций": the reader
// words Records and LocationLines).
std::string locationCountFaultUtf8(std::int64_t count, std::int64_t recordsPresent, std::string_view recordsNoun);

// Why a quest file could not be read, from the errno its reading left:
// "Файл не найден", "Нет прав на чтение файла", ...
std::string fileReadFaultUtf8(int errorNumber);

}  // namespace kelto
