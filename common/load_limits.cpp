#include "kelto/load_limits.h"

#include <cerrno>
#include <cstring>

#include "kelto/cp1251.h"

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

std::string notIntegerFaultUtf8(std::string_view cp1251) { return quoteValueUtf8(cp1251) + " — не целое число"; }

std::string locationCountFaultUtf8(std::int64_t count, std::int64_t recordsPresent, std::string_view recordsNoun) {
    const std::string number = std::to_string(count);
    if (count > kMaxLocations)
        return number + " — в квесте может быть не больше " + std::to_string(kMaxLocations) + " локаций";
    if (count - recordsPresent > kMissingRecordsTolerated)
        return number + " — больше, чем найдено " + std::string(recordsNoun) + " (" + std::to_string(recordsPresent) +
               "); файл повреждён";
    return std::string();
}

std::string fileReadFaultUtf8(int errorNumber) {
    switch (errorNumber) {
    case ENOENT: return "Файл не найден";
    case EACCES:
    case EPERM: return "Нет прав на чтение файла";
    case EISDIR: return "Это папка, а не файл";
    case ENODEV: return "Это не обычный файл";
    case EFBIG: return "Файл слишком велик";
    case ENOMEM: return "Не хватает памяти";
    default: return std::string("Файл не читается: ") + std::strerror(errorNumber);
    }
}

}  // namespace kelto
