// The executable tree. The checker resolves every name, type and conversion,
// so each node does one typed thing: an Integer addition adds two int32s, a
// local variable reads its slot. Nodes live in the program's arena.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "dates.h"
#include "kelto/script_numbers.h"
#include "runtime.h"
#include "types.h"
#include "variants.h"

namespace kelto::script {

// The few node kinds the compiler looks for when it checks or rewrites a
// tree. A node carries its kind itself: the padded player is built without
// run-time type information.
enum class Shape : std::uint8_t {
    Other, Var, StrIndex, IntAdd, IntSub, SlotAddFp, SlotSubFp, SlotAddGlobal, SlotSubGlobal,
    ArrConcat, ArrFunc, Concat, UserCall, IndirectCall, BuiltinCall, ArrayLit
};

struct Expr {
    Type* type = nullptr;
    std::uint32_t pos = 0;
    std::uint16_t depth = 1;  // height of the tree below, bounded by the checker
    bool hasCall = false;     // calls a script routine or the host
    Shape shape = Shape::Other;
    virtual Value eval(Ctx& c) = 0;
    virtual std::int32_t evalInt(Ctx& c) { return eval(c).i; }
    virtual double evalFloat(Ctx& c) { return eval(c).f; }
    virtual bool evalBool(Ctx& c) { return eval(c).b; }
    // Read-only address of the value; may use tmp to hold a computed one.
    virtual const Value* peek(Ctx& c, Value& tmp) {
        tmp = eval(c);
        return &tmp;
    }
    // Address for writing (variables, fields, elements). *owner receives the
    // object holding the element, when there is one.
    virtual Value* ref(Ctx&, Obj**) { return nullptr; }
    virtual bool isLvalue() const { return false; }
    virtual bool isConst() const { return false; }
};

struct IntExpr : Expr {
    Value eval(Ctx& c) override { return Value::ofInt(evalInt(c)); }
};
struct FloatExpr : Expr {
    Value eval(Ctx& c) override { return Value::ofFloat(evalFloat(c)); }
};
struct BoolExpr : Expr {
    Value eval(Ctx& c) override { return Value::ofBool(evalBool(c)); }
};
// Nodes that find a value where it lives (elements, fields) read every kind
// through peek, so nothing is copied for a scalar.
struct PeekExpr : Expr {
    const Value* peek(Ctx& c, Value& tmp) override = 0;
    Value eval(Ctx& c) override {
        Value tmp;
        return *peek(c, tmp);
    }
    std::int32_t evalInt(Ctx& c) override {
        Value tmp;
        return peek(c, tmp)->i;
    }
    double evalFloat(Ctx& c) override {
        Value tmp;
        return peek(c, tmp)->f;
    }
    bool evalBool(Ctx& c) override {
        Value tmp;
        return peek(c, tmp)->b;
    }
};

// Base of a node the compiler asks for by kind (see nodeAs).
template <Shape S, class Base = Expr>
struct Shaped : Base {
    static constexpr Shape kShape = S;
    Shaped() { this->shape = S; }
};

// e as a node of type T, or null when it is another kind.
template <class T>
T* nodeAs(Expr* e) {
    return e && e->shape == T::kShape ? static_cast<T*>(e) : nullptr;
}

enum class Flow : std::uint8_t { Next, Break, Continue, Exit };

struct Stmt {
    std::uint32_t pos = 0;
    virtual Flow exec(Ctx& c) = 0;
};

// ---- constants and variables ----

struct ConstNode : Expr {
    Value v;
    Value eval(Ctx&) override { return v; }
    std::int32_t evalInt(Ctx&) override { return v.i; }
    double evalFloat(Ctx&) override { return v.f; }
    bool evalBool(Ctx&) override { return v.b; }
    const Value* peek(Ctx&, Value&) override { return &v; }
    bool isConst() const override { return true; }
};

enum class Access : std::uint8_t { Local, Global, Outer, LocalRef, OuterRef };

struct VarBase : Shaped<Shape::Var> {
    int slot = 0;
    int hops = 0;
    Access access;
    bool readOnly = false;
    bool isLvalue() const override { return !readOnly; }
};

template <Access A>
struct VarNode : VarBase {
    Value* at(Ctx& c) const {
        if constexpr (A == Access::Local) return c.fp + slot;
        if constexpr (A == Access::Global) return c.globals + slot;
        if constexpr (A == Access::LocalRef) return c.fp[slot].ref;
        Value* f = c.fp;
        for (int h = hops; h > 0; --h) f = f[0].ref;
        if constexpr (A == Access::OuterRef) return f[slot].ref;
        return f + slot;
    }
    Value eval(Ctx& c) override { return *at(c); }
    std::int32_t evalInt(Ctx& c) override { return at(c)->i; }
    double evalFloat(Ctx& c) override { return at(c)->f; }
    bool evalBool(Ctx& c) override { return at(c)->b; }
    const Value* peek(Ctx& c, Value&) override { return at(c); }
    Value* ref(Ctx& c, Obj**) override { return at(c); }
};

// a[i] on static and dynamic arrays; lo is 0 for dynamic ones.
struct IndexNode : PeekExpr {
    Expr* base;
    Expr* index;
    std::int32_t lo, count;  // count < 0: dynamic
    const Value* elem(Ctx& c, const Value* b, std::int32_t i) {
        std::int64_t k = std::int64_t(i) - lo;
        std::int64_t n = count >= 0 ? count : (b->o ? std::int64_t(static_cast<ArrObj*>(b->o)->v.size()) : 0);
        if (k < 0) boundError(c, pos, Msg::LowerBound, i);
        if (k >= n) boundError(c, pos, Msg::UpperBound, i);
        if (!b->o) return &zero;
        return &static_cast<ArrObj*>(b->o)->v[std::size_t(k)];
    }
    const Value* peek(Ctx& c, Value& tmp) override {
        std::int32_t i = index->evalInt(c);
        return elem(c, base->peek(c, tmp), i);
    }
    Value* ref(Ctx& c, Obj** owner) override {
        std::int32_t i = index->evalInt(c);
        Value* b = base->ref(c, nullptr);
        std::int64_t k = std::int64_t(i) - lo;
        if (k < 0) boundError(c, pos, Msg::LowerBound, i);
        ArrObj* a;
        if (count >= 0) {
            if (k >= count) boundError(c, pos, Msg::UpperBound, i);
            a = mutableArr(c, *b, std::size_t(count), pos);
        } else {
            if (!b->o || k >= std::int64_t(static_cast<ArrObj*>(b->o)->v.size()))
                boundError(c, pos, Msg::UpperBound, i);
            a = mutableArr(c, *b, 0, pos);
        }
        if (owner) *owner = a;
        return &a->v[std::size_t(k)];
    }
    bool isLvalue() const override { return base->isLvalue(); }
    static inline Value zero;
};

struct FieldNode : PeekExpr {
    Expr* base;
    int index, nfields;
    const Value* peek(Ctx& c, Value& tmp) override {
        const Value* b = base->peek(c, tmp);
        if (!b->o) return &IndexNode::zero;
        return &static_cast<ArrObj*>(b->o)->v[std::size_t(index)];
    }
    Value* ref(Ctx& c, Obj** owner) override {
        Value* b = base->ref(c, nullptr);
        ArrObj* a = mutableArr(c, *b, std::size_t(nfields), pos);
        if (owner) *owner = a;
        return &a->v[std::size_t(index)];
    }
    bool isLvalue() const override { return base->isLvalue(); }
};

// s[i]: a one-character string.
struct StrIndexNode : Shaped<Shape::StrIndex> {
    Expr* base;
    Expr* index;
    Value eval(Ctx& c) override {
        std::int32_t i = index->evalInt(c);
        Value tmp;
        const std::string& s = strOf(*base->peek(c, tmp));
        if (i < 1) boundError(c, pos, Msg::LowerBound, i);
        if (std::size_t(i) > s.size()) boundError(c, pos, Msg::UpperBound, i);
        return charStr(c, static_cast<unsigned char>(s[std::size_t(i) - 1]));
    }
};

// E.Message
struct ExcMessageNode : Expr {
    Expr* base;
    Value eval(Ctx& c) override {
        Value tmp;
        const Value* e = base->peek(c, tmp);
        if (!e->o) return Value();
        return newStr(c, static_cast<ExcObj*>(e->o)->message, pos);
    }
};

// ---- conversions ----

struct IntToFloat : FloatExpr {
    Expr* a;
    double evalFloat(Ctx& c) override { return a->evalInt(c); }
};

struct ToVariantNode : Expr {
    Expr* a;
    VarKind vk;
    Value eval(Ctx& c) override { return toVariant(vk, a->eval(c)); }
};

struct FromVariantNode : Expr {
    Expr* a;
    Value eval(Ctx& c) override { return variantTo(c, a->eval(c), type->k, pos); }
};

// Any scalar as text (Print, WriteLn).
struct ToTextNode : Expr {
    Expr* a;
    Value eval(Ctx& c) override {
        switch (a->type->k) {
        case TK::Int: return newStr(c, intToStr(a->evalInt(c)), pos);
        case TK::Float: return newStr(c, floatToStr(a->evalFloat(c)), pos);
        case TK::Date: return newStr(c, dateTimeToStr(a->evalFloat(c)), pos);
        case TK::Bool: return newStr(c, boolToStr(a->evalBool(c)), pos);
        case TK::Variant: return newStr(c, variantToStr(c, a->eval(c), pos), pos);
        case TK::Enum: return newStr(c, intToStr(a->evalInt(c)), pos);  // the ordinal; e.Name gives the name
        default: return a->eval(c);
        }
    }
};

// e.Name: the name an enumeration value was declared with.
struct EnumNameNode : Expr {
    Expr* a;
    Value eval(Ctx& c) override {
        std::int32_t v = a->evalInt(c);
        const Type* t = a->type;
        for (std::size_t k = 0; k < t->enumValues.size(); ++k)
            if (t->enumValues[k] == v) return newStr(c, t->enumNames[k], pos);
        return newStr(c, intToStr(v), pos);
    }
};

// Write(x:width) and Write(x:width:decimals): right-aligned in width.
struct FieldTextNode : Expr {
    Expr* a;
    Expr* width;
    Expr* decimals = nullptr;
    Value eval(Ctx& c) override;
};

// ---- operators ----

enum class Op : std::uint8_t { Add, Sub, Mul, Div, Mod, And, Or, Xor, Shl, Shr, Eq, Ne, Lt, Le, Gt, Ge, FDiv };

template <Op O>
struct IntBin : Shaped<O == Op::Add ? Shape::IntAdd : O == Op::Sub ? Shape::IntSub : Shape::Other, IntExpr> {
    Expr *a, *b;
    std::int32_t evalInt(Ctx& c) override {
        std::int32_t sa = a->evalInt(c), sb = b->evalInt(c);
        if constexpr (O == Op::Add) return wrappingAdd(sa, sb);
        if constexpr (O == Op::Sub) return wrappingSub(sa, sb);
        if constexpr (O == Op::Mul) return wrappingMul(sa, sb);
        std::uint32_t x = static_cast<std::uint32_t>(sa), y = static_cast<std::uint32_t>(sb);
        if constexpr (O == Op::And) return static_cast<std::int32_t>(x & y);
        if constexpr (O == Op::Or) return static_cast<std::int32_t>(x | y);
        if constexpr (O == Op::Xor) return static_cast<std::int32_t>(x ^ y);
        if constexpr (O == Op::Shl) return static_cast<std::int32_t>(y >= 32 ? 0u : x << y);
        if constexpr (O == Op::Shr) return static_cast<std::int32_t>(y >= 32 ? 0u : x >> y);
        if constexpr (O == Op::Div || O == Op::Mod) {
            if (sb == 0) runError(c, this->pos, Msg::DivisionByZero);
            if (sb == -1) return O == Op::Div ? wrappingSub(0, sa) : 0;
            return O == Op::Div ? sa / sb : sa % sb;
        }
        return 0;
    }
};

// x op constant: the common loop and recursion shape (n - 1, i + 1).
template <Op O>
struct IntBinK : IntExpr {
    Expr* a;
    std::uint32_t k;
    std::int32_t evalInt(Ctx& c) override {
        std::int32_t x = a->evalInt(c);
        if constexpr (O == Op::Add) return wrappingAdd(x, static_cast<std::int32_t>(k));
        if constexpr (O == Op::Sub) return wrappingSub(x, static_cast<std::int32_t>(k));
        return wrappingMul(x, static_cast<std::int32_t>(k));
    }
};

// The same with x a variable of the frame (Base = &Ctx::fp) or a global:
// one call less on the commonest shapes, n - 1 and i < 10.
template <Op O, Value* Ctx::*Base>
struct SlotBinK : Shaped<Base == &Ctx::fp ? (O == Op::Add ? Shape::SlotAddFp : Shape::SlotSubFp)
                                          : (O == Op::Add ? Shape::SlotAddGlobal : Shape::SlotSubGlobal),
                         IntExpr> {
    int slot;
    std::uint32_t k;
    std::int32_t evalInt(Ctx& c) override {
        std::int32_t x = (c.*Base)[slot].i;
        return O == Op::Add ? wrappingAdd(x, static_cast<std::int32_t>(k))
                            : wrappingSub(x, static_cast<std::int32_t>(k));
    }
};

// x div k and x mod k for a constant k other than 0 and -1.
template <Op O>
struct IntDivK : IntExpr {
    Expr* a;
    std::int32_t k;
    std::int32_t evalInt(Ctx& c) override {
        std::int32_t x = a->evalInt(c);
        return O == Op::Div ? x / k : x % k;
    }
};

template <Op O>
struct FloatBin : FloatExpr {
    Expr *a, *b;
    double evalFloat(Ctx& c) override {
        double x = a->evalFloat(c), y = b->evalFloat(c);
        if constexpr (O == Op::Add) return x + y;
        if constexpr (O == Op::Sub) return x - y;
        if constexpr (O == Op::Mul) return x * y;
        if (y == 0) runError(c, pos, Msg::DivisionByZero);
        return O == Op::Mod ? std::fmod(x, y) : x / y;
    }
};

template <Op O, class T>
inline bool compare(const T& x, const T& y) {
    if constexpr (O == Op::Eq) return x == y;
    if constexpr (O == Op::Ne) return x != y;
    if constexpr (O == Op::Lt) return x < y;
    if constexpr (O == Op::Le) return x <= y;
    if constexpr (O == Op::Gt) return x > y;
    return x >= y;
}

template <Op O>
struct IntCmp : BoolExpr {
    Expr *a, *b;
    bool evalBool(Ctx& c) override { return compare<O>(a->evalInt(c), b->evalInt(c)); }
};
template <Op O>
struct IntCmpK : BoolExpr {
    Expr* a;
    std::int32_t k;
    bool evalBool(Ctx& c) override { return compare<O>(a->evalInt(c), k); }
};
template <Op O, Value* Ctx::*Base>
struct SlotCmpK : BoolExpr {
    int slot;
    std::int32_t k;
    bool evalBool(Ctx& c) override { return compare<O>((c.*Base)[slot].i, k); }
};
template <Op O>
struct FloatCmp : BoolExpr {
    Expr *a, *b;
    bool evalBool(Ctx& c) override { return compare<O>(a->evalFloat(c), b->evalFloat(c)); }
};
template <Op O>
struct BoolCmp : BoolExpr {
    Expr *a, *b;
    bool evalBool(Ctx& c) override { return compare<O>(int(a->evalBool(c)), int(b->evalBool(c))); }
};
template <Op O>
struct StrCmp : BoolExpr {
    Expr *a, *b;
    bool evalBool(Ctx& c) override {
        Value t1, t2;
        const std::string& x = strOf(*a->peek(c, t1));
        const std::string& y = strOf(*b->peek(c, t2));
        return compare<O>(x.compare(y), 0);
    }
};

struct AndNode : BoolExpr {
    Expr *a, *b;
    bool evalBool(Ctx& c) override { return a->evalBool(c) && b->evalBool(c); }
};
struct OrNode : BoolExpr {
    Expr *a, *b;
    bool evalBool(Ctx& c) override { return a->evalBool(c) || b->evalBool(c); }
};
struct XorNode : BoolExpr {
    Expr *a, *b;
    bool evalBool(Ctx& c) override { return a->evalBool(c) != b->evalBool(c); }
};
struct NotNode : BoolExpr {
    Expr* a;
    bool evalBool(Ctx& c) override { return !a->evalBool(c); }
};
struct IntNot : IntExpr {
    Expr* a;
    std::int32_t evalInt(Ctx& c) override { return ~a->evalInt(c); }
};
struct IntNeg : IntExpr {
    Expr* a;
    std::int32_t evalInt(Ctx& c) override { return wrappingSub(0, a->evalInt(c)); }
};
struct FloatNeg : FloatExpr {
    Expr* a;
    double evalFloat(Ctx& c) override { return -a->evalFloat(c); }
};

// if c then a else b, as an expression: only the chosen side runs.
struct IfExprNode : Expr {
    Expr* cond;
    Expr* a;
    Expr* b;
    Value eval(Ctx& c) override { return cond->evalBool(c) ? a->eval(c) : b->eval(c); }
    std::int32_t evalInt(Ctx& c) override { return cond->evalBool(c) ? a->evalInt(c) : b->evalInt(c); }
    double evalFloat(Ctx& c) override { return cond->evalBool(c) ? a->evalFloat(c) : b->evalFloat(c); }
    bool evalBool(Ctx& c) override { return cond->evalBool(c) ? a->evalBool(c) : b->evalBool(c); }
};

// a + b on arrays: a new dynamic array with the elements of both. count is
// the length of a static side, -1 for a dynamic one.
struct ArrConcatNode : Shaped<Shape::ArrConcat> {
    Expr *a, *b;
    std::int32_t countA = -1, countB = -1;
    Value eval(Ctx& c) override;
};

// new T[n] and new T[n, m]: dynamic arrays of default values, nested for
// each further length.
struct NewArrayNode : Expr {
    Expr** dims;
    int n;
    Value eval(Ctx& c) override;
};

// a.Map(f), a.Filter(f), a.ForEach(f): f runs once for each element, in order.
struct ArrFuncNode : Shaped<Shape::ArrFunc> {
    enum class Kind : std::uint8_t { Map, Filter, ForEach };
    Expr* arr;
    Expr* fn;
    Kind kind;
    bool toFloat = false;  // Integer elements passed to a Float parameter
    Value eval(Ctx& c) override;
};

struct ConcatNode : Shaped<Shape::Concat> {
    Expr *a, *b;
    Value eval(Ctx& c) override {
        Value l = a->eval(c);
        Value t;
        const std::string& r = strOf(*b->peek(c, t));
        if (r.empty()) return l;
        if (strOf(l).size() + r.size() > kMaxStringLen) outOfMemory(c, pos);
        if (l.o && l.o->rc == 1) {  // a temporary: append in place
            StrObj* s = static_cast<StrObj*>(l.o);
            s->s += r;
            s->charge();
            return l;
        }
        std::string out;
        out.reserve(strOf(l).size() + r.size());
        out += strOf(l);
        out += r;
        return newStr(c, std::move(out), pos);
    }
};

// The ranges of a set literal or of a case statement's labels: lo, or
// lo..hi where hi is given. find gives the first range holding the value,
// or -1.
struct RangeSet {
    Expr** lo = nullptr;
    Expr** hi = nullptr;  // null entries: single values
    int n = 0;
    int find(Ctx& c, std::int32_t x) const {
        for (int k = 0; k < n; ++k) {
            std::int32_t l = lo[k]->evalInt(c);
            if (hi[k] ? (x >= l && x <= hi[k]->evalInt(c)) : x == l) return k;
        }
        return -1;
    }
    // Ranges compare as text, which for single characters is their code order.
    int find(Ctx& c, const std::string& x) const {
        Value t, t2;
        for (int k = 0; k < n; ++k) {
            const std::string& l = strOf(*lo[k]->peek(c, t));
            if (hi[k] ? x >= l && x <= strOf(*hi[k]->peek(c, t2)) : x == l) return k;
        }
        return -1;
    }
};

// x in [a, b..c]
struct InNode : BoolExpr {
    Expr* a;
    RangeSet set;
    bool evalBool(Ctx& c) override { return set.find(c, a->evalInt(c)) >= 0; }
};
struct StrInNode : BoolExpr {
    Expr* a;
    RangeSet set;
    bool evalBool(Ctx& c) override {
        Value x = a->eval(c);
        return set.find(c, strOf(x)) >= 0;
    }
};

// ---- calls ----

enum class ArgKind : std::uint8_t { Int, Float, Bool, Other, Ref };

struct UserCall : Shaped<Shape::UserCall> {
    Func* f;
    Expr** args;
    ArgKind* kinds;
    int nargs;
    int hopsToParent;  // static links to walk from the caller's frame
    Value eval(Ctx& c) override;
    std::int32_t evalInt(Ctx& c) override;
    double evalFloat(Ctx& c) override;
    bool evalBool(Ctx& c) override;
};

// @F, or a routine named where a routine value is wanted.
struct FuncRefNode : Expr {
    const Func* f;
    Value eval(Ctx&) override {
        Value v;
        v.fn = f;
        return v;
    }
};

// A call through a routine value: the routine is known only when it runs.
struct IndirectCall : Shaped<Shape::IndirectCall> {
    Expr* callee;
    const Func* proto;
    Expr** args;
    ArgKind* kinds;
    int nargs;
    Value eval(Ctx& c) override;
};

// Assigned(f)
struct AssignedNode : BoolExpr {
    Expr* a;
    bool evalBool(Ctx& c) override {
        Value tmp;
        return a->peek(c, tmp)->fn != nullptr;
    }
};

// A registered host function: a standard-library row of its own, so that
// calls of it are checked like calls of the library's. The row's name and
// letters point into fn and letters.
struct HostDecl {
    HostDecl(const HostFunction& f, std::string l)
        : fn(f), letters(std::move(l)), row{fn.name.c_str(), letters.c_str(), nullptr} {}
    HostDecl(const HostDecl&) = delete;
    HostDecl& operator=(const HostDecl&) = delete;
    HostFunction fn;
    std::string letters;  // e.g. "si:i"
    Builtin row;
};

struct HostCall : Expr {
    const HostDecl* h;
    Expr** args;
    int nargs;
    Value eval(Ctx& c) override;
};

struct BuiltinCall : Shaped<Shape::BuiltinCall> {
    BuiltinFn fn;
    Expr** args;
    bool* byRef;
    int nargs;
    Value eval(Ctx& c) override;
};

// [a, b, c] and (a, b, c) for arrays, (x: a; y: b) for records; a null
// item leaves its field at the default.
struct ArrayLitNode : Shaped<Shape::ArrayLit> {
    Expr** items;
    int n;
    Value eval(Ctx& c) override;
};

// [a, b, c] for Format: an array of variants.
struct ArgListNode : Expr {
    Expr** items;
    int n;
    Value eval(Ctx& c) override;
};

struct NewExceptionNode : Expr {
    Expr* msg;
    Value eval(Ctx& c) override {
        Value m = msg->eval(c);
        return Value::adopt(new ExcObj(strOf(m), type));
    }
};

struct ExcClassNameNode : Expr {
    Expr* base;
    Value eval(Ctx& c) override {
        Value tmp;
        const Value* e = base->peek(c, tmp);
        return newStr(c, e->o ? static_cast<ExcObj*>(e->o)->cls->name : base->type->name, pos);
    }
};

// ---- statements ----

struct Block : Stmt {
    Stmt** items = nullptr;
    int n = 0;
    Flow exec(Ctx& c) override {
        for (int k = 0; k < n; ++k) {
            step(c, items[k]->pos);
            Flow f = items[k]->exec(c);
            if (f != Flow::Next) return f;
        }
        return Flow::Next;
    }
};

struct ExprStmt : Stmt {
    Expr* e;
    Flow exec(Ctx& c) override {
        e->eval(c);
        return Flow::Next;
    }
};

// Assignment straight into a slot of the frame (Base = &Ctx::fp) or of the
// globals (Base = &Ctx::globals), the commonest statement of all.
template <TK K, Value* Ctx::*Base>
struct AssignSlot : Stmt {
    int slot;
    Expr* rhs;
    Flow exec(Ctx& c) override {
        if constexpr (K == TK::Int)
            (c.*Base)[slot].i = rhs->evalInt(c);
        else if constexpr (K == TK::Float)
            (c.*Base)[slot].f = rhs->evalFloat(c);
        else if constexpr (K == TK::Bool)
            (c.*Base)[slot].b = rhs->evalBool(c);
        else {
            Value v = rhs->eval(c);
            (c.*Base)[slot] = std::move(v);
        }
        return Flow::Next;
    }
};

// x := x + e and x := x - e (and x += e) on an Integer slot. The slot is
// read before e runs, as in the long form.
template <Op O, Value* Ctx::*Base>
struct SlotAddStmt : Stmt {
    int slot;
    Expr* rhs;
    Flow exec(Ctx& c) override {
        std::int32_t x = (c.*Base)[slot].i;
        std::int32_t y = rhs->evalInt(c);
        (c.*Base)[slot].i = O == Op::Add ? wrappingAdd(x, y) : wrappingSub(x, y);
        return Flow::Next;
    }
};

// x := y, both Integer slots of the same frame (or both globals).
template <Value* Ctx::*Base>
struct CopySlot : Stmt {
    int slot, from;
    Flow exec(Ctx& c) override {
        (c.*Base)[slot].i = (c.*Base)[from].i;
        return Flow::Next;
    }
};

template <TK K>
struct Assign : Stmt {
    Expr* lhs;
    Expr* rhs;
    Flow exec(Ctx& c) override {
        if constexpr (K == TK::Int) {
            std::int32_t v = rhs->evalInt(c);
            lhs->ref(c, nullptr)->i = v;
        } else if constexpr (K == TK::Float) {
            double v = rhs->evalFloat(c);
            lhs->ref(c, nullptr)->f = v;
        } else if constexpr (K == TK::Bool) {
            bool v = rhs->evalBool(c);
            lhs->ref(c, nullptr)->b = v;
        } else {
            Value v = rhs->eval(c);
            *lhs->ref(c, nullptr) = std::move(v);
        }
        return Flow::Next;
    }
};

// s := s + x, appending in place.
struct AppendStmt : Stmt {
    Expr* lhs;
    Expr* rhs;
    Flow exec(Ctx& c) override {
        Value t;
        Value hold = *rhs->peek(c, t);  // rhs may alias the target
        Value* d = lhs->ref(c, nullptr);
        if (strOf(*d).size() + strOf(hold).size() > kMaxStringLen) outOfMemory(c, pos);
        StrObj* s = mutableStr(*d);
        s->s += strOf(hold);
        s->charge();
        return Flow::Next;
    }
};

// s[i] := 'x'
struct StrCharAssign : Stmt {
    Expr* lhs;
    Expr* index;
    Expr* rhs;
    Flow exec(Ctx& c) override {
        Value v = rhs->eval(c);
        std::int32_t i = index->evalInt(c);
        Value* d = lhs->ref(c, nullptr);
        const std::string& ch = strOf(v);
        if (ch.empty()) runError(c, pos, Msg::EmptyChar);
        if (i < 1) boundError(c, pos, Msg::LowerBound, i);
        if (std::size_t(i) > strOf(*d).size()) boundError(c, pos, Msg::UpperBound, i);
        mutableStr(*d)->s[std::size_t(i) - 1] = ch[0];
        return Flow::Next;
    }
};

struct IfStmt : Stmt {
    Expr* cond;
    Stmt* then = nullptr;
    Stmt* otherwise = nullptr;
    Flow exec(Ctx& c) override {
        if (cond->evalBool(c)) return then ? then->exec(c) : Flow::Next;
        return otherwise ? otherwise->exec(c) : Flow::Next;
    }
};

struct WhileStmt : Stmt {
    Expr* cond;
    Stmt* body = nullptr;
    Flow exec(Ctx& c) override {
        while (cond->evalBool(c)) {
            step(c, pos);
            if (!body) continue;
            Flow f = body->exec(c);
            if (f == Flow::Break) break;
            if (f == Flow::Exit) return f;
        }
        return Flow::Next;
    }
};

struct RepeatStmt : Stmt {
    Expr* cond;
    Stmt* body;
    Flow exec(Ctx& c) override {
        do {
            step(c, pos);
            Flow f = body->exec(c);
            if (f == Flow::Break) break;
            if (f == Flow::Exit) return f;
        } while (!cond->evalBool(c));
        return Flow::Next;
    }
};

struct ForStmt : Stmt {
    Expr* var;
    Expr* from;
    Expr* to;
    Stmt* body = nullptr;
    bool down = false;
    Flow exec(Ctx& c) override {
        std::int64_t a = from->evalInt(c), b = to->evalInt(c);
        Value* v = var->ref(c, nullptr);
        for (std::int64_t k = a; down ? k >= b : k <= b; down ? --k : ++k) {
            step(c, pos);
            v->i = static_cast<std::int32_t>(k);
            if (!body) continue;
            Flow f = body->exec(c);
            if (f == Flow::Break) break;
            if (f == Flow::Exit) return f;
        }
        return Flow::Next;
    }
};

// for x in a (an array, a static one or a literal) and for ch in s. The
// collection is held for the whole loop, so changes in the body go to a
// copy and do not disturb the walk.
struct ForInStmt : Stmt {
    Expr* var;
    Expr* coll;
    Stmt* body = nullptr;
    std::int32_t count = -1;  // static arrays: their length
    bool chars = false;
    Flow exec(Ctx& c) override;
};

struct CaseStmt : Stmt {
    Expr* sel;
    RangeSet labels;
    Stmt** bodies;  // one per label
    Stmt* otherwise = nullptr;
    bool strings = false;
    Flow exec(Ctx& c) override {
        int k;
        if (strings) {
            Value s = sel->eval(c);
            k = labels.find(c, strOf(s));
        } else {
            k = labels.find(c, sel->evalInt(c));
        }
        Stmt* hit = k >= 0 ? bodies[k] : otherwise;
        return hit ? hit->exec(c) : Flow::Next;
    }
};

struct BreakStmt : Stmt {
    Flow f;
    Flow exec(Ctx&) override { return f; }
};

struct ExitStmt : Stmt {
    Expr* value = nullptr;
    int resultSlot = -1;
    Flow exec(Ctx& c) override {
        if (value) c.fp[resultSlot] = value->eval(c);
        return Flow::Exit;
    }
};

struct TryExcept : Stmt {
    struct Handler {
        const Type* cls;  // "on E: cls do"
        int slot;         // of E; -1: none
        Stmt* body;
    };
    Stmt* body;
    Handler* handlers = nullptr;
    int n = 0;
    Stmt* otherwise = nullptr;  // the else part, or the whole except part without "on"
    int level = 0;              // 0: E is a global
    Flow exec(Ctx& c) override;
};

struct TryFinally : Stmt {
    Stmt* body;
    Stmt* fin;
    Flow exec(Ctx& c) override;
};

struct RaiseStmt : Stmt {
    Expr* e = nullptr;  // null: re-raise
    Flow exec(Ctx& c) override;
};

}  // namespace kelto::script

namespace kelto::script {
struct BoolToInt : IntExpr {
    Expr* a;
    std::int32_t evalInt(Ctx& c) override { return a->evalBool(c) ? 1 : 0; }
};
}  // namespace kelto::script
