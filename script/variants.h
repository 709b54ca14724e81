// Variant values and their conversions.
#pragma once

#include <cstdint>
#include <string>

#include "runtime.h"

namespace kelto::script {

Value toVariant(VarKind k, Value v);
std::string variantToStr(Ctx& c, const Value& v, std::uint32_t pos);
Value variantTo(Ctx& c, const Value& v, TK target, std::uint32_t pos);
const char* variantTypeName(const Value& v);

}  // namespace kelto::script
