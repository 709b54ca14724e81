// The built player is exactly as large as the stub every compiled quest carries.
#include <filesystem>

#include <gtest/gtest.h>

#include "kelto/quest.h"

TEST(PlayerSizeTest, PaddedPlayerIsExactlyStubSize) {
    EXPECT_EQ(std::filesystem::file_size(KELTO_PLAYER_PATH), static_cast<std::uintmax_t>(kelto::StubSize));
}
