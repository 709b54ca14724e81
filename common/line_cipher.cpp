#include "kelto/line_cipher.h"

#include <cstdint>
#include <cstring>

namespace kelto {

namespace {

// Adds block to text byte-wise. Built twice, the AVX2 copy picked at load time
// where the processor has it, the way memcpy itself is; not where the build is
// for size (the padded player), as the picking alone costs more than 4 KB there.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__) && \
    !defined(__OPTIMIZE_SIZE__)
__attribute__((target_clones("avx2", "default")))
#endif
void addBlock(std::uint8_t* text, const std::uint8_t* block, std::size_t n) {
    // Thirty-two bytes at a time, spelled out: the player's libraries are built
    // for size, which leaves a plain loop unvectorised.
    using Bytes = std::uint8_t __attribute__((vector_size(32)));
    std::size_t i = 0;
    for (; n - i >= sizeof(Bytes); i += sizeof(Bytes)) {
        Bytes a;
        Bytes b;
        std::memcpy(&a, text + i, sizeof a);
        std::memcpy(&b, block + i, sizeof b);
        a += b;
        std::memcpy(text + i, &a, sizeof a);
    }
    for (; i < n; ++i) text[i] = static_cast<std::uint8_t>(text[i] + block[i]);
}

}  // namespace

void LineCipher(char* data, std::size_t size, std::string_view Key, bool Decode) {
    const std::size_t keyLength = Key.size();
    if (keyLength == 0 || size == 0) return;

    // Byte j takes key byte (j + 1) mod L. Laying the key out once in that
    // rotated order, repeated to a block of whole key periods, turns the work
    // into a plain byte-wise add of two buffers, which the compiler vectorises.
    // The block need not be longer than the text: short lines (a project file
    // has one per location) then cost no more than their own length.
    constexpr std::size_t kMaxBlock = 4096;
    const std::size_t wanted = size < kMaxBlock ? size : kMaxBlock;
    const std::size_t blockSize = (wanted + keyLength - 1) / keyLength * keyLength;
    std::uint8_t stackBlock[kMaxBlock * 2];
    std::string heapBlock;
    std::uint8_t* block = stackBlock;
    if (blockSize > sizeof stackBlock) {
        heapBlock.resize(blockSize);
        block = reinterpret_cast<std::uint8_t*>(heapBlock.data());
    }
    std::size_t k = 1 % keyLength;
    for (std::size_t i = 0; i < blockSize; ++i) {
        const auto byte = static_cast<std::uint8_t>(Key[k]);
        block[i] = Decode ? static_cast<std::uint8_t>(0u - byte) : byte;
        if (++k == keyLength) k = 0;
    }

    auto* text = reinterpret_cast<std::uint8_t*>(data);
    std::size_t pos = 0;
    while (pos < size) {
        const std::size_t n = size - pos < blockSize ? size - pos : blockSize;
        addBlock(text + pos, block, n);
        pos += n;
    }
}

void LineCipher(std::string& Text, std::string_view Key, bool Decode) {
    LineCipher(Text.data(), Text.size(), Key, Decode);
}

}  // namespace kelto
