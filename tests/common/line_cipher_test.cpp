#include <gtest/gtest.h>

#include <random>

#include "kelto/line_cipher.h"

namespace kelto {
namespace {

// The cipher as it reads, byte by byte, for comparison with the fast one.
std::string reference(std::string text, std::string_view key, bool decode) {
    if (key.empty()) return text;
    for (std::size_t j = 0; j < text.size(); ++j) {
        const auto k = static_cast<unsigned char>(key[(j + 1) % key.size()]);
        const auto t = static_cast<unsigned char>(text[j]);
        text[j] = static_cast<char>(decode ? t - k : t + k);
    }
    return text;
}

TEST(LineCipherTest, EmptyKeyOrTextChangesNothing) {
    for (bool decode : {false, true}) {
        std::string text = "abc\xff";
        LineCipher(text, "", decode);
        EXPECT_EQ(text, "abc\xff");
        std::string empty;
        LineCipher(empty, kPayloadKey, decode);
        EXPECT_TRUE(empty.empty());
    }
}

TEST(LineCipherTest, KeyPositionsStartAtTheSecondKeyByte) {
    std::string one = "\x01";
    LineCipher(one, "ab", false);
    EXPECT_EQ(one, std::string(1, static_cast<char>(1 + 'b')));

    std::string single = "\x01\x02\x03";
    LineCipher(single, "z", false);
    EXPECT_EQ(single, std::string({'z' + 1, 'z' + 2, 'z' + 3}));

    // Position L - 1 takes the key's first byte.
    std::string text(5, '\0');
    LineCipher(text, "Mango", false);
    EXPECT_EQ(text, "angoM");
}

TEST(LineCipherTest, SumsWrapBothWays) {
    std::string high = "\xf0";
    LineCipher(high, "xx", false);  // 0xF0 + 0x78 wraps past 0xFF
    EXPECT_EQ(static_cast<unsigned char>(high[0]), 0x68);
    std::string low = "\x10";
    LineCipher(low, "xx", true);  // 0x10 - 0x78 wraps below 0
    EXPECT_EQ(static_cast<unsigned char>(low[0]), 0x98);
}

TEST(LineCipherTest, MatchesTheByteWiseDefinitionAndRoundTrips) {
    std::mt19937 rng(7);
    const std::string keys[] = {std::string(kKt2Key), std::string(kProjectKey), std::string(kPayloadKey), "k",
                                std::string(300, 'q') + "w"};
    for (const auto& key : keys) {
        for (std::size_t length : {1u, 2u, 7u, 8u, 255u, 256u, 257u, 1000u, 5000u}) {
            std::string text(length, '\0');
            for (auto& c : text) c = static_cast<char>(rng());
            std::string encoded = text;
            LineCipher(encoded, key, false);
            ASSERT_EQ(encoded, reference(text, key, false)) << key.size() << " " << length;
            std::string decoded = encoded;
            LineCipher(decoded, key, true);
            ASSERT_EQ(decoded, text);
            std::string otherKey = key;
            for (auto& c : otherKey) ++c;
            std::string other = encoded;
            LineCipher(other, otherKey, true);
            EXPECT_NE(other, text);
        }
    }
}

}  // namespace
}  // namespace kelto
