#include "kelto/load_limits.h"

#include <cerrno>
#include <cstring>

#include "kelto/cp1251.h"
#include "kelto/language.h"
#include "kelto/reader_words.h"

namespace kelto {

std::string quoteValueUtf8(std::string_view cp1251) {
    const bool cut = cp1251.size() > kQuotedValueChars;
    std::string shown(cp1251.substr(0, kQuotedValueChars));
    // A damaged file puts anything here; a control byte would break the line
    // of the message or vanish, so it shows as a question mark.
    for (char& c : shown) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F || b == 0x98) c = '?';
    }
    return "«" + cp1251ToUtf8(shown) + (cut ? "…»" : "»");
}

std::string loadMessageUtf8(std::string_view where, std::string_view fault) {
    std::string message(where);
    message += ": ";
    message += fault;
    return message;
}

std::string notIntegerFaultUtf8(std::string_view cp1251) {
    return readerWord(ReaderWord::NotInteger, {quoteValueUtf8(cp1251)});
}

std::string locationCountFaultUtf8(std::int64_t count, std::int64_t recordsPresent, std::string_view recordsNoun) {
    const std::string number = std::to_string(count);
    if (count > kMaxLocations) return readerWord(ReaderWord::TooManyLocations, {number, std::to_string(kMaxLocations)});
    if (count - recordsPresent > kMissingRecordsTolerated)
        return readerWord(ReaderWord::MoreThanFound, {number, recordsNoun, std::to_string(recordsPresent)});
    return std::string();
}

std::string fileReadFaultUtf8(int errorNumber) {
    switch (errorNumber) {
    case ENOENT: return tr("Файл не найден");
    case EACCES:
    case EPERM: return tr("Нет прав на чтение файла");
    case EISDIR: return tr("Это папка, а не файл");
    case ENODEV: return tr("Это не обычный файл");
    case EFBIG: return tr("Файл слишком велик");
    case ENOMEM: return tr("Не хватает памяти");
    default: return trArgs("Файл не читается: %1", {std::strerror(errorNumber)});
    }
}

}  // namespace kelto
