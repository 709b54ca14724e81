/*
 * Picks the interface language and puts Russian texts into it. The Russian text is itself the key:
 * tr looks it up in the tables given to addTranslations, and trArgs then fills in the arguments.
 * The language and the tables are shared state, so a text fetched before they are set stays
 * Russian.
 */
#include "kelto/language.h"

#include <array>
#include <cstdlib>
#include <cstring>

namespace kelto {

namespace {

Language language_ = Language::Russian;
std::array<std::span<const Translation>, 8> tables_;

bool isSet(const char* value) { return value && *value; }

// "ru", "ru_RU.UTF-8", "en-GB": the two letters before any territory.
bool codeIs(std::string_view code, std::string_view two) {
    // The third character is checked so that "eng" is not taken for "en".
    return code.size() >= 2 && code.substr(0, 2) == two && (code.size() == 2 || code[2] == '_' || code[2] == '-' ||
                                                            code[2] == '.' || code[2] == '@');
}

}  // namespace

Language languageOfCode(std::string_view code) { return codeIs(code, "en") ? Language::English : Language::Russian; }

// LC_ALL wins over LC_MESSAGES, and that over LANG; an empty variable counts as unset. With LANG
// "de_DE.UTF-8" and LANGUAGE "de:en_GB:ru", "de" is passed over and "en_GB" gives English.
Language languageOfLocale(const char* language, const char* lcAll, const char* lcMessages, const char* lang) {
    const char* locale = isSet(lcAll) ? lcAll : isSet(lcMessages) ? lcMessages : lang;
    // gettext reads LANGUAGE only when a locale is chosen at all.
    if (isSet(language) && isSet(locale) && std::strcmp(locale, "C") != 0 && std::strcmp(locale, "POSIX") != 0) {
        std::string_view list(language);
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            const std::string_view entry = list.substr(0, colon);
            if (codeIs(entry, "en")) return Language::English;
            if (codeIs(entry, "ru")) return Language::Russian;
            list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
        }
    }
    return isSet(locale) ? languageOfCode(locale) : Language::Russian;
}

Language localeLanguage() {
    return languageOfLocale(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                            std::getenv("LANG"));
}

Language interfaceLanguage() { return language_; }
void setInterfaceLanguage(Language language) { language_ = language; }

// Keeps the span, not a copy of the rows, so a table must outlive its use here. One already
// present, known by its address, is not added twice.
void addTranslations(std::span<const Translation> table) {
    for (auto& slot : tables_) {
        if (slot.data() == table.data()) return;
        if (slot.empty()) {
            slot = table;
            return;
        }
    }
}

const char* tr(const char* russianUtf8) {
    if (language_ == Language::Russian) return russianUtf8;
    for (const auto& table : tables_)
        for (const Translation& row : table)
            if (std::strcmp(row.russian, russianUtf8) == 0) return row.english;
    return russianUtf8;
}

std::string fillArgs(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string text;
    text.reserve(pattern.size() + 32);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // A reference is a single digit: "%12" is argument 1 followed by "2". Any other "%" is
        // copied as it is.
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const std::size_t n = static_cast<std::size_t>(pattern[i + 1] - '1');
            // A number without an argument adds nothing. Inserted text is not scanned again, so a
            // "%1" inside it stays.
            if (n < args.size()) text += args.begin()[n];
            ++i;
            continue;
        }
        text += c;
    }
    return text;
}

std::string trArgs(const char* russianUtf8, std::initializer_list<std::string_view> args) {
    return fillArgs(tr(russianUtf8), args);
}

}  // namespace kelto
