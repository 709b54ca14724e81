// A program file's carried player made up for tests: only its layout matters to Compile.
#pragma once

#include <string>

#include "kelto/quest.h"

namespace kelto::creator {

inline std::string standInStub() {
    std::string stub(static_cast<std::size_t>(StubSize), '\0');
    for (std::size_t i = 0; i < stub.size(); ++i) stub[i] = static_cast<char>(i * 7 + i / 251);
    stub.replace(0, 4,
                 "\x7f"
                 "ELF");
    return stub;
}

}  // namespace kelto::creator
