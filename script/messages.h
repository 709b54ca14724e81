// Every message text of the engine, in one table, so wording stays consistent.
#pragma once

#include <string>
#include <string_view>

namespace kelto::script {

// X(name, text): each "%s" in the text takes the next argument of messageText.
#define KELTO_SCRIPT_MESSAGES(X)                                                                \
    X(Expected, "\"%s\" expected")                                                              \
    X(UnknownName, "Unknown name \"%s\"")                                                       \
    X(IncompatibleAssign, "Incompatible types: Cannot assign \"%s\" to \"%s\"")                 \
    X(IncompatibleOperands, "Incompatible operands")                                            \
    X(MoreArgsExpected, "More arguments expected")                                              \
    X(TooManyArgs, "Too many arguments")                                                        \
    X(DivisionByZero, "Division by zero")                                                       \
    X(UpperBound, "Upper bound exceeded! Index %s")                                             \
    X(LowerBound, "Lower bound exceeded! Index %s")                                             \
    X(UnexpectedToken, "Unexpected \"%s\"")                                                     \
    X(UnterminatedString, "Unterminated string")                                                \
    X(UnterminatedComment, "Unterminated comment")                                              \
    X(BadNumber, "Invalid number \"%s\"")                                                       \
    X(BadChar, "Invalid character \"%s\"")                                                      \
    X(Redeclared, "Name \"%s\" already declared")                                               \
    X(NotAVariable, "\"%s\" is not a variable")                                                 \
    X(NotAType, "\"%s\" is not a type")                                                         \
    X(NoValue, "Procedure \"%s\" has no result")                                                \
    X(BooleanExpected, "Boolean expected")                                                      \
    X(IntegerExpected, "Integer expected")                                                      \
    X(OrdinalExpected, "Ordinal type expected")                                                 \
    X(ArrayExpected, "Array expected")                                                          \
    X(UnknownField, "Unknown field \"%s\"")                                                     \
    X(VarArgNeeded, "Variable expected")                                                        \
    X(ClassesUnsupported, "Classes are not supported")                                          \
    X(NestingTooDeep, "Nesting too deep")                                                       \
    X(ConstantExpected, "Constant expression expected")                                         \
    X(BadRange, "Invalid range")                                                                \
    X(TooLarge, "Data type too large")                                                          \
    X(ForwardNotDefined, "Forward declared \"%s\" has no body")                                 \
    X(BreakOutsideLoop, "\"%s\" outside of a loop")                                             \
    X(StackOverflow, "Stack overflow")                                                          \
    X(StepLimit, "Step limit exceeded")                                                         \
    X(Interrupted, "Script interrupted")                                                        \
    X(OutOfMemory, "Out of memory")                                                             \
    X(NotInteger, "'%s' is not a valid integer value")                                          \
    X(NotFloat, "'%s' is not a valid floating point value")                                     \
    X(BadVariant, "Could not convert variant of type \"%s\" into type \"%s\"")                  \
    X(BadFormat, "Invalid format string \"%s\"")                                                \
    X(BadDate, "Invalid date or time")                                                          \
    X(EmptyChar, "Empty string where a character is needed")                                    \
    X(InvalidFloatOp, "Invalid floating point operation")                                       \
    X(ReRaise, "Re-raising outside of an except block")                                         \
    X(NilRaise, "Raising a nil exception")                                                      \
    X(HostFailedDefault, "Host function failed")                                                \
    X(HostNoResult, "Host function \"%s\" gave no result of its declared type")                 \
    X(ExpectedToClose, "\"%s\" expected (to close \"%s\" at line %s)")                          \
    X(SemicolonBeforeElse, "\";\" not allowed before \"else\"")                                 \
    X(BadDirective, "Invalid directive \"%s\"")                                                 \
    X(DirectiveUnsupported, "Directive \"%s\" is not supported")                                \
    X(IncludeUnsupported, "Include files are not available in action scripts")                  \
    X(TypeAsValue, "Type \"%s\" cannot be used as a value")                                     \
    X(ForwardTwice, "\"%s\" is already declared forward at line %s")                            \
    X(ForwardMismatch, "Declaration of \"%s\" differs from its forward declaration at line %s") \
    X(NotInFinally, "\"%s\" is not allowed in a finally block")                                 \
    X(LoopVarNotLocal, "Loop variable \"%s\" must be local to the routine")                     \
    X(ExpressionExpected, "Expression expected")                                                \
    X(AssertionFailed, "Assertion failed%s")                                                    \
    X(CannotInfer, "Cannot take the type of \"%s\" from its value")                             \
    X(UnknownMember, "\"%s\" has no member \"%s\"")                                             \
    X(OverloadNeeded, "\"%s\" is already declared; mark both with \"overload\"")                \
    X(NoOverload, "No overload of \"%s\" takes these arguments")                                \
    X(NotCallable, "Routine \"%s\" cannot be used as a value here")                             \
    X(NilCall, "Calling an unassigned routine value")                                           \
    X(MethodOutside, "Method \"%s\" is not declared in \"%s\"")                                 \
    X(MethodNotTopLevel, "Methods belong to records declared outside routines")                 \
    X(NegativeLength, "Negative array length %s")                                               \
    X(EmptyArray, "The array is empty")                                                         \
    X(LengthMismatch, "Arrays of different lengths (%s and %s)")

// The values start at 0 and follow the row order of the table: Expected is 0, UnknownName 1,
// IncompatibleAssign 2. messageText uses the value directly as an array index without a range
// check, so no enumerator may be given a value of its own, and none may be added here outside the
// table, or ids and texts would drift apart. A number cast to Msg must lie within the table as
// well. Since the enum is scoped, turning an id into that index needs an explicit cast, and a
// common name such as Expected does not clash with other names in the namespace.
enum class Msg {
// Keeps the first column of a row and drops the text, so X(BadRange, "Invalid range") becomes
// "BadRange,". The name must therefore be a valid identifier and occur once in the table, while
// two rows may share the same wording. The comma left after the last row is legal in an enum.
// Rewording a text leaves the ids alone, but its placeholders are a contract with the callers:
// arguments are matched by position, and the compiler does not check their number. With too few,
// the rest become empty, as in "Assertion failed%s", which then reads just "Assertion failed"; an
// argument there must bring its own separator.
#define KELTO_MSG_NAME(name, text) name,
    KELTO_SCRIPT_MESSAGES(KELTO_MSG_NAME)
#undef KELTO_MSG_NAME
};

// The text of a message, with each "%s" replaced by the next argument.
std::string messageText(Msg id, std::string_view a = {}, std::string_view b = {}, std::string_view c = {});

}  // namespace kelto::script
