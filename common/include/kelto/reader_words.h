// The English of the few words the players show around a quest: the
// inventory, the boxes' titles and buttons, the runaway script's question,
// saving and loading. The compiled player, ktplayer and the web player add
// this table; the editors add it too, for the boxes they share.
#pragma once

#include <span>

#include "kelto/language.h"

namespace kelto {

std::span<const Translation> readerWords();

}  // namespace kelto
