// Quest texts (Windows-1251 bytes) to and from the widgets' QString.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "kelto/language.h"
#include "kelto/quest.h"
#include "kelto/reader_words.h"

namespace kelto::platform {

QString toQString(std::string_view cp1251);
std::string fromQString(const QString& text);
// Multi-line quest texts break lines with CR LF; the widgets with LF.
QString toWidgetText(std::string_view cp1251);
std::string toQuestText(QString text);
// The first character of text that a quest text may not hold: one Windows-1251
// cannot store, or a byte the file reserves ("|", and in a payload "©", "®").
// A null QString when all is fine.
QString firstRefusedCharacter(const QString& text, TextFile file = TextFile::Payload);
// A file name a script passes (Windows-1251), as a local path. Quests written
// on Windows separate folders with "\\"; when the name does not exist as
// written, the same name with "/" is taken if that one exists.
QString localFileName(std::string_view cp1251);
// One of the programs' own texts, given in Russian (UTF-8), in the interface's
// language (kelto::tr).
QString translated(const char* russianUtf8);
// One of the players' few words, in the interface's language.
QString readerText(ReaderWord word);

}  // namespace kelto::platform
