// Every message text of the engine, in one table, so wording stays consistent.
#pragma once

#include <string>
#include <string_view>

namespace kelto::script {

enum class Msg {
    Expected,               // "%s" expected
    UnknownName,            // Unknown name "%s"
    IncompatibleAssign,     // Incompatible types: Cannot assign "%s" to "%s"
    IncompatibleOperands,   // Incompatible operands
    MoreArgsExpected,
    TooManyArgs,
    DivisionByZero,
    UpperBound,
    LowerBound,
    UnexpectedToken,        // Unexpected "%s"
    UnterminatedString,
    UnterminatedComment,
    BadNumber,              // Invalid number "%s"
    BadChar,                // Invalid character "%s"
    Redeclared,             // Name "%s" already declared
    NotAVariable,           // "%s" is not a variable
    NotAType,               // "%s" is not a type
    NotAFunction,           // "%s" is not a function
    NoValue,                // Procedure "%s" has no result
    BooleanExpected,
    IntegerExpected,
    OrdinalExpected,
    StringExpected,
    ArrayExpected,
    RecordExpected,
    UnknownField,           // Unknown field "%s"
    VarArgNeeded,           // Variable expected
    ClassesUnsupported,
    NestingTooDeep,
    ConstantExpected,
    BadRange,
    TooLarge,
    ForwardNotDefined,      // Forward declared "%s" has no body
    BreakOutsideLoop,
    StackOverflow,
    StepLimit,
    Interrupted,
    OutOfMemory,
    NotInteger,             // '%s' is not a valid integer value
    NotFloat,               // '%s' is not a valid floating point value
    BadVariant,             // Could not convert variant
    BadFormat,              // Invalid format string "%s"
    BadDate,
    DuplicateCase,
    HostFailed,
    EmptyChar,
    UnitUnknown,            // Unknown unit "%s"
    InvalidFloatOp,
    ReRaise,
    NilRaise,
    HostFailedDefault,
    ExpectedToClose,        // "%s" expected (to close "%s" at line %s)
    SemicolonBeforeElse,
    BadDirective,           // Invalid directive "%s"
    DirectiveUnsupported,   // Directive "%s" is not supported
    IncludeUnsupported,
    TypeAsValue,            // Type "%s" cannot be used as a value
    ForwardTwice,           // "%s" is already declared forward at line %s
    ForwardMismatch,        // Declaration of "%s" differs from its forward declaration at line %s
    NotInFinally,           // "%s" is not allowed in a finally block
    LoopVarNotLocal,        // Loop variable "%s" must be local to the routine
    ExpressionExpected,
    AssertionFailed,        // Assertion failed%s
    CannotInfer,            // Cannot take the type of "%s" from its value
    UnknownMember,          // "%s" has no member "%s"
    OverloadNeeded,         // "%s" is already declared; mark both with "overload"
    NoOverload,             // No overload of "%s" takes these arguments
    NotCallable,            // Routine "%s" cannot be used as a value here
    NilCall,                // Calling an unassigned routine value
    MethodOutside,          // Method "%s" is not declared in "%s"
    MethodNotTopLevel,
};

// The text of a message, with each "%s" replaced by the next argument.
std::string messageText(Msg id, std::string_view a = {}, std::string_view b = {}, std::string_view c = {});

}  // namespace kelto::script
