// The language of the programs' own words. Russian is the source and the
// default: every text is written once, in Russian, where it is used, and an
// English table keyed by that Russian text gives its English. The tables are
// compiled in, so a carried player and the web player speak English without
// any file beside them.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace kelto {

enum class Language : unsigned char { Russian, English };

// One row of an English table: the Russian text (UTF-8) as the program
// writes it, and its English.
struct Translation {
    const char* russian;
    const char* english;
};

// The language a locale's variables ask for, read in gettext's order: the
// first entry of LANGUAGE's list that is Russian or English, then the first
// set of LC_ALL, LC_MESSAGES, LANG. Anything else ("C", German) is Russian.
Language languageOfLocale(const char* language, const char* lcAll, const char* lcMessages, const char* lang);
// The same, from this process's environment.
Language localeLanguage();
// A language by its code ("en", "en-GB", "ru_RU.UTF-8"); Russian when the
// code is neither.
Language languageOfCode(std::string_view code);

Language interfaceLanguage();
void setInterfaceLanguage(Language language);

// Adds a table the lookups search; a program adds the tables of the words
// it shows (a few, kept for the whole run).
void addTranslations(std::span<const Translation> table);

// The English of a Russian text when the interface is English and a table
// has it; the text itself otherwise.
const char* tr(const char* russianUtf8);
// pattern with "%1" … "%9" replaced by the arguments; a missing one is
// empty, any other "%" stays.
std::string fillArgs(std::string_view pattern, std::initializer_list<std::string_view> args);
// tr(), then fillArgs().
std::string trArgs(const char* russianUtf8, std::initializer_list<std::string_view> args);

}  // namespace kelto
