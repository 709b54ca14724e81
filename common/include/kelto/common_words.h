// The English of the formats' messages: what the readers and writers of
// quest files say went wrong. The editors and the terminal tools add it.
#pragma once

#include <span>

#include "kelto/language.h"

namespace kelto {

std::span<const Translation> commonWords();

}  // namespace kelto
