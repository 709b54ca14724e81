// The static side of the language: types, symbols and routines, as the
// checker sees them while it builds the executable tree.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "value.h"

namespace kelto::script {

enum class TK : std::uint8_t {
    Int,
    Float,
    Str,
    Bool,
    Date,
    Variant,
    Enum,
    Array,
    DynArray,
    Record,
    Exception,
    Void,
    ArgList,
    Func,  // a routine value: proto gives its parameters and result
};

struct Type;
struct Func;

struct Field {
    std::string name;  // lower case
    Type* type;
};

struct Type {
    Type() = default;
    Type(TK kind, std::string n) : k(kind), name(std::move(n)) {}
    TK k = TK::Void;
    std::string name;                      // as written, for messages
    Type* elem = nullptr;                  // arrays
    std::int32_t lo = 0, hi = -1;          // static arrays; enums: their smallest and largest value
    std::vector<Field> fields;             // records
    std::vector<std::string> enumNames;    // as declared
    std::vector<std::int32_t> enumValues;  // the value of each name
    Func* proto = nullptr;                 // routine values
    std::vector<Func*> methods;            // records

    bool isNumeric() const { return k == TK::Int || k == TK::Float || k == TK::Date; }
    bool isFloat() const { return k == TK::Float || k == TK::Date; }
    bool isOrdinal() const { return k == TK::Int || k == TK::Enum || k == TK::Bool; }
    std::int64_t count() const { return std::int64_t(hi) - lo + 1; }
};

struct Stmt;
struct Expr;

struct Param {
    std::string name;  // lower case
    Type* type;
    bool byRef;  // var (const is passed by value)
    int slot;
    Expr* def = nullptr;    // default value
    bool readOnly = false;  // const
};

struct Func {
    std::string name;
    std::vector<Param> params;
    Type* result = nullptr;  // null: a procedure
    int level = 1;           // 1 = top-level routine
    int nslots = 1;          // slot 0 is the static link
    int resultSlot = -1;
    Stmt* body = nullptr;
    std::uint32_t pos = 0;
    bool forward = false;
    bool overload = false;
    bool stepOnCall = false;  // body is its one statement, not a block that counts steps
    Type* owner = nullptr;    // methods: their record
};

struct Ctx;
using BuiltinFn = void (*)(Ctx&, Value* args, Value& result);

// A standard-library signature, written as a compact string: one letter per
// parameter (i Integer, f Float, s String, b Boolean, d DateTime, v Variant,
// a array of const, y array of String, x anything), upper case for a var
// parameter; optional parameters follow a "?"; the result letter comes after
// ":". Decoded once, with the table.
struct Signature {
    static constexpr int kMaxParams = 8;
    char params[kMaxParams] = {};  // the letters, without the "?"
    std::uint8_t total = 0;
    std::uint8_t required = 0;
    char result = 0;  // 0: a procedure

    static constexpr bool byRef(char letter) { return letter >= 'A' && letter <= 'Z'; }
    static constexpr Signature decode(const char* letters) {
        Signature s;
        bool optional = false;
        const char* q = letters;
        for (; *q && *q != ':'; ++q) {
            if (*q == '?') {
                optional = true;
                continue;
            }
            if (s.total == kMaxParams) throw "too many parameters in a library signature";
            s.params[s.total++] = *q;
            if (!optional) ++s.required;
        }
        if (*q == ':') s.result = q[1];
        return s;
    }
};

// Library routines whose calls the checker builds itself, because their
// arguments are not of one fixed type (Length of any array, Inc of any
// ordinal) or because they print.
enum class Special : std::uint8_t {
    None,
    Length,
    SetLength,
    Low,
    High,
    Inc,
    Dec,
    Ord,
    Print,
    PrintLn,
    Succ,
    Pred,
    Swap,
    Assigned,
};

struct Builtin {
    const char* name;
    const char* letters;
    BuiltinFn fn;
    Special special = Special::None;
    Signature sig = Signature::decode(letters);
};

struct HostDecl;

enum class SymKind : std::uint8_t { Var, Const, Type, Func, Builtin, Host, Unit, Field };

struct Symbol {
    SymKind kind;
    std::string name;  // lower case
    Type* type = nullptr;
    // Var: slot and level (0 = global); byRef marks a var parameter.
    int slot = 0;
    int level = 0;
    bool byRef = false;
    bool readOnly = false;
    Value cval;                        // Const
    Func* func = nullptr;              // Func
    const Builtin* builtin = nullptr;  // Builtin (first overload)
    int nBuiltin = 0;
    const HostDecl* host = nullptr;  // Host
    // Func: every routine of the name when it is overloaded (func is the first).
    std::vector<Func*> overloads;
    // Inside a method: fields (slot is the field's index) and the record's
    // other methods reach the record through this symbol.
    Symbol* self = nullptr;
};

}  // namespace kelto::script
