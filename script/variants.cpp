// Variants: a boxed value with its kind, converted on use.
#include "variants.h"

#include <cmath>

#include "dates.h"

namespace kelto::script {

// A new object starts with a count of 1 and adopt takes that count over without a retain, so the
// returned Value is its sole owner.
Value toVariant(VarKind k, Value v) { return Value::adopt(new VarObj(k, std::move(v))); }

const char* variantTypeName(const Value& v) {
    if (!v.o) return "Empty";
    switch (static_cast<VarObj*>(v.o)->vk) {
    case VarKind::Null: return "Null";
    case VarKind::Int: return "Integer";
    case VarKind::Float: return "Double";
    case VarKind::Str: return "String";
    case VarKind::Bool: return "Boolean";
    case VarKind::Date: return "Date";
    }
    return "?";
}

// Unassigned and Null both give empty text here, while variantTo refuses Null even when the target
// is a string.
std::string variantToStr(Ctx&, const Value& v, std::uint32_t) {
    if (!v.o) return {};
    auto* x = static_cast<VarObj*>(v.o);
    switch (x->vk) {
    case VarKind::Null: return {};
    case VarKind::Int: return intToStr(x->v.i);
    case VarKind::Float: return floatToStr(x->v.f);
    case VarKind::Str: return strOf(x->v);
    case VarKind::Bool: return boolToStr(x->v.b);
    case VarKind::Date: return dateTimeToStr(x->v.f);
    }
    return {};
}

Value variantTo(Ctx& c, const Value& v, TK target, std::uint32_t pos) {
    static const char* const names[] = {"Integer", "Float", "String", "Boolean", "DateTime"};
    auto fail = [&]() {
        int t = target == TK::Int ? 0 : target == TK::Float ? 1 : target == TK::Str ? 2 : target == TK::Bool ? 3 : 4;
        runError(c, pos, Msg::BadVariant, variantTypeName(v), names[t]);
    };
    // Unassigned converts to the zero of the target: Value() clears the number and holds no
    // object, so it reads as 0, false or a string without an object.
    if (!v.o) {
        if (target == TK::Str) return Value();
        return Value();
    }
    auto* x = static_cast<VarObj*>(v.o);
    if (x->vk == VarKind::Null) fail();
    switch (target) {
    case TK::Str: return newStr(c, variantToStr(c, v, pos), pos);
    case TK::Int:
        switch (x->vk) {
        case VarKind::Int: return Value::ofInt(x->v.i);
        // True becomes -1, not 1, and the Float and Date targets below follow the same rule.
        case VarKind::Bool: return Value::ofInt(x->v.b ? -1 : 0);
        case VarKind::Float:
        case VarKind::Date: {
            // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5
            // gives 4.
            double r = std::nearbyint(x->v.f);
            // The range is tested after rounding and before the cast, which is undefined for a
            // double that does not fit. Written as a negation, the test also catches NaN, for
            // which both comparisons are false. 2147483647.4 rounds down and passes; 2147483648.0
            // fails.
            if (!(r >= -2147483648.0 && r <= 2147483647.0)) fail();
            return Value::ofInt(static_cast<std::int32_t>(r));
        }
        case VarKind::Str: {
            std::int32_t i;
            if (!parseInt(strOf(x->v), i)) fail();
            return Value::ofInt(i);
        }
        default: break;
        }
        break;
    case TK::Float:
    case TK::Date:
        switch (x->vk) {
        case VarKind::Int: return Value::ofFloat(x->v.i);
        case VarKind::Bool: return Value::ofFloat(x->v.b ? -1 : 0);
        case VarKind::Float:
        case VarKind::Date: return Value::ofFloat(x->v.f);
        case VarKind::Str: {
            double d;
            if (!parseFloat(strOf(x->v), d)) fail();
            return Value::ofFloat(d);
        }
        default: break;
        }
        break;
    case TK::Bool:
        switch (x->vk) {
        case VarKind::Int: return Value::ofBool(x->v.i != 0);
        case VarKind::Bool: return Value::ofBool(x->v.b);
        case VarKind::Float:
        case VarKind::Date: return Value::ofBool(x->v.f != 0);
        case VarKind::Str: {
            const std::string& s = strOf(x->v);
            // Setting bit 0x20 folds ASCII capitals, so TRUE and True match as well. The size test
            // comes first and keeps the indexing in range; it also means that surrounding blanks
            // are not accepted, and a string such as "1" fails.
            if (s.size() == 4 && (s[0] | 0x20) == 't' && (s[1] | 0x20) == 'r' && (s[2] | 0x20) == 'u' &&
                (s[3] | 0x20) == 'e')
                return Value::ofBool(true);
            if (s.size() == 5 && (s[0] | 0x20) == 'f' && (s[1] | 0x20) == 'a' && (s[2] | 0x20) == 'l' &&
                (s[3] | 0x20) == 's' && (s[4] | 0x20) == 'e')
                return Value::ofBool(false);
            fail();
        }
        default: break;
        }
        break;
    default: break;
    }
    // Reached when the target has no case above, such as Enum or Array, or when the kind has none
    // for that target.
    fail();
    return Value();
}

}  // namespace kelto::script
