// Quest texts (Windows-1251 bytes) to and from the widgets' QString.
#pragma once

#include <string>
#include <string_view>
#include <QString>

namespace kelto::platform {

QString toQString(std::string_view cp1251);
std::string fromQString(const QString& text);
// The first character of text that a quest text may not hold: one Windows-1251
// cannot store, or a reserved byte ("|", "©", "®"). A null QChar when all is fine.
QString firstRefusedCharacter(const QString& text);

}  // namespace kelto::platform
