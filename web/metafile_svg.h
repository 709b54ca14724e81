// Windows metafiles (WMF, EMF) as SVG, which every browser shows: the
// publisher turns a quest's metafiles into SVG, with the same libraries the
// desktop player reads them with.
#pragma once

#include <string>

namespace kelto::web {

// False with why in error when the file is no metafile these readers take.
bool wmfToSvg(const std::string& wmf, std::string& svg, std::string& error);
bool emfToSvg(const std::string& emf, std::string& svg, std::string& error);

}  // namespace kelto::web
