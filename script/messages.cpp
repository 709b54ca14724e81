#include "messages.h"

namespace kelto::script {

namespace {
// Indexed by Msg; keep the order of the enum.
const char* const kTexts[] = {
    "\"%s\" expected",
    "Unknown name \"%s\"",
    "Incompatible types: Cannot assign \"%s\" to \"%s\"",
    "Incompatible operands",
    "More arguments expected",
    "Too many arguments",
    "Division by zero",
    "Upper bound exceeded! Index %s",
    "Lower bound exceeded! Index %s",
    "Unexpected \"%s\"",
    "Unterminated string",
    "Unterminated comment",
    "Invalid number \"%s\"",
    "Invalid character \"%s\"",
    "Name \"%s\" already declared",
    "\"%s\" is not a variable",
    "\"%s\" is not a type",
    "\"%s\" is not a function",
    "Procedure \"%s\" has no result",
    "Boolean expected",
    "Integer expected",
    "Ordinal type expected",
    "String expected",
    "Array expected",
    "Record expected",
    "Unknown field \"%s\"",
    "Variable expected",
    "Classes are not supported",
    "Nesting too deep",
    "Constant expression expected",
    "Invalid range",
    "Data type too large",
    "Forward declared \"%s\" has no body",
    "\"%s\" outside of a loop",
    "Stack overflow",
    "Step limit exceeded",
    "Script interrupted",
    "Out of memory",
    "'%s' is not a valid integer value",
    "'%s' is not a valid floating point value",
    "Could not convert variant of type \"%s\" into type \"%s\"",
    "Invalid format string \"%s\"",
    "Invalid date or time",
    "Duplicate case label",
    "%s",
    "Empty string where a character is needed",
    "Unknown unit \"%s\"",
    "Invalid floating point operation",
    "Re-raising outside of an except block",
    "Raising a nil exception",
    "Host function failed",
    "\"%s\" expected (to close \"%s\" at line %s)",
    "\";\" not allowed before \"else\"",
    "Invalid directive \"%s\"",
    "Directive \"%s\" is not supported",
    "Include files are not available in action scripts",
    "Type \"%s\" cannot be used as a value",
    "\"%s\" is already declared forward at line %s",
    "Declaration of \"%s\" differs from its forward declaration at line %s",
    "\"%s\" is not allowed in a finally block",
    "Loop variable \"%s\" must be local to the routine",
    "Expression expected",
    "Assertion failed%s",
    "Cannot take the type of \"%s\" from its value",
    "\"%s\" has no member \"%s\"",
    "\"%s\" is already declared; mark both with \"overload\"",
    "No overload of \"%s\" takes these arguments",
    "Routine \"%s\" cannot be used as a value here",
    "Calling an unassigned routine value",
    "Method \"%s\" is not declared in \"%s\"",
    "Methods belong to records declared outside routines",
};
static_assert(sizeof(kTexts) / sizeof(kTexts[0]) == static_cast<int>(Msg::MethodNotTopLevel) + 1);
}  // namespace

std::string messageText(Msg id, std::string_view a, std::string_view b, std::string_view c) {
    std::string out;
    int arg = 0;
    for (const char* p = kTexts[static_cast<int>(id)]; *p; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            out += arg == 0 ? a : arg == 1 ? b : c;
            ++arg;
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

}  // namespace kelto::script
