// The texts of the standard buttons of every box, in the interface's language
// (kelto/reader_words.h).
#pragma once

#include <QString>

#include "platform/text_codec.h"

namespace kelto::platform {

enum class ButtonText { Ok, Cancel, Yes, No };

inline QString buttonText(ButtonText button) {
    switch (button) {
    case ButtonText::Ok: return readerText(ReaderWord::Ok);
    case ButtonText::Cancel: return readerText(ReaderWord::Cancel);
    case ButtonText::Yes: return readerText(ReaderWord::Yes);
    case ButtonText::No: return readerText(ReaderWord::No);
    }
    return {};
}

}  // namespace kelto::platform
