// The terminal tools' language: the locale's, with the English of every
// message they print (theirs, the check's, the players' and the formats').
#pragma once

namespace kelto::tools {

void useLocaleLanguage();

}  // namespace kelto::tools
