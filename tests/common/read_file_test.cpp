#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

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
