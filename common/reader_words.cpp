#include "kelto/reader_words.h"

#include <array>
#include <cstring>

namespace kelto {

namespace {

// Every word's Russian, then its English, each ending in a zero byte: no
// pointers, nothing twice.
#define KELTO_READER_WORD_TEXTS(name, russian, english) russian "\0" english "\0"
constexpr char kWords[] = KELTO_READER_WORDS(KELTO_READER_WORD_TEXTS);
#undef KELTO_READER_WORD_TEXTS

#define KELTO_READER_WORD_COUNT(name, russian, english) +1
constexpr std::size_t kCount = 0 KELTO_READER_WORDS(KELTO_READER_WORD_COUNT);
#undef KELTO_READER_WORD_COUNT

const char* textAt(int index) {
    const char* text = kWords;
    for (; index > 0; --index) text += std::strlen(text) + 1;
    return text;
}

}  // namespace

const char* readerWord(ReaderWord word) {
    return textAt(2 * static_cast<int>(word) + (interfaceLanguage() == Language::English));
}

std::string readerWord(ReaderWord word, std::initializer_list<std::string_view> args) {
    return fillArgs(readerWord(word), args);
}

std::span<const Translation> readerWords() {
    static const std::array<Translation, kCount> table = [] {
        std::array<Translation, kCount> rows{};
        for (std::size_t k = 0; k < kCount; ++k)
            rows[k] = {textAt(static_cast<int>(2 * k)), textAt(static_cast<int>(2 * k + 1))};
        return rows;
    }();
    return table;
}

}  // namespace kelto
