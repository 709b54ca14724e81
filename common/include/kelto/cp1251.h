// The one Windows-1251 codec of the kit. Quest texts are 1251 bytes everywhere;
// the windows convert at their edge, through UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelto {

// The 1251 byte for a Unicode code point, or -1 when 1251 cannot hold it.
int cp1251FromUnicode(char32_t cp);
char32_t cp1251ToUnicode(unsigned char byte);

std::string cp1251ToUtf8(std::string_view bytes);
// Characters 1251 cannot hold become '?' and are listed in unmappable (once each,
// in order of appearance) when it is given. Malformed UTF-8 counts as U+FFFD.
std::string utf8ToCp1251(std::string_view utf8, std::vector<char32_t>* unmappable = nullptr);

}  // namespace kelto
