/*
 * Builds the typed nodes of a script: it resolves names, checks types and picks the node class
 * that fits each operation. Conversions go through coerce, which asks assignable whether one is
 * allowed; operators, assignments and calls use them before they settle on a node. For an operator
 * the operands are converted first, then shape is applied, and last fold replaces a constant
 * result by its value. Types and symbols made here live in the program's arena, so plain pointers
 * to them hold as long as that arena does. An error throws CompileError and ends the method at
 * once.
 */
#include "compiler.h"

#include <cstring>

namespace kelto::script {

namespace {
// enter accepts a depth of 200 and refuses 201.
constexpr int kMaxNesting = 200;
}  // namespace

// Arrays and routine types match by structure, records and enums only as the very same
// declaration, exceptions by name, and the remaining kinds by kind alone. Two nulls match, which
// lets sameHeader compare two procedures, where neither has a result type.
bool sameType(const Type* a, const Type* b) {
    if (a == b) return true;
    if (!a || !b || a->k != b->k) return false;
    switch (a->k) {
    // Equal bounds are needed, not just equal length: array[0..3] and array[1..4] both hold four
    // elements, yet they differ.
    case TK::Array: return a->lo == b->lo && a->hi == b->hi && sameType(a->elem, b->elem);
    case TK::DynArray: return sameType(a->elem, b->elem);
    case TK::Func: return sameHeader(*a->proto, b->proto->params, b->proto->result);
    case TK::Enum:
    case TK::Record: return false;  // distinct declarations
    default: return a->name == b->name || (a->k != TK::Exception);
    }
}

// Compares the parameter count, the result, and then each parameter's passing mode and type in
// order; default values play no part. sameType calls this for routine types and is called back for
// each parameter.
bool sameHeader(const Func& f, const std::vector<Param>& params, const Type* result) {
    if (f.params.size() != params.size() || !sameType(f.result, result)) return false;
    for (std::size_t k = 0; k < params.size(); ++k) {
        const Param& a = f.params[k];
        const Param& b = params[k];
        if (a.byRef != b.byRef || a.readOnly != b.readOnly || !sameType(a.type, b.type)) return false;
    }
    return true;
}

// Changes the ASCII letters only, whatever the locale. Other bytes stay as they are, so names that
// differ in the case of a non-ASCII letter stay different.
std::string lowerName(std::string_view s) {
    std::string out(s);
    for (auto& ch : out)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
    return out;
}

// The scope pushed here lies at the bottom of the stack, so lookup reaches it after all the
// others. foldCtx_ is given only the engine here, so fold must be handed expressions that read no
// variable.
Compiler::Compiler(Engine::Impl& eng, Program::Impl& prog, std::string_view src) : eng_(eng), prog_(prog), lex_(src) {
    scopes_.push_back({{}, nullptr});
    foldCtx_.eng = &eng.st;
}

// Always throws, so the code after a failed check may use the checked value without testing it
// again.
void Compiler::fail(Msg m, std::uint32_t pos, std::string_view a, std::string_view b) {
    throw CompileError{messageText(m, a, b), pos};
}

void Compiler::expect(Tok k) {
    if (t().kind != k) fail(Msg::Expected, t().pos, tokenName(k));
    next();
}

void Compiler::expectClose(Tok k, Tok opener, std::uint32_t openPos) {
    if (t().kind == k) {
        next();
        return;
    }
    int openLine, line, col;
    lineColumn(prog_.lines, openPos, openLine, col);
    lineColumn(prog_.lines, t().pos, line, col);
    if (line == openLine) fail(Msg::Expected, t().pos, tokenName(k));
    throw CompileError{messageText(Msg::ExpectedToClose, tokenName(k), tokenName(opener), intToStr(openLine)), t().pos};
}

std::string Compiler::expectIdent() {
    if (t().kind != Tok::Ident) fail(Msg::Expected, t().pos, "identifier");
    std::string s = t().text;
    next();
    return s;
}

// Counts the way in only; nothing here lowers nesting_ again. The count has already gone up when
// the error is thrown.
void Compiler::enter(std::uint32_t pos) {
    if (++nesting_ > kMaxNesting) fail(Msg::NestingTooDeep, pos);
}

// ---- names ----

Symbol* Compiler::lookup(const std::string& name) {
    // Innermost scope first, so a local name hides an outer one and the script's own names hide
    // the engine's. The comparison is exact, so name must have the letter case it was declared
    // with.
    for (std::size_t k = scopes_.size(); k-- > 0;)
        for (Symbol* s : scopes_[k].syms)
            if (s->name == name) return s;
    auto it = eng_.names.find(name);
    return it == eng_.names.end() ? nullptr : it->second;
}

// Only the innermost scope is searched for a duplicate, so a routine may reuse a global or an
// engine name. The symbol lives in the arena and the scope holds a bare pointer, so it outlives
// its scope. Type and slot are not set here.
Symbol* Compiler::declare(const std::string& name, SymKind kind, std::uint32_t pos) {
    for (Symbol* s : scopes_.back().syms)
        if (s->name == name) fail(Msg::Redeclared, pos, name);
    Symbol* s = prog_.arena.make<Symbol>();
    s->kind = kind;
    s->name = name;
    s->level = level();
    scopes_.back().syms.push_back(s);
    return s;
}

// Inside a routine the slot is counted in that routine, otherwise among the globals. Numbers are
// not handed back here, so two variables of one routine never share a slot.
int Compiler::newSlot() { return cur_ ? cur_->nslots++ : prog_.nglobals++; }

Type* Compiler::newType(TK k, std::string name) {
    Type* t = prog_.arena.make<Type>();
    t->k = k;
    t->name = std::move(name);
    return t;
}

// Text for messages. An unnamed array is described through its element type, so array[1..3] over
// an unnamed dynamic array of T reads "array[1..3] of array of T".
std::string Compiler::typeName(const Type* t) {
    if (!t->name.empty()) return t->name;
    if (t->k == TK::DynArray) return "array of " + typeName(t->elem);
    if (t->k == TK::Array) return "array[" + intToStr(t->lo) + ".." + intToStr(t->hi) + "] of " + typeName(t->elem);
    if (t->k == TK::Record) return "record";
    if (t->k == TK::Func) return t->proto->name;
    return "?";
}

// Signatures write a type as one letter. Setting bit 0x20 makes both cases equal, 'I' (73)
// becoming 'i' (105), because the case tells how an argument is passed and not its type. A letter
// without a type of its own, such as 'x', gives the none type.
Type* Compiler::letterType(char c) const {
    switch (c | 0x20) {
    case 'i': return stdType(kStd.integer);
    case 'f': return stdType(kStd.floating);
    case 's': return stdType(kStd.string);
    case 'b': return stdType(kStd.boolean);
    case 'd': return stdType(kStd.date);
    case 'v': return stdType(kStd.variant);
    case 'a': return stdType(kStd.argList);
    case 'y': return stdType(kStd.stringArray);
    default: return stdType(kStd.none);
    }
}

// ---- nodes ----

Expr* Compiler::varNode(Symbol* s, std::uint32_t pos) {
    VarBase* v;
    // The number of routine levels between use and declaration: a variable of level 1 used at
    // level 3 is 2 hops out, one of the current routine 0. Level 0 is tested first, since globals
    // are reached without hops from any depth.
    int hops = level() - s->level;
    if (s->level == 0)
        v = make<VarNode<Access::Global>>(pos);
    else if (hops == 0)
        v = s->byRef ? static_cast<VarBase*>(make<VarNode<Access::LocalRef>>(pos)) : make<VarNode<Access::Local>>(pos);
    else
        v = s->byRef ? static_cast<VarBase*>(make<VarNode<Access::OuterRef>>(pos)) : make<VarNode<Access::Outer>>(pos);
    // Repeats the choice made above as data, so that withK, slotAdd and assign can ask how the
    // variable is reached without testing for each node class.
    v->access = s->level == 0 ? Access::Global
                : hops == 0   ? (s->byRef ? Access::LocalRef : Access::Local)
                              : (s->byRef ? Access::OuterRef : Access::Outer);
    v->slot = s->slot;
    v->hops = hops;
    v->readOnly = s->readOnly;
    v->type = s->type;
    return v;
}

Expr* Compiler::constNode(Type* t, Value v, std::uint32_t pos) {
    auto* c = make<ConstNode>(pos);
    c->type = t;
    c->v = std::move(v);
    return c;
}

// Evaluates operators on constants once, here.
Expr* Compiler::fold(Expr* e) {
    // The constant takes over the type and position of e, so later checks and messages see no
    // difference. Callers make sure beforehand that the operands are constant.
    try {
        Value v = e->eval(foldCtx_);
        return constNode(e->type, std::move(v), e->pos);
    } catch (ScriptError&) {
        return e;  // e.g. 1 div 0: report it when it runs
    }
}

// Decides which values may go into which type and changes nothing; coerce does the conversion. The
// relation is not symmetric: Integer goes into Float but not back, and an enum goes into a Variant
// but does not come out as an enum.
bool Compiler::assignable(Type* from, Type* to) const {
    if (from == to) return true;
    TK f = from->k, t = to->k;
    if (t == TK::Variant)
        return f != TK::Array && f != TK::DynArray && f != TK::Record && f != TK::Exception && f != TK::Void &&
               f != TK::ArgList && f != TK::Func;
    if (f == TK::Variant) return t == TK::Int || t == TK::Float || t == TK::Str || t == TK::Bool || t == TK::Date;
    if (f == t) {
        switch (f) {
        case TK::Int:
        case TK::Float:
        case TK::Str:
        case TK::Bool:
        case TK::Date:
        case TK::Exception: return true;
        // The elements must be of one kind as well as assignable, because the array is handed over
        // as it is: an array of Integer is refused for an array of Float, although a single
        // Integer would be converted.
        case TK::DynArray: return assignable(from->elem, to->elem) && from->elem->k == to->elem->k;
        case TK::Array:
            return from->lo == to->lo && from->hi == to->hi && assignable(from->elem, to->elem) &&
                   from->elem->k == to->elem->k;
        case TK::Func: return sameType(from, to);
        default: return false;
        }
    }
    if (t == TK::Float || t == TK::Date) return f == TK::Int || f == TK::Float || f == TK::Date;
    return false;
}

// Returns an expression that can stand where type to is wanted, or fails at pos. The order of the
// steps matters: a literal is retyped item by item before assignable is asked, since that would
// refuse [1, 2] for an array of Float, and the later branches rely on assignable having passed.
// The result may be a new node, so callers must go on with the returned pointer.
Expr* Compiler::coerce(Expr* e, Type* to, std::uint32_t pos) {
    Type* from = e->type;
    if (from == to) return e;
    // An array literal takes the element type and length of its target.
    if (auto* lit = nodeAs<ArrayLitNode>(e);
        lit && from->k == TK::DynArray && (to->k == TK::Array || to->k == TK::DynArray)) {
        // A static array must be filled exactly: three items for array[1..3], no fewer and no
        // more.
        if (to->k == TK::Array && lit->n != to->count())
            fail(Msg::IncompatibleAssign, pos, typeName(from), typeName(to));
        for (int k = 0; k < lit->n; ++k) lit->items[k] = coerce(lit->items[k], to->elem, lit->items[k]->pos);
        lit->type = to;
        return lit;
    }
    if (!assignable(from, to)) fail(Msg::IncompatibleAssign, pos, typeName(from), typeName(to));
    if (to->k == TK::Variant) {
        if (from->k == TK::Variant) return e;
        auto* n = node<ToVariantNode>(e->pos, {e});
        n->a = e;
        n->type = to;
        // The kind of the held value is fixed from the static type. An enum is held as an Integer
        // and loses its declaration; what passed assignable and is not listed is held as text.
        switch (from->k) {
        case TK::Int:
        case TK::Enum: n->vk = VarKind::Int; break;
        case TK::Float: n->vk = VarKind::Float; break;
        case TK::Date: n->vk = VarKind::Date; break;
        case TK::Bool: n->vk = VarKind::Bool; break;
        default: n->vk = VarKind::Str; break;
        }
        return e->isConst() ? fold(n) : n;
    }
    // What a Variant holds is in general known only at run time, so the conversion becomes a node;
    // it is not folded here, even over a constant.
    if (from->k == TK::Variant) {
        auto* n = node<FromVariantNode>(e->pos, {e});
        n->a = e;
        n->type = to;
        return n;
    }
    if (from->k == TK::Int && to->isFloat()) {
        // The constant is converted at once, so the 2 in x + 2 with a Float x costs no conversion
        // when the script runs.
        if (e->isConst()) return constNode(to, Value::ofFloat(static_cast<ConstNode*>(e)->v.i), e->pos);
        auto* n = node<IntToFloat>(e->pos, {e});
        n->a = e;
        n->type = to;
        return n;
    }
    // e->type still names the old type here, so a caller that needs the target's type must take it
    // from to.
    return e;  // same representation (Float and TDateTime, equal arrays)
}

// A Variant is converted to Boolean when the script runs. Other types are refused outright, so an
// Integer is not accepted as a condition.
Expr* Compiler::requireBool(Expr* e) {
    if (e->type->k == TK::Variant) return coerce(e, stdType(kStd.boolean), e->pos);
    if (e->type->k != TK::Bool) fail(Msg::BooleanExpected, e->pos);
    return e;
}

Expr* Compiler::requireVar(Expr* e) {
    if (!e->isLvalue()) fail(Msg::VarArgNeeded, e->pos);
    return e;
}

namespace {
// The operator is a template argument, so each operator gets a node class of its own. shape is not
// applied here; binary does that once for whichever node it ends up with.
template <template <Op> class N, Op O>
Expr* bin(Arena& a, Expr* x, Expr* y, Type* t, std::uint32_t pos) {
    auto* n = a.make<N<O>>();
    n->a = x;
    n->b = y;
    n->type = t;
    n->pos = pos;
    return n;
}

template <template <Op> class N>
Expr* cmp(Arena& a, Tok op, Expr* x, Expr* y, Type* t, std::uint32_t pos) {
    // The default stands for Ge, so op must already be known to be a relation; binary checks that
    // with isRel.
    switch (op) {
    case Tok::Eq: return bin<N, Op::Eq>(a, x, y, t, pos);
    case Tok::Ne: return bin<N, Op::Ne>(a, x, y, t, pos);
    case Tok::Lt: return bin<N, Op::Lt>(a, x, y, t, pos);
    case Tok::Le: return bin<N, Op::Le>(a, x, y, t, pos);
    case Tok::Gt: return bin<N, Op::Gt>(a, x, y, t, pos);
    default: return bin<N, Op::Ge>(a, x, y, t, pos);
    }
}

// x op k, reading x straight from its slot when it is a plain variable of
// the frame or a global.
template <template <Op, Value* Ctx::*> class S, template <Op> class N, Op O, class K>
Expr* withK(Arena& a, Expr* x, K k, Type* t, std::uint32_t pos) {
    auto* v = nodeAs<VarBase>(x);
    auto slotted = [&]<Value * Ctx::*Base>() -> Expr* {
        auto* n = a.make<S<O, Base>>();
        n->slot = v->slot;
        n->k = k;
        return n;
    };
    Expr* r;
    // Only these two kinds are reached by a base and a slot number. A by-reference parameter or a
    // variable of an outer routine goes through the general node, which keeps x as an operand.
    if (v && v->access == Access::Local) {
        r = slotted.template operator()<&Ctx::fp>();
    } else if (v && v->access == Access::Global) {
        r = slotted.template operator()<&Ctx::globals>();
    } else {
        auto* n = a.make<N<O>>();
        n->a = x;
        n->k = k;
        r = n;
    }
    r->type = t;
    r->pos = pos;
    return r;
}

template <Op O>
Expr* cmpK(Arena& a, Expr* x, std::int32_t k, Type* t, std::uint32_t pos) {
    return withK<SlotCmpK, IntCmpK, O>(a, x, k, t, pos);
}

template <Op O>
Expr* binK(Arena& a, Expr* x, std::int32_t k, Type* t, std::uint32_t pos) {
    // The constant is kept as unsigned 32 bits, -1 as 4294967295, so that slotAdd can negate it
    // later without signed overflow.
    return withK<SlotBinK, IntBinK, O>(a, x, static_cast<std::uint32_t>(k), t, pos);
}

bool isRel(Tok op) {
    return op == Tok::Eq || op == Tok::Ne || op == Tok::Lt || op == Tok::Le || op == Tok::Gt || op == Tok::Ge;
}
}  // namespace

// Refuses type names, brings a Variant to the type of the other side, then picks a node by the
// operator and the kinds of both operands. With a Variant v, v + 1 converts v to Integer and v +
// 1.5 converts it to Float. r stays null for a pairing no branch handles, and that is the single
// sign of incompatible operands. ka, kb and the flags describe the operands before toF, so the
// result type can still tell a TDateTime from a Float.
Expr* Compiler::binary(Tok op, Expr* a, Expr* b, std::uint32_t pos) {
    if (isTypeRef(a)) fail(Msg::TypeAsValue, a->pos, typeName(a->type));
    if (isTypeRef(b)) fail(Msg::TypeAsValue, b->pos, typeName(b->type));
    Arena& ar = prog_.arena;
    Type* ta = a->type;
    Type* tb = b->type;
    // A Variant takes the type of the other side.
    if (ta->k == TK::Variant && tb->k != TK::Variant && assignable(ta, tb))
        a = coerce(a, tb, pos), ta = tb;
    else if (tb->k == TK::Variant && ta->k != TK::Variant && assignable(tb, ta))
        b = coerce(b, ta, pos), tb = ta;
    Type* boolT = stdType(kStd.boolean);
    Type* intT = stdType(kStd.integer);
    Type* fltT = stdType(kStd.floating);
    Expr* r = nullptr;
    TK ka = ta->k, kb = tb->k;
    bool ints = ka == TK::Int && kb == TK::Int;
    bool nums = ta->isNumeric() && tb->isNumeric();
    // Only Integer operands change here; Float and TDateTime share a representation and come back
    // from coerce as they are.
    auto toF = [&]() {
        a = coerce(a, fltT, pos);
        b = coerce(b, fltT, pos);
    };
    if (isRel(op)) {
        // Enums are compared by their ordinal, so both sides must be of the same declaration;
        // otherwise values of unrelated enums could be equal.
        if (ints || (ka == TK::Enum && ta == tb)) {
            // Only a constant on the right gets the short form: x < 5 does, 5 < x does not. Two
            // constants take the general node, which is folded at the end.
            if (b->isConst() && !a->isConst()) {
                std::int32_t k = static_cast<ConstNode*>(b)->v.i;
                switch (op) {
                case Tok::Eq: r = cmpK<Op::Eq>(ar, a, k, boolT, pos); break;
                case Tok::Ne: r = cmpK<Op::Ne>(ar, a, k, boolT, pos); break;
                case Tok::Lt: r = cmpK<Op::Lt>(ar, a, k, boolT, pos); break;
                case Tok::Le: r = cmpK<Op::Le>(ar, a, k, boolT, pos); break;
                case Tok::Gt: r = cmpK<Op::Gt>(ar, a, k, boolT, pos); break;
                default: r = cmpK<Op::Ge>(ar, a, k, boolT, pos); break;
                }
            } else {
                r = cmp<IntCmp>(ar, op, a, b, boolT, pos);
            }
        } else if (nums) {
            toF();
            r = cmp<FloatCmp>(ar, op, a, b, boolT, pos);
        } else if (ka == TK::Str && kb == TK::Str) {
            r = cmp<StrCmp>(ar, op, a, b, boolT, pos);
        } else if (ka == TK::Bool && kb == TK::Bool) {
            r = cmp<BoolCmp>(ar, op, a, b, boolT, pos);
        }
    } else {
        switch (op) {
        case Tok::Plus:
        case Tok::Minus:
        case Tok::Star:
            if (ints) {
                // Multiplication has no short form here. The nodes made for x + k and x - k are
                // the ones slotAdd looks for when the result goes back into x.
                if (b->isConst() && !a->isConst() && op != Tok::Star) {
                    std::int32_t k = static_cast<ConstNode*>(b)->v.i;
                    r = op == Tok::Plus ? binK<Op::Add>(ar, a, k, intT, pos) : binK<Op::Sub>(ar, a, k, intT, pos);
                } else {
                    r = op == Tok::Plus    ? bin<IntBin, Op::Add>(ar, a, b, intT, pos)
                        : op == Tok::Minus ? bin<IntBin, Op::Sub>(ar, a, b, intT, pos)
                                           : bin<IntBin, Op::Mul>(ar, a, b, intT, pos);
                }
            } else if (nums) {
                // TDateTime plus or minus a number stays a TDateTime.
                Type* rt = (ka == TK::Date) != (kb == TK::Date) && op != Tok::Star ? stdType(kStd.date) : fltT;
                if (op == Tok::Minus && ka == TK::Date && kb == TK::Date) rt = fltT;
                toF();
                r = op == Tok::Plus    ? bin<FloatBin, Op::Add>(ar, a, b, rt, pos)
                    : op == Tok::Minus ? bin<FloatBin, Op::Sub>(ar, a, b, rt, pos)
                                       : bin<FloatBin, Op::Mul>(ar, a, b, rt, pos);
            } else if (op == Tok::Plus && ka == TK::Str && kb == TK::Str) {
                auto* n = make<ConcatNode>(pos);
                n->a = a;
                n->b = b;
                n->type = ta;
                r = n;
            } else if (op == Tok::Plus && (ka == TK::Array || ka == TK::DynArray) &&
                       (kb == TK::Array || kb == TK::DynArray)) {
                // Elements of the left side's type, unless it is an untyped or
                // Integer literal beside Float elements.
                Type* elem = ta->elem;
                bool litA = nodeAs<ArrayLitNode>(a) != nullptr;
                if (litA && (elem->k == TK::Void || (elem->k == TK::Int && tb->elem->isFloat()))) elem = tb->elem;
                // With [] + [] neither side offers an element type, so there is nothing to build
                // the result from.
                if (elem->k == TK::Void) fail(Msg::IncompatibleOperands, pos);
                auto* n = make<ArrConcatNode>(pos);
                // a and b are replaced too, not only the node's fields, so that shape and the
                // constant test at the end see the converted operands.
                n->a = a = arrayOperand(a, elem);
                n->b = b = arrayOperand(b, elem);
                // A static array's length is part of its type, array[2..5] having 4 elements, so
                // it is noted here. For a dynamic array the count keeps its default.
                if (a->type->k == TK::Array) n->countA = static_cast<std::int32_t>(a->type->count());
                if (b->type->k == TK::Array) n->countB = static_cast<std::int32_t>(b->type->count());
                // The result is a dynamic array in any case. The type of a dynamic operand is
                // reused, the left one first; two static arrays, such as array[1..2] and
                // array[1..3], need a new unnamed type.
                Type* rt = a->type->k == TK::DynArray ? a->type : b->type->k == TK::DynArray ? b->type : nullptr;
                if (!rt) {
                    rt = newType(TK::DynArray, "");
                    rt->elem = elem;
                }
                n->type = rt;
                r = n;
            }
            break;
        case Tok::Slash:
            if (nums) {
                toF();
                r = bin<FloatBin, Op::FDiv>(ar, a, b, fltT, pos);
            }
            break;
        case Tok::Div:
        case Tok::Mod:
            if (!ints) {
                if (op == Tok::Mod && nums) {  // the remainder of a division of reals
                    toF();
                    r = bin<FloatBin, Op::Mod>(ar, a, b, fltT, pos);
                }
                break;
            }
            // With 0 and -1 kept out, the fixed-divisor node can meet neither a division by zero
            // nor -2147483648 div -1, whose result does not fit 32 bits. Those two divisors go to
            // the general node.
            if (b->isConst() && !a->isConst() && static_cast<ConstNode*>(b)->v.i != 0 &&
                static_cast<ConstNode*>(b)->v.i != -1) {
                std::int32_t k = static_cast<ConstNode*>(b)->v.i;
                if (op == Tok::Div) {
                    auto* n = make<IntDivK<Op::Div>>(pos);
                    n->a = a, n->k = k, r = n;
                } else {
                    auto* n = make<IntDivK<Op::Mod>>(pos);
                    n->a = a, n->k = k, r = n;
                }
                r->type = intT;
            } else {
                r = op == Tok::Div ? bin<IntBin, Op::Div>(ar, a, b, intT, pos)
                                   : bin<IntBin, Op::Mod>(ar, a, b, intT, pos);
            }
            break;
        case Tok::Shl:
            if (ints) r = bin<IntBin, Op::Shl>(ar, a, b, intT, pos);
            break;
        case Tok::Shr:
            if (ints) r = bin<IntBin, Op::Shr>(ar, a, b, intT, pos);
            break;
        case Tok::And:
        case Tok::Or:
        case Tok::Xor:
            // On two Integers these work on the bits, on two Booleans on the truth values. A mix
            // of the two kinds matches neither branch and is refused below.
            if (ints) {
                r = op == Tok::And  ? bin<IntBin, Op::And>(ar, a, b, intT, pos)
                    : op == Tok::Or ? bin<IntBin, Op::Or>(ar, a, b, intT, pos)
                                    : bin<IntBin, Op::Xor>(ar, a, b, intT, pos);
            } else if (ka == TK::Bool && kb == TK::Bool) {
                if (op == Tok::And) {
                    auto* n = make<AndNode>(pos);
                    n->a = a, n->b = b, r = n;
                } else if (op == Tok::Or) {
                    auto* n = make<OrNode>(pos);
                    n->a = a, n->b = b, r = n;
                } else {
                    auto* n = make<XorNode>(pos);
                    n->a = a, n->b = b, r = n;
                }
                r->type = boolT;
            }
            break;
        default: break;
        }
    }
    if (!r) fail(Msg::IncompatibleOperands, pos);
    // Both operands are passed even where the node itself kept only a slot and a constant.
    shape(r, {a, b}, pos);
    if (a->isConst() && b->isConst()) return fold(r);
    return r;
}

// Brings one side of an array sum to the chosen element type. A literal can be converted item by
// item, so [1, 2] beside an array of Float becomes Float; any other array must already have
// elements of that kind, because nothing converts a finished array.
Expr* Compiler::arrayOperand(Expr* e, Type* elem) {
    if (nodeAs<ArrayLitNode>(e) && e->type->k == TK::DynArray && e->type->elem != elem) {
        Type* t = newType(TK::DynArray, "");
        t->elem = elem;
        return coerce(e, t, e->pos);
    }
    Type* have = e->type->elem;
    if (have != elem && !(have->k == elem->k && assignable(have, elem)))
        fail(Msg::IncompatibleAssign, e->pos, typeName(e->type), "array of " + typeName(elem));
    return e;
}

// Both branches must end up with one type, since the type of the expression is fixed before anyone
// knows which branch runs. The type of a is taken unless b's is the wider one or a is a literal
// that can adapt.
Expr* Compiler::ifExpr(Expr* cond, Expr* a, Expr* b, std::uint32_t pos) {
    if (isTypeRef(a)) fail(Msg::TypeAsValue, a->pos, typeName(a->type));
    if (isTypeRef(b)) fail(Msg::TypeAsValue, b->pos, typeName(b->type));
    Type* ta = a->type;
    Type* tb = b->type;
    if (ta->k == TK::Void || ta->k == TK::ArgList) fail(Msg::IncompatibleOperands, a->pos);
    Type* rt = ta;
    // Integer beside Float gives Float. In the opposite order rt is Float already, and b is
    // converted below.
    if (ta->k == TK::Int && tb->isFloat())
        rt = tb;
    else if (nodeAs<ArrayLitNode>(a) &&
             (!nodeAs<ArrayLitNode>(b) || (ta->elem->k == TK::Int && tb->elem->isFloat())))
        rt = tb;  // a literal takes the other side's array type
    a = coerce(a, rt, a->pos);
    b = coerce(b, rt, b->pos);
    // The unused branch is dropped only after both were checked, so a type error in it is still
    // reported. cond must be Boolean by now, because v.b is read without a test.
    if (cond->isConst()) return static_cast<ConstNode*>(cond)->v.b ? a : b;
    auto* n = node<IfExprNode>(pos, {cond, a, b});
    n->cond = cond;
    n->a = a;
    n->b = b;
    n->type = rt;
    return n;
}

// Like binary, leaves r null when the operator does not fit the operand. On an Integer, not works
// on the number through a node of its own; on a Boolean or a Variant it is logical.
Expr* Compiler::unary(Tok op, Expr* a, std::uint32_t pos) {
    Expr* r = nullptr;
    TK k = a->type->k;
    if (op == Tok::Not) {
        if (k == TK::Bool || k == TK::Variant) {
            auto* n = make<NotNode>(pos);
            n->a = requireBool(a);
            r = n;
        } else if (k == TK::Int) {
            auto* n = make<IntNot>(pos);
            n->a = a;
            r = n;
        }
    } else if (op == Tok::Minus) {
        if (k == TK::Int) {
            auto* n = make<IntNeg>(pos);
            n->a = a;
            r = n;
        } else if (a->type->isFloat()) {
            auto* n = make<FloatNeg>(pos);
            n->a = a;
            r = n;
        }
    } else if (a->type->isNumeric()) {
        return a;  // unary plus
    }
    if (!r) fail(Msg::IncompatibleOperands, pos);
    // Only not accepts a Variant among the nodes built above, and requireBool has made that
    // operand Boolean; in the other cases the operand's type carries over.
    r->type = k == TK::Variant ? stdType(kStd.boolean) : a->type;
    shape(r, {a}, pos);
    if (a->isConst()) return fold(r);
    return r;
}

// Base selects the frame or the globals at compile time, and kind the way the value is stored.
// Enums share the Integer form and TDateTime the Float form; strings and all kinds not named here
// use the Str form.
template <Value* Ctx::*Base>
Stmt* Compiler::slotAssign(TK kind, int slot, Expr* rhs, std::uint32_t pos) {
    const auto build = [&]<TK K>() -> Stmt* {
        auto* n = make<AssignSlot<K, Base>>(pos);
        n->slot = slot;
        n->rhs = rhs;
        return n;
    };
    switch (kind) {
    case TK::Int:
    case TK::Enum: return build.template operator()<TK::Int>();
    case TK::Float:
    case TK::Date: return build.template operator()<TK::Float>();
    case TK::Bool: return build.template operator()<TK::Bool>();
    default: return build.template operator()<TK::Str>();
    }
}

// x := x + e or x := x - e on an Integer slot; null for any other shape.
Stmt* Compiler::slotAdd(VarBase* lv, Expr* rhs, std::uint32_t pos) {
    // hops needs no test, because assign calls this only for variables of the current frame and
    // globals.
    auto same = [&](Expr* e) {
        auto* v = nodeAs<VarBase>(e);
        return v && v->access == lv->access && v->slot == lv->slot;
    };
    Expr* add = nullptr;
    bool sub = false;
    // In x + e and x - e the variable already stands first. For e + x the operands change places,
    // so an e with a call is refused: the call could change x. e - x is no candidate, since it is
    // not a change of x by e.
    if (auto* b = nodeAs<IntBin<Op::Add>>(rhs); b && same(b->a))
        add = b->b;
    else if (auto* b = nodeAs<IntBin<Op::Sub>>(rhs); b && same(b->a))
        add = b->b, sub = true;
    else if (auto* b = nodeAs<IntBin<Op::Add>>(rhs); b && same(b->b) && !b->a->hasCall)
        add = b->a;
    if (!add) {
        // x + k and x - k arrive as slot nodes already.
        std::uint32_t k = 0;
        bool hit = false;
        // Tries one exact node class. The base is part of that class and must agree with how the
        // target is reached, or a global with the same slot number as a local would be taken for
        // it.
        auto take = [&]<Op O, Value * Ctx::*Base>(Expr* e) {
            if (auto* n = nodeAs<SlotBinK<O, Base>>(e);
                n && n->slot == lv->slot && (lv->access == Access::Local) == (Base == &Ctx::fp)) {
                // A subtraction turns into adding the negated constant: for x - 3 this is 0u - 3,
                // or 4294967293, which the cast below reads as -3. That is why sub stays false on
                // this path.
                k = O == Op::Add ? n->k : 0u - n->k;
                hit = true;
            }
        };
        take.template operator()<Op::Add, &Ctx::fp>(rhs);
        take.template operator()<Op::Sub, &Ctx::fp>(rhs);
        take.template operator()<Op::Add, &Ctx::globals>(rhs);
        take.template operator()<Op::Sub, &Ctx::globals>(rhs);
        if (!hit) return nullptr;
        add = constNode(stdType(kStd.integer), Value::ofInt(static_cast<std::int32_t>(k)), rhs->pos);
    }
    const auto build = [&]<Value * Ctx::*Base>() -> Stmt* {
        if (sub) {
            auto* n = make<SlotAddStmt<Op::Sub, Base>>(pos);
            n->slot = lv->slot;
            n->rhs = add;
            return n;
        }
        auto* n = make<SlotAddStmt<Op::Add, Base>>(pos);
        n->slot = lv->slot;
        n->rhs = add;
        return n;
    };
    return lv->access == Access::Local ? build.template operator()<&Ctx::fp>()
                                       : build.template operator()<&Ctx::globals>();
}

// Goes from the most special form to the most general: a character of a string, growing a string,
// adding to an Integer slot, copying a slot, storing into a slot, and last storing through any
// other variable expression. rhs is converted before these shapes are compared, so the tests see
// the node that would really run.
Stmt* Compiler::assign(Expr* lhs, Expr* rhs, std::uint32_t pos) {
    // Tested before the check of lhs itself, because a character is written by changing the whole
    // string. So it is the string, not the indexed expression, that has to be a variable.
    if (auto* si = nodeAs<StrIndexNode>(lhs)) {
        if (!si->base->isLvalue()) fail(Msg::NotAVariable, si->base->pos, "expression");
        auto* s = make<StrCharAssign>(pos);
        s->lhs = si->base;
        s->index = si->index;
        s->rhs = coerce(rhs, stdType(kStd.string), rhs->pos);
        return s;
    }
    if (!lhs->isLvalue()) fail(Msg::NotAVariable, lhs->pos, "expression");
    Type* lt = lhs->type;
    rhs = coerce(rhs, lt, rhs->pos);
    // s := s + x grows s in place instead of copying it each time.
    if (lt->k == TK::Str) {
        if (auto* cat = nodeAs<ConcatNode>(rhs)) {
            auto* lv = nodeAs<VarBase>(lhs);
            auto* rv = nodeAs<VarBase>(cat->a);
            // Slot, hops and access together identify the variable; the slot alone would confuse
            // variables of different frames. A call in the appended part could change s before the
            // append, so that case keeps the ordinary form. So does s := (s + a) + b, whose left
            // operand is a sum and not a variable.
            if (lv && rv && lv->slot == rv->slot && lv->hops == rv->hops && lv->access == rv->access &&
                !cat->b->hasCall) {
                auto* s = make<AppendStmt>(pos);
                s->lhs = lhs;
                s->rhs = cat->b;
                return s;
            }
        }
    }
    auto* lv = nodeAs<VarBase>(lhs);
    if (lv && (lv->access == Access::Local || lv->access == Access::Global) && lt->k == TK::Int) {
        if (Stmt* st = slotAdd(lv, rhs, pos)) return st;
        // Both variables must be reached in the same way, as CopySlot has one base for source and
        // target. Copying a global into a local takes the slot assignment below.
        if (auto* rv = nodeAs<VarBase>(rhs); rv && rv->access == lv->access && rv->type->k == TK::Int) {
            const auto copy = [&]<Value * Ctx::*Base>() -> Stmt* {
                auto* n = make<CopySlot<Base>>(pos);
                n->slot = lv->slot;
                n->from = rv->slot;
                return n;
            };
            return lv->access == Access::Local ? copy.template operator()<&Ctx::fp>()
                                               : copy.template operator()<&Ctx::globals>();
        }
    }
    if (lv && lv->access == Access::Local) return slotAssign<&Ctx::fp>(lt->k, lv->slot, rhs, pos);
    if (lv && lv->access == Access::Global) return slotAssign<&Ctx::globals>(lt->k, lv->slot, rhs, pos);
    // What is left are by-reference parameters, variables of outer routines and targets that are
    // no plain variable, so the node keeps lhs as an expression.
    switch (lt->k) {
    case TK::Int:
    case TK::Enum: {
        auto* n = make<Assign<TK::Int>>(pos);
        n->lhs = lhs, n->rhs = rhs;
        return n;
    }
    case TK::Float:
    case TK::Date: {
        auto* n = make<Assign<TK::Float>>(pos);
        n->lhs = lhs, n->rhs = rhs;
        return n;
    }
    case TK::Bool: {
        auto* n = make<Assign<TK::Bool>>(pos);
        n->lhs = lhs, n->rhs = rhs;
        return n;
    }
    default: {
        auto* n = make<Assign<TK::Str>>(pos);
        n->lhs = lhs, n->rhs = rhs;
        return n;
    }
    }
}

// ---- calls ----

// Checks and converts the arguments of a call of f; the kinds tell the call
// how to pass each.
ArgKind* Compiler::bindArgs(const Func* f, std::vector<Expr*>& args, std::uint32_t endPos) {
    std::size_t np = f->params.size();
    // The error points at the first surplus argument: with two parameters and four arguments, at
    // the third.
    if (args.size() > np) fail(Msg::TooManyArgs, args[np]->pos);
    for (std::size_t k = args.size(); k < np; ++k) {
        if (!f->params[k].def) fail(Msg::MoreArgsExpected, endPos);
        // The parameter's own default node is added, not a copy, so calls that leave the argument
        // out share it. From here on args has exactly np entries.
        args.push_back(f->params[k].def);
    }
    for (std::size_t k = 0; k < np; ++k) {
        const Param& p = f->params[k];
        if (p.byRef) {
            requireVar(args[k]);
            // A reference is never converted, because the routine writes straight into the
            // caller's variable: an Integer variable is refused for a Float parameter, though its
            // value alone would be accepted.
            if (args[k]->type != p.type && !(args[k]->type->k == p.type->k && assignable(args[k]->type, p.type)))
                fail(Msg::IncompatibleAssign, args[k]->pos, typeName(args[k]->type), typeName(p.type));
        } else {
            args[k] = coerce(args[k], p.type, args[k]->pos);
        }
    }
    ArgKind* kinds = prog_.arena.array<ArgKind>(np);
    for (std::size_t k = 0; k < np; ++k) {
        TK tk = f->params[k].type->k;
        kinds[k] = f->params[k].byRef                  ? ArgKind::Ref
                   : tk == TK::Int || tk == TK::Enum   ? ArgKind::Int
                   : tk == TK::Float || tk == TK::Date ? ArgKind::Float
                   : tk == TK::Bool                    ? ArgKind::Bool
                                                       : ArgKind::Other;
    }
    return kinds;
}

Expr* Compiler::callUser(Func* f, std::vector<Expr*>& args, std::uint32_t pos, std::uint32_t endPos) {
    ArgKind* kinds = bindArgs(f, args, endPos);
    auto* n = make<UserCall>(pos);
    shape(n, args, endPos, true);
    n->f = f;
    n->args = list(args);
    n->kinds = kinds;
    n->nargs = static_cast<int>(args.size());
    // A nested routine needs the frame of the routine around it. At level 2, called from its
    // parent at level 1, that is 1 - 1 = 0 hops; calling itself at level 2, it is 2 - 1 = 1. A
    // top-level routine has no parent frame and gets 0.
    n->hopsToParent = f->level > 1 ? level() - (f->level - 1) : 0;
    n->type = f->result ? f->result : stdType(kStd.none);
    return n;
}

// A routine named in a call: the overload that takes the arguments (as they
// are, else with conversions), with the record for a method.
Expr* Compiler::callRoutine(Symbol* s, std::vector<Expr*>& args, std::uint32_t pos, std::uint32_t endPos) {
    // The record goes in front before an overload is chosen, so the parameters of a method are
    // matched with it as the first one.
    if (s->self) args.insert(args.begin(), varNode(s->self, pos));
    Func* pick = s->func;
    if (s->overloads.size() > 1) {
        pick = nullptr;
        // The first pass wants equal types, counting Float and TDateTime as one, the second allows
        // conversions. An exact overload therefore wins even if it was declared after one that
        // would need a conversion; within a pass the earlier one wins.
        for (int pass = 0; pass < 2 && !pick; ++pass) {
            for (Func* f : s->overloads) {
                std::size_t np = f->params.size();
                bool ok = args.size() <= np;
                for (std::size_t k = 0; ok && k < np; ++k) {
                    const Param& p = f->params[k];
                    if (k >= args.size()) {
                        // An argument that was left out fits only a parameter with a default;
                        // bindArgs adds the default later.
                        ok = p.def != nullptr;
                        continue;
                    }
                    Type* have = args[k]->type;
                    if (p.byRef)
                        ok = args[k]->isLvalue() &&
                             (have == p.type || (have->k == p.type->k && assignable(have, p.type)));
                    else if (pass == 0)
                        ok = sameType(have, p.type) || (have->isFloat() && p.type->isFloat());
                    else
                        ok = assignable(have, p.type);
                }
                // The arguments are still unconverted here, so trying an overload leaves no trace;
                // callUser converts them for the chosen one.
                if (ok) {
                    pick = f;
                    break;
                }
            }
        }
        if (!pick) fail(Msg::NoOverload, pos, s->func->name);
    }
    return callUser(pick, args, pos, endPos);
}

Expr* Compiler::callValue(Expr* callee, std::vector<Expr*>& args, std::uint32_t pos, std::uint32_t endPos) {
    const Func* proto = callee->type->proto;
    ArgKind* kinds = bindArgs(proto, args, endPos);
    auto* n = make<IndirectCall>(pos);
    std::vector<const Expr*> operands(args.begin(), args.end());
    // The routine value is itself an expression that has to be evaluated, so shape must see it
    // beside the arguments.
    operands.push_back(callee);
    shape(n, operands, endPos, true);
    n->callee = callee;
    n->proto = proto;
    n->args = list(args);
    n->kinds = kinds;
    n->nargs = static_cast<int>(args.size());
    n->type = proto->result ? proto->result : stdType(kStd.none);
    return n;
}

// A top-level routine as a value (@F, or F where a routine value is wanted).
Expr* Compiler::funcRef(Symbol* s, std::uint32_t pos) {
    Func* f = s->func;
    // The node holds the routine and nothing else. A nested routine would also need its parent's
    // frame, and an overloaded name does not say which routine is meant, so these are refused, as
    // is a routine with an owner.
    if (s->overloads.size() > 1 || f->level != 1 || f->owner) fail(Msg::NotCallable, pos, f->name);
    auto* n = make<FuncRefNode>(pos);
    n->f = f;
    Type* ft = newType(TK::Func, "");
    ft->proto = f;
    n->type = ft;
    return n;
}

// A host function is a one-row overload set: its arguments are checked and
// converted as a library call's are, with the same messages.
Expr* Compiler::callHost(const HostDecl* h, std::vector<Expr*>& args, std::uint32_t pos, std::uint32_t endPos) {
    bool byRef[Signature::kMaxParams] = {};
    pickRow(&h->row, 1, args, byRef, pos, endPos);
    auto* n = make<HostCall>(pos);
    shape(n, args, pos, true);
    n->h = h;
    n->args = list(args);
    n->nargs = static_cast<int>(args.size());
    n->type = h->row.sig.result ? letterType(h->row.sig.result) : stdType(kStd.none);
    return n;
}

Expr* Compiler::makeBuiltinCall(BuiltinFn fn, Type* result, std::vector<Expr*>& args, const bool* byRef,
                                std::uint32_t pos) {
    auto* n = make<BuiltinCall>(pos);
    shape(n, args, pos);
    n->fn = fn;
    n->args = list(args);
    n->nargs = static_cast<int>(args.size());
    n->byRef = prog_.arena.array<bool>(args.size());
    // Folding needs a pure function whose arguments are all constants passed by value. One
    // reference or one type name among them is enough to keep the call for run time.
    bool constant = lib::pure(fn);
    for (std::size_t k = 0; k < args.size(); ++k) {
        // byRef may be null, which means that all arguments are passed by value.
        n->byRef[k] = byRef && byRef[k];
        constant = constant && !n->byRef[k] && args[k]->isConst() && !isTypeRef(args[k]);
    }
    n->type = result;
    // Worked out now in a constant expression, and always without arguments
    // (Pi, MaxInt): such a call gives the same every time.
    if (constant && (folding_ || args.empty()) && result->k != TK::Void) return fold(n);
    return n;
}

// Searches the table from the front with an exact comparison and returns the first row of that
// name, or null if there is none.
const Builtin* Compiler::findBuiltin(const char* name) {
    for (int k = 0; k < kBuiltinCount; ++k)
        if (std::strcmp(kBuiltins[k].name, name) == 0) return &kBuiltins[k];
    return nullptr;
}

Expr* Compiler::callBuiltin(Symbol* s, std::vector<Expr*>& args, std::uint32_t pos, std::uint32_t endPos) {
    if (s->builtin->special != Special::None) {
        // A null result means the special handling does not apply to these arguments, and the
        // ordinary rows of the same name get their turn; pickRow skips the special ones.
        if (Expr* e = callSpecial(s->builtin->special, args, pos, endPos)) return e;
    }
    bool byRef[Signature::kMaxParams] = {};
    const Builtin* best = pickRow(s->builtin, s->nBuiltin, args, byRef, pos, endPos);
    Type* result = best->sig.result ? letterType(best->sig.result) : stdType(kStd.none);
    return makeBuiltinCall(best->fn, result, args, byRef, pos);
}

// Of rows of one name: the first whose parameters take the arguments as they
// are, else the first that takes them with conversions. Converts the value
// arguments and marks those passed by reference.
const Builtin* Compiler::pickRow(const Builtin* rows, int n, std::vector<Expr*>& args, bool* byRef, std::uint32_t pos,
                                 std::uint32_t endPos) {
    // A Variant argument first looks for a version that takes a Variant, so
    // the value it holds picks the arithmetic at run time.
    const Builtin* best = nullptr;
    // Remembers that some row fits the number of arguments, so that a failure can be blamed on the
    // count or on the types.
    bool countOk = false;
    bool variantArg = false;
    for (Expr* a : args) variantArg = variantArg || a->type->k == TK::Variant;
    // Pass 0 wants kinds that match already, counting Float and TDateTime as one; pass 2 takes
    // whatever assignable allows. Within a pass the first fitting row wins, so the order of the
    // table decides between equals.
    for (int pass = 0; pass < 3 && !best; ++pass) {
        // In pass 1 a Variant must meet a Variant parameter while the other arguments may convert.
        // Without a Variant argument it would test the same as pass 2.
        if (pass == 1 && !variantArg) continue;
        for (int o = 0; o < n && !best; ++o) {
            const Builtin& b = rows[o];
            if (b.special != Special::None) continue;
            if (args.size() < std::size_t(b.sig.required) || args.size() > std::size_t(b.sig.total)) continue;
            countOk = true;
            bool ok = true;
            for (std::size_t k = 0; k < args.size() && ok; ++k) {
                const char q = b.sig.params[k];
                Type* want = letterType(q);
                Type* have = args[k]->type;
                // Such a parameter takes the argument as it is; the conversion at the end leaves
                // it alone too.
                if (q == 'x') {
                } else if (q == 'y') {
                    ok = have->k == TK::DynArray && have->elem->k == TK::Str;
                } else if (Signature::byRef(q)) {
                    // As for routines, a reference needs a variable of the same kind, since
                    // nothing is converted on the way back. 'X' takes a variable of any type.
                    ok = args[k]->isLvalue() && (q == 'X' || have->k == want->k);
                } else if (pass == 0   ? !(have->k == want->k || (want->k == TK::Float && have->k == TK::Date) ||
                                         (want->k == TK::Date && have->k == TK::Float))
                           : pass == 1 ? (have->k == TK::Variant && want->k != TK::Variant) || !assignable(have, want)
                                       : !assignable(have, want)) {
                    ok = false;
                }
            }
            if (ok) best = &b;
        }
    }
    if (!best) {
        if (!countOk) {
            std::size_t most = 0;
            for (int o = 0; o < n; ++o)
                if (std::size_t(rows[o].sig.total) > most) most = std::size_t(rows[o].sig.total);
            // Points at the first argument beyond the longest row. Two arguments for rows that
            // take one or three are not beyond it, so they are reported as too few.
            if (args.size() > most) fail(Msg::TooManyArgs, args[most]->pos);
            fail(Msg::MoreArgsExpected, endPos);
        }
        // Report against the first overload that fits the count.
        for (int o = 0; o < n; ++o) {
            const Signature& sig = rows[o].sig;
            for (std::size_t k = 0; k < args.size() && k < std::size_t(sig.total); ++k) {
                const char q = sig.params[k];
                Type* want = letterType(q);
                if (Signature::byRef(q) && q != 'X') {
                    requireVar(args[k]);
                    if (args[k]->type->k != want->k)
                        fail(Msg::IncompatibleAssign, args[k]->pos, typeName(args[k]->type), typeName(want));
                } else if (q != 'x') {
                    coerce(args[k], want, args[k]->pos);
                }
            }
        }
        fail(Msg::IncompatibleOperands, pos);
    }
    // Conversion waits until the row is settled, so rows that were tried and rejected leave the
    // arguments as they were.
    for (std::size_t k = 0; k < args.size(); ++k) {
        const char q = best->sig.params[k];
        if (Signature::byRef(q))
            byRef[k] = true;
        else if (q != 'x')
            args[k] = coerce(args[k], letterType(q), args[k]->pos);
    }
    return best;
}

}  // namespace kelto::script
