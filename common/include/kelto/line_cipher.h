// The keyed additive scrambler every Kelto format uses.
#pragma once

#include <string>
#include <string_view>

namespace kelto {

// One key per format; the formats fix them, so they are defined here once.
inline constexpr std::string_view kKt2Key = "Mango";         // .kt2 quest files
inline constexpr std::string_view kProjectKey = "lanterns";  // scrambled lines of .kti files
inline constexpr std::string_view kPayloadKey = "harbour";   // payload of a compiled quest

// Scrambles (Decode = false) or unscrambles (Decode = true) Text in place.
// Byte j is combined with key byte (j + 1) mod L, added or subtracted mod 256.
// An empty key leaves the text as it is.
void LineCipher(std::string& Text, std::string_view Key, bool Decode);
void LineCipher(char* data, std::size_t size, std::string_view Key, bool Decode);

}  // namespace kelto
