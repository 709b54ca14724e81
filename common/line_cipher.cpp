#include "kelto/line_cipher.h"

#include <cstdint>

namespace kelto {

void LineCipher(char* data, std::size_t size, std::string_view Key, bool Decode) {
    const std::size_t keyLength = Key.size();
    if (keyLength == 0 || size == 0) return;

    // Byte j takes key byte (j + 1) mod L. Laying the key out once in that
    // rotated order, repeated to a block of whole key periods, turns the work
    // into a plain byte-wise add of two buffers, which the compiler vectorises.
    constexpr std::size_t kMinBlock = 256;
    const std::size_t periods = (kMinBlock + keyLength - 1) / keyLength;
    const std::size_t blockSize = periods * keyLength;
    std::uint8_t stackBlock[kMinBlock * 2];
    std::string heapBlock;
    std::uint8_t* block = stackBlock;
    if (blockSize > sizeof stackBlock) {
        heapBlock.resize(blockSize);
        block = reinterpret_cast<std::uint8_t*>(heapBlock.data());
    }
    for (std::size_t i = 0; i < blockSize; ++i) {
        const auto k = static_cast<std::uint8_t>(Key[(i + 1) % keyLength]);
        block[i] = Decode ? static_cast<std::uint8_t>(0u - k) : k;
    }

    auto* text = reinterpret_cast<std::uint8_t*>(data);
    std::size_t pos = 0;
    while (pos < size) {
        const std::size_t n = size - pos < blockSize ? size - pos : blockSize;
        std::uint8_t* t = text + pos;
        for (std::size_t i = 0; i < n; ++i) t[i] = static_cast<std::uint8_t>(t[i] + block[i]);
        pos += n;
    }
}

void LineCipher(std::string& Text, std::string_view Key, bool Decode) {
    LineCipher(Text.data(), Text.size(), Key, Decode);
}

}  // namespace kelto
