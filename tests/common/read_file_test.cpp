#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "kelto/read_file.h"
#include "temp_folder_test.h"

namespace kelto {
namespace {

class ReadFileTest : public TempFolderTest {
protected:
    ReadFileTest() : TempFolderTest("kelto_read_test_") {}
    void SetUp() override {
        TempFolderTest::SetUp();
        std::ofstream(path("ten"), std::ios::binary) << "0123456789";
    }
};

struct SpanCase {
    FileSpan span;
    const char* expected;
};

TEST_F(ReadFileTest, ReadsTheSpanAskedForAndStopsAtTheEnd) {
    const SpanCase cases[] = {
        {{}, "0123456789"}, {{0, 4}, "0123"}, {{7, -1}, "789"}, {{3, 4}, "3456"},
        {{8, 100}, "89"},   {{10, -1}, ""},   {{50, 4}, ""},    {{2, 0}, ""},
    };
    for (const SpanCase& c : cases) {
        std::string bytes = "old";
        EXPECT_TRUE(readFile(path("ten"), bytes, nullptr, c.span)) << c.span.offset << "+" << c.span.maxBytes;
        EXPECT_EQ(bytes, c.expected) << c.span.offset << "+" << c.span.maxBytes;
    }
}

// A file of several chunks is read whole, and so is one whose size the
// system does not know up front (a pipe).
TEST_F(ReadFileTest, ReadsLargeFilesAndPipesWhole) {
    std::string large(300000, '\0');
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7 % 251);
    std::ofstream(path("large"), std::ios::binary) << large;
    std::string bytes;
    ASSERT_TRUE(readWholeFile(path("large"), bytes, nullptr));
    EXPECT_TRUE(bytes == large);
    ASSERT_TRUE(readFile(path("large"), bytes, nullptr, {100000, -1}));
    EXPECT_TRUE(bytes == large.substr(100000));

    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    std::thread writer([&] {
        for (std::size_t done = 0; done < large.size();) {
            const ssize_t n = ::write(ends[1], large.data() + done, large.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::close(ends[1]);
    });
    const bool read = readWholeFile("/dev/fd/" + std::to_string(ends[0]), bytes, nullptr);
    writer.join();
    ::close(ends[0]);
    ASSERT_TRUE(read);
    EXPECT_TRUE(bytes == large);
}

TEST_F(ReadFileTest, FailureNamesTheFileAndKeepsTheBytes) {
    std::string bytes = "old", error;
    EXPECT_FALSE(readWholeFile(path("missing.kti"), bytes, &error));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(error, "не удалось открыть файл «" + path("missing.kti") + "»: файл не найден");
    EXPECT_EQ(bytes, "old");
    EXPECT_FALSE(readWholeFile(dir_.string(), bytes, &error));
    EXPECT_EQ(error, "не удалось прочитать файл «" + dir_.string() + "»: это папка, а не файл");
    EXPECT_EQ(bytes, "old");
}

}  // namespace
}  // namespace kelto
