#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <QFontDatabase>

#include "player/startup.h"

namespace kelto::player {
namespace {

TEST(PlayerStartupTest, FontWarmUpRunsItsFollowUpOnceAndMayBeWaitedForAnyNumberOfTimes) {
    waitForFonts();  // none runs
    int first = 0;
    int second = 0;
    {
        const FontWarmUp fonts([&first] { ++first; });
        const FontWarmUp another([&second] { ++second; });  // one runs at a time: its follow-up runs at once
        EXPECT_EQ(second, 1);
        waitForFonts();
        EXPECT_EQ(first, 1);
        waitForFonts();
    }
    waitForFonts();
    EXPECT_EQ(first, 1);
    // Once over, a new warm-up may start.
    { const FontWarmUp again([&first] { ++first; }); }
    EXPECT_EQ(first, 2);
}

// Qt knows installed families by name only: an alias it would first search
// every face for.
TEST(PlayerStartupTest, AnAliasNamesTheInstalledFamilyBehindItAndAFamilyNamesItself) {
    const QString behind = installedFamily(QStringLiteral("Sans Serif"));
    EXPECT_FALSE(QFontDatabase::hasFamily(QStringLiteral("Sans Serif")));
    EXPECT_TRUE(QFontDatabase::hasFamily(behind)) << behind.toStdString();
    EXPECT_EQ(installedFamily(behind), behind);
}

#if defined(__GLIBC__)
struct ReserveCase {
    std::size_t requested;
    std::size_t kept;  // the heap holds at least this much afterwards
};

class PlayerStartupDeathTest : public ::testing::TestWithParam<ReserveCase> {};

// The reserve stays on the heap, and blocks of a megabyte or two (a backing
// store, a decoded picture) come from it rather than from maps of their own;
// a request past the bound sets aside the bound. The tuning holds for the
// whole process, so it is tried in a child: the other tests of this binary
// keep glibc's own heap.
TEST_P(PlayerStartupDeathTest, TheReserveStaysOnTheHeapAndServesBlocksOfSomeMegabytes) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ReserveCase c = GetParam();
    EXPECT_EXIT(
        {
            reserveStartUpHeap(c.requested);
            const bool kept = mallinfo2().arena >= c.kept;
            const bool bounded = mallinfo2().arena < 2 * kMaxStartUpHeapReserve;
            const std::size_t mappedBefore = mallinfo2().hblkhd;
            void* block = std::malloc(2 << 20);
            if (block) std::memset(block, 1, 2 << 20);
            const bool fromHeap = block && mallinfo2().hblkhd == mappedBefore;
            std::free(block);
            const bool keptAfterFree = mallinfo2().arena >= c.kept;
            std::fprintf(stderr, "kept %d, bounded %d, from the heap %d, kept after free %d\n", kept, bounded,
                         fromHeap, keptAfterFree);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "kept 1, bounded 1, from the heap 1, kept after free 1");
}

INSTANTIATE_TEST_SUITE_P(Sizes, PlayerStartupDeathTest,
                         ::testing::Values(ReserveCase{std::size_t{8} << 20, std::size_t{8} << 20},
                                           ReserveCase{kStartUpHeapReserve, kStartUpHeapReserve},
                                           ReserveCase{std::size_t{1} << 40, kMaxStartUpHeapReserve}),
                         [](const ::testing::TestParamInfo<ReserveCase>& info) {
                             return "Request" + std::to_string(info.param.requested >> 20) + "MiB";
                         });
#endif

}  // namespace
}  // namespace kelto::player
