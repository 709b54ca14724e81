// What the public Engine and Program hold inside.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "arena.h"
#include "kelto/script.h"
#include "nodes.h"
#include "runtime.h"
#include "types.h"

namespace kelto::script {

struct Program::Impl {
    Arena arena;
    std::vector<Message> messages;
    std::vector<std::uint32_t> lines;
    Block* main = nullptr;
    int nglobals = 0;
    bool compiled = false;
};

struct Engine::Impl {
    EngineState st;
    std::uint64_t maxSteps = 0;
    std::vector<std::unique_ptr<HostDecl>> hosts;
    // Names every script sees: library routines, standard types and
    // constants, host functions. Keys are lower case.
    std::unordered_map<std::string, Symbol*> names;
    std::deque<Symbol> symbols;
    std::vector<std::string> units;  // lower case
    int runDepth = 0;
    const char* stackLimit = nullptr;
    std::thread::id stackThread;

    Impl();
    ~Impl();
    Symbol& addName(const std::string& lower);
};

// Standard types, shared by every engine and never changed.
struct StdTypes {
    Type integer{TK::Int, "Integer"};
    Type floating{TK::Float, "Float"};
    Type string{TK::Str, "String"};
    Type boolean{TK::Bool, "Boolean"};
    Type date{TK::Date, "TDateTime"};
    Type variant{TK::Variant, "Variant"};
    Type exception{TK::Exception, "Exception"};
    // Errors of the library come as these, so "on E: EConvertError" can pick them.
    Type convertError{TK::Exception, "EConvertError"};
    Type divByZero{TK::Exception, "EDivByZero"};
    Type rangeError{TK::Exception, "ERangeError"};
    Type variantError{TK::Exception, "EVariantError"};
    Type invalidOp{TK::Exception, "EInvalidOp"};
    Type none{TK::Void, "untyped"};
    Type argList{TK::ArgList, "array of const"};
    Type stringArray{TK::DynArray, "array of String"};  // StrSplit and s.Split
    StdTypes() { stringArray.elem = &string; }
};
extern const StdTypes kStd;
inline Type* stdType(const Type& t) { return const_cast<Type*>(&t); }

// The library table, defined in stdlib.cpp.
extern const Builtin kBuiltins[];
extern const int kBuiltinCount;
// Members of strings and numbers (s.ToUpper, i.ToString): the first
// parameter is the value before the dot.
extern const Builtin kMembers[];
extern const int kMemberCount;

}  // namespace kelto::script

namespace kelto::script::lib {
// Library routines the checker picks by argument type.
void arrLength(Ctx&, Value*, Value&);
void arrHigh(Ctx&, Value*, Value&);
void arrSetLength(Ctx&, Value*, Value&);
void strSetLength(Ctx&, Value*, Value&);
void incInt(Ctx&, Value*, Value&);
void decInt(Ctx&, Value*, Value&);
void print(Ctx&, Value*, Value&);
void printLn(Ctx&, Value*, Value&);
void ordStr(Ctx&, Value*, Value&);
void strLength(Ctx&, Value*, Value&);
void strJoin(Ctx&, Value*, Value&);
void arrAdd(Ctx&, Value*, Value&);
void arrDelete(Ctx&, Value*, Value&);
void arrReverse(Ctx&, Value*, Value&);
void arrIndexOf(Ctx&, Value*, Value&);
void arrSort(Ctx&, Value*, Value&);
void swapValues(Ctx&, Value*, Value&);
void arrAppend(Ctx&, Value*, Value&);
void arrInsert(Ctx&, Value*, Value&);
void arrRemove(Ctx&, Value*, Value&);
void arrClear(Ctx&, Value*, Value&);
void arrPack(Ctx&, Value*, Value&);
void arrCopy(Ctx&, Value*, Value&);
void arrMove(Ctx&, Value*, Value&);
void arrSwap(Ctx&, Value*, Value&);
void arrPeek(Ctx&, Value*, Value&);
void arrMinMax(Ctx&, Value*, Value&);
void arrArith(Ctx&, Value*, Value&);
// False for routines whose result is not decided by their arguments alone
// (random numbers, the clock, dialogs, output): never worked out in advance.
bool pure(BuiltinFn fn);
}  // namespace kelto::script::lib
