// The syntax of the language. Every construct is checked and turned into
// nodes as soon as it is read (see checker.cpp for the typing rules).
#include <cstring>

#include "compiler.h"

namespace kelto::script {

namespace {
// Pairs with the count that enter raises: it is built right after enter and lowers the counter
// when the scope ends, so a function with many return statements needs no matching leave. If it
// were built before enter, a rejected nesting level would be subtracted without having been added.
struct Nest {
    int& n;
    ~Nest() { --n; }
};
// 1 << 24 is 16777216. parseType holds the elements of a fixed array declaration to this limit,
// across its dimensions together, and arrayLiteral holds the items of one literal to it.
constexpr std::int64_t kMaxElements = 1 << 24;

// End of input counts as an end whatever the caller passes, so a list that lacks its closing word
// stops here and the caller's own check for that word reports it.
bool isEnd(Tok k, Tok a, Tok b, Tok c) { return k == a || k == b || k == c || k == Tok::Eof; }

// Directives after a routine's header that change nothing here.
bool ignoredDirective(const std::string& word) {
    static const char* const kWords[] = {"inline",   "register",     "pascal",   "cdecl",  "stdcall",
                                         "safecall", "experimental", "platform", "static", "deprecated"};
    for (const char* w : kWords)
        if (word == w) return true;
    return false;
}

}  // namespace

// Reads optional program and uses headers, then declarations and statements in any mixture until
// the input ends. Initialisers of global variables land in the same list as the statements, so
// they run at the point where they were written. Missing routine bodies are looked for last,
// because a body may follow much later than its header.
void Compiler::compileProgram() {
    if (accept(Tok::Program)) {
        expectIdent();
        expect(Tok::Semi);
    }
    // The unit names are checked for syntax and then dropped; nothing is loaded or declared from
    // them here.
    if (accept(Tok::Uses)) {
        do expectIdent();
        while (accept(Tok::Comma));
        expect(Tok::Semi);
    }
    std::vector<Stmt*> stmts;
    while (t().kind != Tok::Eof) {
        Tok k = t().kind;
        if (k == Tok::Var || k == Tok::Const || k == Tok::Type || k == Tok::Procedure || k == Tok::Function) {
            parseDeclaration(stmts);
            continue;
        }
        // Checked ahead of parseStatement so that these two words get a message of their own. An
        // else can stand here when a semicolon has already ended the if before it.
        if (k == Tok::Class) fail(Msg::ClassesUnsupported, t().pos);
        if (k == Tok::Else) fail(Msg::SemicolonBeforeElse, t().pos);
        // Remembered before the statement is read, since only a begin block may be closed by the
        // final dot of "end.".
        bool compound = k == Tok::Begin;
        // A null result is an empty statement, such as a lone semicolon, and adds no node. A stray
        // closing word also gives null without being consumed, and then fails below for want of a
        // semicolon.
        if (Stmt* s = parseStatement()) stmts.push_back(s);
        if (accept(Tok::Semi)) continue;
        if (compound && accept(Tok::Dot)) {
            if (t().kind != Tok::Eof) fail(Msg::Expected, t().pos, tokenName(Tok::Eof));
            break;
        }
        if (t().kind == Tok::Eof) break;
        fail(Msg::Expected, t().pos, ";");
    }
    // A forward header without a body would leave a callable routine with nothing to run.
    // Overloads are checked one by one, because each has its own body.
    for (Symbol* s : scopes_[0].syms)
        if (s->kind == SymKind::Func)
            for (Func* f : s->overloads)
                if (!f->body) fail(Msg::ForwardNotDefined, f->pos, f->name);
    // Methods are kept in their own list because their symbols are not in the global scope; they
    // are declared anew each time a method body is parsed.
    for (Func* m : methods_)
        if (!m->body) fail(Msg::ForwardNotDefined, m->pos, m->owner->name + "." + m->name);
    auto* b = make<Block>(0);
    b->items = list(stmts);
    b->n = static_cast<int>(stmts.size());
    prog_.main = b;
}

// ---- declarations ----

void Compiler::parseDeclaration(std::vector<Stmt*>& init) {
    switch (t().kind) {
    case Tok::Var: parseVarSection(init, false); break;
    case Tok::Const: parseConstSection(init); break;
    case Tok::Type: parseTypeSection(); break;
    default: parseRoutine(); break;
    }
}

// Reads one or more groups of names. With inlineVar it reads a single group and leaves the
// semicolon to parseStatementList; otherwise it consumes the semicolon after each group and goes
// on while the next tokens look like another group.
void Compiler::parseVarSection(std::vector<Stmt*>& init, bool inlineVar) {
    next();
    for (;;) {
        // The names are collected first and declared later, because their type and value follow
        // them in the text.
        std::vector<std::pair<std::string, std::uint32_t>> names;
        do {
            std::uint32_t p = t().pos;
            names.emplace_back(expectIdent(), p);
        } while (accept(Tok::Comma));
        Type* ty;
        Expr* value = nullptr;
        std::uint32_t vpos;
        // The type can be left out for a single name only. "var a, b := 1" goes to the other
        // branch and fails at the missing colon.
        if (names.size() == 1 && (t().kind == Tok::Assign || t().kind == Tok::Eq)) {
            // var x := expr (or = expr): the type is the value's
            next();
            vpos = t().pos;
            value = parseExpr();
            ty = value->type;
            // These types leave a variable without a usable type: no value, an argument list, or
            // the empty literal [], whose element type is Void until a target type supplies one.
            TK k = ty->k;
            if (k == TK::Void || k == TK::ArgList || (k == TK::DynArray && ty->elem->k == TK::Void))
                fail(Msg::CannotInfer, names[0].second, names[0].first);
        } else {
            expect(Tok::Colon);
            ty = parseType();
            vpos = t().pos;
            if (accept(Tok::Eq) || accept(Tok::Assign)) value = parseInit(ty);
        }
        // Declared after the value has been read, so a name used inside its own initialiser means
        // an earlier symbol. "var a, b: Integer = 5" makes two slots and two assignments that
        // share the one value node.
        for (auto& [name, p] : names) {
            Symbol* s = declare(name, SymKind::Var, p);
            s->type = ty;
            s->slot = newSlot();
            if (value) init.push_back(assign(varNode(s, p), value, vpos));
        }
        if (inlineVar) return;
        expect(Tok::Semi);
        // A further group must start with a name followed by a colon or comma. In "var a: Integer;
        // a := 1" the name is followed by :=, so the section ends and the rest is read as a
        // statement.
        if (t().kind != Tok::Ident) return;
        Tok k = lex_.peek().kind;
        if (k != Tok::Colon && k != Tok::Comma) return;
    }
}

// A constant with a type becomes an ordinary variable with a slot and an initialising assignment;
// one without a type is folded now and its value kept in the symbol. This reads the semicolon
// after each entry itself, so parseStatementList must not ask for another.
void Compiler::parseConstSection(std::vector<Stmt*>& init) {
    next();
    for (;;) {
        std::uint32_t p = t().pos;
        std::string name = expectIdent();
        if (accept(Tok::Colon)) {
            Type* ty = parseType();
            expect(Tok::Eq);
            std::uint32_t vpos = t().pos;
            Expr* value = parseInit(ty);
            Symbol* s = declare(name, SymKind::Var, p);
            s->type = ty;
            s->slot = newSlot();
            init.push_back(assign(varNode(s, p), value, vpos));
        } else {
            expect(Tok::Eq);
            // Constant parsing folds scalars; constArray then folds array literals and
            // concatenations, so that "const A = [1, 2, 3]" also ends as one constant node.
            Expr* value = constArray(parseConstExpr());
            if (!value->isConst()) fail(Msg::ConstantExpected, value->pos);
            if (value->type->k == TK::DynArray && value->type->elem->k == TK::Void) fail(Msg::CannotInfer, p, name);
            Symbol* s = declare(name, SymKind::Const, p);
            s->type = value->type;
            // The cast relies on the isConst check above: here a node that reports itself constant
            // is taken to be a ConstNode.
            s->cval = static_cast<ConstNode*>(value)->v;
        }
        expect(Tok::Semi);
        // Another entry needs a name followed by a colon or an equals sign; anything else belongs
        // to what follows the section.
        if (t().kind != Tok::Ident) return;
        Tok k = lex_.peek().kind;
        if (k != Tok::Colon && k != Tok::Eq) return;
    }
}

void Compiler::parseTypeSection() {
    next();
    for (;;) {
        std::uint32_t p = t().pos;
        // Taken before expectIdent moves on, since that call returns the lowered name. The token's
        // length is used to cut the same stretch of the source, which keeps the user's spelling
        // for messages.
        std::string name(lex_.source().substr(p, t().text.size()));
        std::string lower = expectIdent();
        expect(Tok::Eq);
        if (t().kind == Tok::Class) fail(Msg::ClassesUnsupported, t().pos);
        Type* ty = parseType();
        // A type made here takes the name being declared. An alias such as "type TCount = Integer"
        // refers to a shared type that already has a name, and renaming it would change that name
        // everywhere.
        if (ty->name.empty()) ty->name = name;
        // The name becomes known after its type has been read, so a definition cannot refer to the
        // type it is defining.
        Symbol* s = declare(lower, SymKind::Type, p);
        s->type = ty;
        expect(Tok::Semi);
        if (t().kind != Tok::Ident || lex_.peek().kind != Tok::Eq) return;
    }
}

// The value of a typed constant or an initialised variable: arrays may be
// written (a, b, c), records (field: value; ...).
Expr* Compiler::parseInit(Type* ty) {
    std::uint32_t p = t().pos;
    // For these types an opening parenthesis starts a list of items, not a bracketed expression.
    // Any other value, including a [..] literal for an array, goes through parseExpr and is
    // converted by the caller or by the assignment.
    bool isList = ty->k == TK::Array || ty->k == TK::DynArray || ty->k == TK::Record;
    if (!isList || t().kind != Tok::LParen) return parseExpr();
    enter(p);
    Nest nest{nesting_};
    next();
    std::vector<Expr*> items;
    if (ty->k == TK::Record) {
        // One place per field, in declaration order, whatever order the initialiser uses. A field
        // that is not mentioned keeps a null item, so code that walks record items must allow for
        // null, as constArray does.
        items.assign(ty->fields.size(), nullptr);
        while (t().kind != Tok::RParen) {
            std::uint32_t fp = t().pos;
            std::string_view original = lex_.source().substr(fp, t().text.size());
            std::string name = expectIdent();
            std::size_t idx = 0;
            while (idx < ty->fields.size() && ty->fields[idx].name != name) ++idx;
            // The search above stops at the field count when nothing matches, so this test must
            // come before items is indexed.
            if (idx == ty->fields.size()) fail(Msg::UnknownField, fp, original);
            expect(Tok::Colon);
            // parseInit is called again with the field's type, which lets a field that is itself a
            // record or an array use its own parenthesised list.
            items[idx] = coerce(parseInit(ty->fields[idx].type), ty->fields[idx].type, fp);
            if (!accept(Tok::Semi)) break;
        }
        expect(Tok::RParen);
        auto* n = make<ArrayLitNode>(p);
        shape(n, items, p);
        n->items = list(items);
        n->n = static_cast<int>(items.size());
        n->type = ty;
        return n;
    }
    // Recursion on the element type reads nested lists: for "array[0..1, 0..1] of Integer", ((1,
    // 2), (3, 4)) gives two items, and each of them is a literal of two.
    do items.push_back(parseInit(ty->elem));
    while (accept(Tok::Comma));
    expect(Tok::RParen);
    return arrayLiteral(items, ty, p);
}

// Builds the literal node for parseInit, bracket literals and the enum values of a for loop. The
// items are converted in place, so the caller's vector changes too.
Expr* Compiler::arrayLiteral(std::vector<Expr*>& items, Type* ty, std::uint32_t pos) {
    // A fixed array needs exactly as many items as it has elements, neither fewer nor more; a
    // dynamic array takes its length from the list.
    if (ty->k == TK::Array && std::int64_t(items.size()) != ty->count())
        fail(Msg::IncompatibleAssign, pos, "array of " + intToStr(static_cast<std::int32_t>(items.size())),
             typeName(ty));
    if (items.size() > std::size_t(kMaxElements)) fail(Msg::TooLarge, pos);
    // A Void element type comes from the empty literal, which has no items and no type to convert
    // to. Otherwise each item is converted, so the 1 in [1, 2.5] becomes a real.
    if (ty->elem->k != TK::Void)
        for (Expr*& x : items) x = coerce(x, ty->elem, x->pos);
    auto* n = make<ArrayLitNode>(pos);
    shape(n, items, pos);
    n->items = list(items);
    n->n = static_cast<int>(items.size());
    n->type = ty;
    return n;
}

namespace {
// Turns constant folding on for one scope and puts the earlier setting back afterwards. Saving the
// old value, not clearing it, keeps folding on when one constant expression is parsed inside
// another.
struct Folding {
    bool& flag;
    bool saved;
    explicit Folding(bool& f) : flag(f), saved(f) { flag = true; }
    ~Folding() { flag = saved; }
};
}  // namespace

Expr* Compiler::parseConstExpr() {
    Folding on(folding_);
    return parseExpr();
}

// Stops before relational operators. In "var x: 1..5 = 3" the upper bound must end at 5; a full
// expression would take "5 = 3" as a comparison and swallow the initialiser.
Expr* Compiler::parseConstSimple() {
    Folding on(folding_);
    return parseSimple();
}

// Folds array literals and array concatenations from the inside out, replacing children in place.
// If some part is not constant the node comes back unfolded, and the caller's isConst test then
// rejects it.
Expr* Compiler::constArray(Expr* e) {
    if (auto* cat = nodeAs<ArrConcatNode>(e)) {
        cat->a = constArray(cat->a);
        cat->b = constArray(cat->b);
        return cat->a->isConst() && cat->b->isConst() ? fold(e) : e;
    }
    auto* lit = nodeAs<ArrayLitNode>(e);
    if (!lit) return e;
    for (int k = 0; k < lit->n; ++k) {
        // A null item is a record field left out of the initialiser; it does not stop the rest
        // from being constant.
        if (!lit->items[k]) continue;
        lit->items[k] = constArray(lit->items[k]);
        if (!lit->items[k]->isConst()) return e;
    }
    return fold(e);
}

// new T[n] and new T[n, m]: T is a type name, read as such (not String[20]).
Expr* Compiler::parseNewArray() {
    std::uint32_t p = t().pos;
    next();
    std::uint32_t tp = t().pos;
    Symbol* ts = lookup(t().text);
    if (!ts) fail(Msg::UnknownName, tp, lex_.source().substr(tp, t().text.size()));
    if (ts->kind != SymKind::Type) fail(Msg::NotAType, tp, ts->name);
    next();
    expect(Tok::LBrack);
    std::vector<Expr*> dims;
    do {
        // At most eight sizes are accepted; the check comes before the ninth is parsed.
        if (dims.size() == 8) fail(Msg::TooLarge, t().pos);
        Expr* d = parseExpr();
        dims.push_back(coerce(d, stdType(kStd.integer), d->pos));
    } while (accept(Tok::Comma));
    expect(Tok::RBrack);
    Type* ty = ts->type;
    // Wraps the named type once per size: "new Integer[2, 3]" gives array of Integer, then array
    // of array of Integer. The sizes themselves are run-time values kept on the node, in the order
    // written.
    for (std::size_t k = 0; k < dims.size(); ++k) {
        Type* a = newType(TK::DynArray, "");
        a->elem = ty;
        ty = a;
    }
    auto* n = make<NewArrayNode>(p);
    shape(n, dims, p);
    n->dims = list(dims);
    n->n = static_cast<int>(dims.size());
    n->type = ty;
    // Selectors may follow directly, so the new array can be indexed or have a member called on it
    // in the same expression.
    return parseSelectors(n);
}

// Gives the value of a folded node. Asking for Int also admits enum constants, whose value is read
// from the same integer field, so both can serve as array bounds and enum values.
Value Compiler::constValue(Expr* e, TK want) {
    if (!e->isConst()) fail(Msg::ConstantExpected, e->pos);
    if (want == TK::Int && e->type->k != TK::Int && e->type->k != TK::Enum) fail(Msg::IntegerExpected, e->pos);
    return static_cast<ConstNode*>(e)->v;
}

Type* Compiler::parseType() {
    std::uint32_t p = t().pos;
    enter(p);
    Nest nest{nesting_};
    switch (t().kind) {
    case Tok::Ident: {
        Symbol* s = lookup(t().text);
        if (s && s->kind == SymKind::Type) {
            next();
            // A length after String is parsed and then dropped: "String[20]" is the same type as
            // "String".
            if (s->type->k == TK::Str && accept(Tok::LBrack)) {  // String[20]
                parseExpr();
                expect(Tok::RBrack);
            }
            return s->type;
        }
        if (!s) fail(Msg::UnknownName, p, lex_.source().substr(p, t().text.size()));
        // A constant's name can begin a subrange such as "Low..10", so it falls through to the
        // numeric case with the token still unread.
        if (s->kind != SymKind::Const) fail(Msg::NotAType, p, s->name);
        [[fallthrough]];
    }
    case Tok::Int:
    case Tok::Minus: {
        // Both bounds must be integer or enum constants, but they are not kept: a subrange used as
        // a type is plain Integer.
        constValue(parseConstSimple(), TK::Int);
        expect(Tok::DotDot);
        constValue(parseConstSimple(), TK::Int);
        return stdType(kStd.integer);
    }
    case Tok::Array: {
        next();
        if (accept(Tok::LBrack)) {
            std::vector<std::pair<std::int32_t, std::int32_t>> dims;
            do {
                std::uint32_t rp = t().pos;
                // A dimension may be the name of an enum type or of Boolean in place of lo..hi.
                // Boolean is treated as 0..1, and an enum supplies its lowest and highest values.
                Symbol* s = t().kind == Tok::Ident ? lookup(t().text) : nullptr;
                std::int32_t lo, hi;
                if (s && s->kind == SymKind::Type && (s->type->k == TK::Enum || s->type->k == TK::Bool)) {
                    next();
                    lo = s->type->k == TK::Bool ? 0 : s->type->lo;
                    hi = s->type->k == TK::Bool ? 1 : s->type->hi;
                } else {
                    lo = constValue(parseConstSimple(), TK::Int).i;
                    expect(Tok::DotDot);
                    hi = constValue(parseConstSimple(), TK::Int).i;
                }
                // Equal bounds are allowed, so a dimension has at least one element.
                if (hi < lo) fail(Msg::BadRange, rp);
                dims.emplace_back(lo, hi);
            } while (accept(Tok::Comma));
            expect(Tok::RBrack);
            expect(Tok::Of);
            Type* elem = parseType();
            std::int64_t total = 1;
            // Works from the last dimension to the first so that the first ends outermost. For
            // "array[0..1, 1..3] of Integer" it makes the 1..3 array (total 3), then a 0..1 array
            // of those (total 6).
            for (std::size_t k = dims.size(); k-- > 0;) {
                Type* a = newType(TK::Array, "");
                a->lo = dims[k].first;
                a->hi = dims[k].second;
                a->elem = elem;
                total *= a->count();
                // Tested after each multiplication and not once at the end. The running total is
                // then at most 2 to the 24 before the next factor, and a 32-bit range cannot make
                // the 64-bit product overflow.
                if (total > kMaxElements) fail(Msg::TooLarge, p);
                elem = a;
            }
            return elem;
        }
        expect(Tok::Of);
        // "array of const" is the argument-list type: its elements are variants, and parseArgList
        // builds its literals.
        if (t().kind == Tok::Const) {
            next();
            return stdType(kStd.argList);
        }
        Type* a = newType(TK::DynArray, "");
        a->elem = parseType();
        return a;
    }
    case Tok::Record: {
        next();
        Type* r = newType(TK::Record, "");
        while (t().kind != Tok::End) {
            if (t().kind == Tok::Function || t().kind == Tok::Procedure) {  // a method, its body comes later
                // Methods run without a static link, so they cannot see a routine's locals.
                if (cur_) fail(Msg::MethodNotTopLevel, t().pos);
                bool isFunc = t().kind == Tok::Function;
                next();
                std::uint32_t mp = t().pos;
                // The method keeps its name as typed for messages; lookups compare the lowered
                // form, so both spellings are taken here.
                std::string original(lex_.source().substr(mp, t().text.size()));
                std::string mname = expectIdent();
                for (auto& fd : r->fields)
                    if (fd.name == mname) fail(Msg::Redeclared, mp, original);
                for (Func* m : r->methods)
                    if (lowerName(m->name) == mname) fail(Msg::Redeclared, mp, original);
                // Every method gets a hidden first parameter, self, passed by reference so that
                // the body can change the record. It is in the list before the header is read,
                // which also makes a parameter named self a duplicate.
                std::vector<Param> params{Param{"self", r, true, 0, nullptr, false}};
                Type* result;
                parseHeader(isFunc, params, result);
                Func* m = newFunc(original, mp, std::move(params), result);
                m->level = 1;
                m->owner = r;
                // Marked forward because a record holds headers only. The entry in methods_ lets
                // compileProgram report a method whose body never turns up.
                m->forward = true;
                r->methods.push_back(m);
                methods_.push_back(m);
                if (!accept(Tok::Semi)) break;
                // A directive word is skipped only when a semicolon follows it. In "static:
                // Integer" the next token is a colon, so the word is read as an ordinary field
                // name.
                while (t().kind == Tok::Ident && ignoredDirective(t().text) &&
                       lex_.peek().kind == Tok::Semi) {
                    next();
                    next();
                }
                continue;
            }
            std::vector<std::pair<std::string, std::uint32_t>> names;
            do {
                std::uint32_t fp = t().pos;
                names.emplace_back(expectIdent(), fp);
            } while (accept(Tok::Comma));
            expect(Tok::Colon);
            Type* ft = parseType();
            for (auto& [n, fp] : names) {
                // Checked inside the loop that adds the fields, so "x, x: Integer" is caught as
                // well as a clash with an earlier group.
                for (auto& f : r->fields)
                    if (f.name == n) fail(Msg::Redeclared, fp, n);
                r->fields.push_back({n, ft});
            }
            // The semicolon before end may be left out; without one the list is over and
            // expectClose checks the closing word.
            if (!accept(Tok::Semi)) break;
        }
        expectClose(Tok::End, Tok::Record, p);
        return r;
    }
    case Tok::LParen: {
        next();
        Type* e = newType(TK::Enum, "");
        std::int32_t value = 0;
        // The limits start crossed over, so the first name sets both. The list has at least one
        // name, because the loop body runs before its condition is tested.
        e->lo = INT32_MAX;
        e->hi = INT32_MIN;
        do {
            std::uint32_t ep = t().pos;
            std::string original(lex_.source().substr(ep, t().text.size()));
            std::string lower = expectIdent();
            // A name may set its value; the next name without one follows it.
            if (accept(Tok::Eq)) value = constValue(parseConstExpr(), TK::Int).i;
            // Each name is declared as a constant in the current scope once its value is known, so
            // a later name may use an earlier one in its value. For (a, b = 5, c) the values are
            // 0, 5 and 6, with lo 0 and hi 6.
            Symbol* s = declare(lower, SymKind::Const, ep);
            s->type = e;
            s->cval = Value::ofInt(value);
            e->enumNames.push_back(original);
            e->enumValues.push_back(value);
            if (value < e->lo) e->lo = value;
            if (value > e->hi) e->hi = value;
            // Wraps in place of overflowing: after 2147483647 the next implicit value is
            // -2147483648.
            value = wrappingAdd(value, 1);
        } while (accept(Tok::Comma));
        expect(Tok::RParen);
        return e;
    }
    case Tok::Function:
    case Tok::Procedure: {  // a routine value: type TFn = function(x: Integer): Integer
        bool isFunc = t().kind == Tok::Function;
        next();
        std::vector<Param> params;
        Type* result;
        parseHeader(isFunc, params, result);
        // "function(...) of object" would be a method pointer, which belongs to classes, so it
        // gets that message.
        if (t().kind == Tok::Of) fail(Msg::ClassesUnsupported, t().pos);
        Type* ft = newType(TK::Func, "");
        // The type carries its header as a Func without a body, used as a prototype. The level is
        // set to 1 even when the type is declared inside a routine, where newFunc would have set a
        // deeper one.
        ft->proto = newFunc(isFunc ? "function" : "procedure", p, std::move(params), result);
        ft->proto->level = 1;
        return ft;
    }
    case Tok::Class: fail(Msg::ClassesUnsupported, p);
    default: fail(Msg::Expected, p, "type");
    }
}

// (params): result, as routine headers and procedural types write them.
void Compiler::parseHeader(bool isFunc, std::vector<Param>& params, Type*& result) {
    // When the parentheses are empty, the second accept consumes the closing one and the loop is
    // skipped.
    if (accept(Tok::LParen) && !accept(Tok::RParen)) {
        do {
            // Allows a semicolon after the last parameter group.
            if (t().kind == Tok::RParen) break;
            bool byRef = accept(Tok::Var);
            // "out" is not a reserved word. It is a modifier only if another identifier follows:
            // "out x: Integer" passes x by reference, while "out: Integer" declares a parameter
            // with that name.
            if (!byRef && t().kind == Tok::Ident && t().text == "out" && lex_.peek().kind == Tok::Ident) {
                next();
                byRef = true;
            }
            bool isConst = !byRef && accept(Tok::Const);
            std::vector<std::pair<std::string, std::uint32_t>> names;
            do {
                std::uint32_t pp = t().pos;
                names.emplace_back(expectIdent(), pp);
            } while (accept(Tok::Comma));
            expect(Tok::Colon);
            Type* ty = parseType();
            Expr* def = nullptr;
            if (accept(Tok::Eq)) {
                def = parseConstExpr();
                // Converted before folding, so that the stored default already has the parameter's
                // type and calls can use it as it stands.
                def = coerce(def, ty, def->pos);
                def = constArray(def);
                if (!def->isConst()) fail(Msg::ConstantExpected, def->pos);
            }
            // Names in one group share the type, the passing mode and the default node. Duplicates
            // are looked for in the whole list, earlier groups included.
            for (auto& [n, pp] : names) {
                for (auto& q : params)
                    if (q.name == n) fail(Msg::Redeclared, pp, n);
                params.push_back(Param{n, ty, byRef, 0, def, isConst});
            }
        } while (accept(Tok::Semi));
        expect(Tok::RParen);
    }
    result = nullptr;
    if (isFunc) {
        expect(Tok::Colon);
        result = parseType();
    }
}

// Allocates the routine in the program's arena and lays out its frame: parameters from slot 1,
// then the result if there is one. A function with parameters a and b gets slots 1 and 2, result
// slot 3 and nslots 4.
Func* Compiler::newFunc(const std::string& name, std::uint32_t pos, std::vector<Param> params, Type* result) {
    Func* f = prog_.arena.make<Func>();
    f->name = name;
    f->pos = pos;
    f->level = level() + 1;
    f->params = std::move(params);
    f->result = result;
    int slot = 1;
    for (auto& q : f->params) q.slot = slot++;
    if (result) f->resultSlot = slot++;
    f->nslots = slot;
    return f;
}

// Handles a forward header, the body for one, a new overload and a method body. It finds or
// creates the Func, then, unless the header is a forward, opens scopes for its names, parses the
// body with fresh loop and try counters, and restores the parser's state.
void Compiler::parseRoutine() {
    bool isFunc = t().kind == Tok::Function;
    next();
    std::uint32_t np = t().pos;
    std::string original(lex_.source().substr(np, t().text.size()));
    std::string name = expectIdent();
    Type* owner = nullptr;
    if (accept(Tok::Dot)) {  // TRecord.Method: the body of a method
        if (cur_) fail(Msg::MethodNotTopLevel, np);
        Symbol* ts = lookup(name);
        if (!ts || ts->kind != SymKind::Type || ts->type->k != TK::Record) fail(Msg::NotAType, np, original);
        owner = ts->type;
        // From here the name and position are the method's own, so later messages point past the
        // record's name.
        np = t().pos;
        original = std::string(lex_.source().substr(np, t().text.size()));
        name = expectIdent();
    }
    std::vector<Param> params;
    Type* result;
    parseHeader(isFunc, params, result);
    expect(Tok::Semi);
    bool overload = false, forward = false;
    // Directives may come in any order, each with its own semicolon. The first token that is none
    // of them ends the loop and is left for the body.
    for (;;) {
        if (t().kind == Tok::Ident && t().text == "overload") {
            overload = true;
        } else if (t().kind == Tok::Ident && ignoredDirective(t().text)) {
            // The text after "deprecated" is an extra token: this steps onto it, and the shared
            // next below steps past it.
            if (t().text == "deprecated" && lex_.peek().kind == Tok::Str) next();  // deprecated 'use X'
        } else if (t().kind == Tok::Forward && !owner) {
            forward = true;
        } else {
            break;
        }
        next();
        expect(Tok::Semi);
    }

    Func* f = nullptr;
    if (owner) {
        for (Func* m : owner->methods)
            if (m->name == original || lowerName(m->name) == name) f = m;
        if (!f) fail(Msg::MethodOutside, np, original, owner->name);
        if (f->body) fail(Msg::Redeclared, np, original);
        // The declared method has self in front, while the header just read does not, so self is
        // taken off a copy before the two are compared.
        std::vector<Param> own(f->params.begin() + 1, f->params.end());
        Func shape;
        shape.params = own;
        shape.result = f->result;
        int line, col;
        lineColumn(prog_.lines, f->pos, line, col);
        if (!sameHeader(shape, params, result)) fail(Msg::ForwardMismatch, np, original, intToStr(line));
        // The body uses the parameter names of its own header, which may differ from those in the
        // record. The offset of one skips self.
        for (std::size_t k = 0; k < params.size(); ++k) f->params[k + 1].name = params[k].name;
    } else {
        Symbol* existing = nullptr;
        // Only the innermost scope is searched, so a routine may hide one of the same name from an
        // enclosing scope.
        for (Symbol* s : scopes_.back().syms)
            if (s->name == name) existing = s;
        if (existing && existing->kind != SymKind::Func) fail(Msg::Redeclared, np, name);
        if (existing) {
            // The body of a forward declaration, or another overload.
            for (Func* g : existing->overloads)
                if (g->forward && !g->body && sameHeader(*g, params, result)) f = g;
            // Without the overload word a differing header cannot be meant as a new routine.
            // Picking the open forward anyway leads to a mismatch message that names its line, in
            // place of one asking for overload.
            if (!f && !overload)  // not another overload: the body of the forward, however it reads
                for (Func* g : existing->overloads)
                    if (g->forward && !g->body) f = g;
            if (f) {
                int line, col;
                lineColumn(prog_.lines, f->pos, line, col);
                if (forward) fail(Msg::ForwardTwice, np, original, intToStr(line));
                if (!sameHeader(*f, params, result)) fail(Msg::ForwardMismatch, np, original, intToStr(line));
                // The body sees the names its own header gives.
                for (std::size_t k = 0; k < params.size(); ++k) f->params[k].name = params[k].name;
            } else {
                // The overload word is needed on the new routine and on the first one declared
                // under this name.
                if (!overload || !existing->func->overload) fail(Msg::OverloadNeeded, np, original);
                for (Func* g : existing->overloads)
                    if (sameHeader(*g, params, result)) fail(Msg::Redeclared, np, original);
                // The parameters are moved out here, so the comparisons with other overloads have
                // to come before it.
                f = newFunc(original, np, std::move(params), result);
                f->overload = true;
                existing->overloads.push_back(f);
            }
        } else {
            // The symbol exists before the body is parsed, so a routine can call itself.
            Symbol* s = declare(name, SymKind::Func, np);
            f = newFunc(original, np, std::move(params), result);
            f->overload = overload;
            s->func = f;
            s->overloads.push_back(f);
        }
    }
    // A forward ends here: its semicolon is already consumed, and no scope or parser state has
    // been touched yet.
    if (forward) {
        f->forward = true;
        return;
    }
    // A routine nested in another must not inherit its surroundings. With the counters at zero, a
    // break inside the inner routine cannot count as being in the outer one's loop.
    // loopsAtFinally_ needs no saving, because it is consulted only while finally_ is above zero.
    Func* saved = cur_;
    int savedLoops = loops_, savedFinally = finally_, savedExcepts = excepts_;
    cur_ = f;
    loops_ = finally_ = excepts_ = 0;
    // One scope or two are opened below, depending on whether this is a method; cutting back to
    // this size removes either.
    std::size_t scopesBefore = scopes_.size();
    // Members get a scope beneath the one for parameters and locals. A parameter with the same
    // name as a field then hides the field and does not collide with it.
    if (owner) {
        // Fields and the other methods are reachable by their bare names.
        scopes_.push_back({{}, f});
        Symbol* self = declare("self", SymKind::Var, f->pos);
        self->type = owner;
        self->slot = f->params[0].slot;
        self->byRef = true;
        for (std::size_t k = 0; k < owner->fields.size(); ++k) {
            Symbol* fs = declare(owner->fields[k].name, SymKind::Field, f->pos);
            fs->type = owner->fields[k].type;
            // For a field symbol the slot is the field's index in the record, not a place in the
            // frame. Access goes through self, which parseIdentExpr uses as the base of the field
            // node.
            fs->slot = static_cast<int>(k);
            fs->self = self;
        }
        for (Func* m : owner->methods) {
            Symbol* ms = declare(lowerName(m->name), SymKind::Func, f->pos);
            ms->func = m;
            ms->overloads.push_back(m);
            ms->self = self;
        }
    }
    scopes_.push_back({{}, f});
    // Starts at 1 for a method because self was declared in the scope below.
    for (std::size_t k = owner ? 1 : 0; k < f->params.size(); ++k) {
        const Param& q = f->params[k];
        Symbol* s = declare(q.name, SymKind::Var, f->pos);
        s->type = q.type;
        s->slot = q.slot;
        s->byRef = q.byRef;
        s->readOnly = q.readOnly;
    }
    if (f->result) {
        Symbol* s = declare("result", SymKind::Var, f->pos);
        s->type = f->result;
        s->slot = f->resultSlot;
    }
    std::vector<Stmt*> init;
    while (t().kind == Tok::Var || t().kind == Tok::Const || t().kind == Tok::Type || t().kind == Tok::Procedure ||
           t().kind == Tok::Function)
        parseDeclaration(init);
    if (t().kind != Tok::Begin) fail(Msg::Expected, t().pos, "begin");
    std::uint32_t bp = t().pos;
    next();
    // Counts the body as a nesting level by hand, closed by leave, since the rest of the function
    // should not run at that depth.
    enter(bp);
    Block* body = parseStatementList(Tok::End);
    leave();
    expectClose(Tok::End, Tok::Begin, bp);
    // Initialisers from the declarations go in front of the body's statements, so locals have
    // their values before the first statement runs.
    if (!init.empty()) {
        for (int k = 0; k < body->n; ++k) init.push_back(body->items[k]);
        body->items = list(init);
        body->n = static_cast<int>(init.size());
    }
    f->body = body;
    // Taken after the initialisers are merged, so a body of one statement plus one initialiser has
    // two items and keeps its block. An empty body keeps its block too.
    if (body->n == 1) {  // a call runs its one statement without the block around it
        f->body = body->items[0];
        f->stepOnCall = true;
    }
    scopes_.resize(scopesBefore);
    cur_ = saved;
    loops_ = savedLoops;
    finally_ = savedFinally;
    excepts_ = savedExcepts;
    // The semicolon may be missing when the routine is the last thing in the text.
    if (t().kind != Tok::Eof) expect(Tok::Semi);
}

// ---- statements ----

Block* Compiler::parseStatementList(Tok end1, Tok end2, Tok end3) {
    std::vector<Stmt*> v;
    for (;;) {
        if (isEnd(t().kind, end1, end2, end3)) break;
        if (t().kind == Tok::Else) fail(Msg::SemicolonBeforeElse, t().pos);
        // An inline var leaves its semicolon to the check below. The const section consumes its
        // own, which is why that branch goes straight back to the top.
        if (t().kind == Tok::Var) {
            parseVarSection(v, true);
        } else if (t().kind == Tok::Const) {
            parseConstSection(v);
            continue;
        } else if (Stmt* s = parseStatement()) {
            v.push_back(s);
        }
        if (!accept(Tok::Semi)) {
            Tok k = t().kind;
            if (isEnd(k, end1, end2, end3)) break;
            // A closing word of another construct: the list's own end is missing.
            if (k == Tok::End || k == Tok::Until || k == Tok::Except || k == Tok::Finally) break;
            fail(Msg::Expected, t().pos, ";");
        }
    }
    // The block takes the position of its first statement, or of the closing word when it is
    // empty.
    auto* b = make<Block>(v.empty() ? t().pos : v[0]->pos);
    b->items = list(v);
    b->n = static_cast<int>(v.size());
    return b;
}

// Gives null for an empty statement and leaves the token in place, so callers that store the
// result, such as the branches of an if, may hold null.
Stmt* Compiler::parseStatement() {
    std::uint32_t p = t().pos;
    enter(p);
    Nest nest{nesting_};
    switch (t().kind) {
    case Tok::Begin: {
        next();
        // Names declared inside the block live in this scope and are gone after its end.
        scopes_.push_back({{}, cur_});
        Block* b = parseStatementList(Tok::End);
        scopes_.pop_back();
        expectClose(Tok::End, Tok::Begin, p);
        b->pos = p;
        return b;
    }
    case Tok::If: return parseIf();
    case Tok::While: return parseWhile();
    case Tok::Repeat: return parseRepeat();
    case Tok::For: return parseFor();
    case Tok::Case: return parseCase();
    case Tok::Try: return parseTry();
    case Tok::Raise: return parseRaise();
    case Tok::Exit: return parseExit();
    case Tok::Break:
    case Tok::Continue: {
        if (loops_ == 0) fail(Msg::BreakOutsideLoop, p, tokenName(t().kind));
        // A jump may not leave a finally part, but a loop that lies wholly inside it may be
        // broken. If loops_ was 1 on entry, a break at 1 fails, while one in a loop started within
        // the finally runs at 2 and passes.
        if (finally_ > 0 && loops_ == loopsAtFinally_) fail(Msg::NotInFinally, p, tokenName(t().kind));
        auto* s = make<BreakStmt>(p);
        s->f = t().kind == Tok::Break ? Flow::Break : Flow::Continue;
        next();
        return s;
    }
    case Tok::Ident: return parseSimpleStatement();
    // These tokens mean that there is no statement here. They belong to the construct around it,
    // so they are not consumed.
    case Tok::Semi:
    case Tok::End:
    case Tok::Else:
    case Tok::Until:
    case Tok::Except:
    case Tok::Finally:
    case Tok::Eof: return nullptr;
    case Tok::Class: fail(Msg::ClassesUnsupported, p);
    default: fail(Msg::UnexpectedToken, p, tokenName(t().kind));
    }
}

// Reads a call or an assignment, both of which begin with a name. The left side is parsed as an
// expression first; the token after it then decides between a call, a compound assignment and a
// plain one.
Stmt* Compiler::parseSimpleStatement() {
    std::uint32_t p = t().pos;
    Symbol* s = lookup(t().text);
    if (!s) fail(Msg::UnknownName, p, lex_.source().substr(p, t().text.size()));
    Expr* lhs;
    // RandSeed is a builtin and not a variable, so assigning to it is turned into a call of
    // setrandseed with the value as its argument.
    if (s->kind == SymKind::Builtin && s->name == "randseed" && lex_.peek().kind == Tok::Assign) {
        next();
        next();  // RandSeed := x sets the generator's seed
        std::vector<Expr*> args{parseExpr()};
        Symbol* set = lookup("setrandseed");
        auto* st = make<ExprStmt>(p);
        st->e = callBuiltin(set, args, p, t().pos);
        return st;
    }
    if (s->kind == SymKind::Func && lex_.peek().kind == Tok::Assign) {
        // Assigning to the routine's own name sets its result.
        Symbol* res = nullptr;
        // Searches outward for the scopes that belong to this routine, so a nested routine can set
        // the result of the one around it. A procedure has no result symbol, and outside the
        // function none is found; both end in the error below.
        for (std::size_t k = scopes_.size(); k-- > 0 && !res;)
            if (scopes_[k].func == s->func)
                for (Symbol* q : scopes_[k].syms)
                    if (q->name == "result") res = q;
        if (!res) fail(Msg::NotAVariable, p, s->name);
        next();
        lhs = varNode(res, p);
    } else {
        // The true flag marks statement position, where the bare name of a procedure is a call and
        // not a reference to it.
        lhs = parseIdentExpr(true);
    }
    std::string_view name = lex_.source().substr(p, s->name.size());
    Tok k = t().kind;
    // A variable holding a routine is called when it stands alone. Before := it is the target, and
    // the value it holds is replaced.
    if (lhs->type->k == TK::Func && k != Tok::Assign) {  // f; calls a routine value without arguments
        std::vector<Expr*> none;
        lhs = callValue(lhs, none, p, t().pos);
    }
    if (k == Tok::PlusAssign || k == Tok::MinusAssign || k == Tok::StarAssign || k == Tok::SlashAssign) {
        // x += y is x := x + y; the target is read and written through the same path.
        if (s->kind != SymKind::Var && s->kind != SymKind::Func && s->kind != SymKind::Field)
            fail(Msg::NotAVariable, p, name);
        if (!lhs->isLvalue()) fail(Msg::NotAVariable, p, name);
        std::uint32_t op = t().pos;
        next();
        Expr* rhs = parseExpr();
        if (k == Tok::PlusAssign && lhs->type->k == TK::DynArray) {
            // a += x appends x, or the elements of x when it is an array of them.
            Type* elem = lhs->type->elem;
            // The array is argument 0 and is passed by reference because it grows. byRef has three
            // entries to cover the appending form, which has one more argument.
            std::vector<Expr*> args{lhs, rhs};
            bool byRef[3] = {true, false, false};
            auto* st = make<ExprStmt>(p);
            TK rk = rhs->type->k;
            // Decides between one element and many. If a is an array of arrays and x fits its
            // element type, "a += x" adds x as a single element; if a holds integers and x is an
            // array of integers, the items of x are added.
            if ((rk != TK::Array && rk != TK::DynArray) || assignable(rhs->type, elem)) {
                args[1] = coerce(rhs, elem, rhs->pos);
                st->e = makeBuiltinCall(lib::arrAdd, stdType(kStd.none), args, byRef, op);
            } else {
                // The last argument is the element count of a fixed array, or -1 for a dynamic
                // one, whose length is not known until it runs.
                args[1] = arrayOperand(rhs, elem);
                args.push_back(constNode(stdType(kStd.integer),
                                         Value::ofInt(rk == TK::Array ? std::int32_t(rhs->type->count()) : -1), op));
                st->e = makeBuiltinCall(lib::arrAppend, stdType(kStd.none), args, byRef, op);
            }
            return st;
        }
        Tok bin = k == Tok::PlusAssign    ? Tok::Plus
                  : k == Tok::MinusAssign ? Tok::Minus
                  : k == Tok::StarAssign  ? Tok::Star
                                          : Tok::Slash;
        return assign(lhs, binary(bin, lhs, rhs, op), p);
    }
    if (t().kind == Tok::Assign) {
        if (s->kind != SymKind::Var && s->kind != SymKind::Func && s->kind != SymKind::Field)
            fail(Msg::NotAVariable, p, name);
        next();
        Expr* rhs = parseExpr();
        // A character in a string is no lvalue itself, so "s[1] := 'x'" is judged by whether s can
        // be assigned to.
        auto* si = nodeAs<StrIndexNode>(lhs);
        if (si ? !si->base->isLvalue() : !lhs->isLvalue()) fail(Msg::NotAVariable, p, name);
        return assign(lhs, rhs, p);
    }
    // A variable, constant or field alone does nothing, so := is asked for. Calls are let through,
    // which covers member calls that start with a variable, such as "a.Add(1)".
    if ((s->kind == SymKind::Var || s->kind == SymKind::Const || s->kind == SymKind::Field) &&
        !nodeAs<BuiltinCall>(lhs) && !nodeAs<UserCall>(lhs) && !nodeAs<IndirectCall>(lhs) &&
        !nodeAs<ArrFuncNode>(lhs))
        fail(Msg::Expected, t().pos, ":=");
    auto* st = make<ExprStmt>(p);
    st->e = lhs;
    return st;
}

Stmt* Compiler::parseIf() {
    auto* s = make<IfStmt>(t().pos);
    next();
    s->cond = requireBool(parseExpr());
    expect(Tok::Then);
    // The inner statement is parsed first and takes an else that follows it, so an else belongs to
    // the nearest if.
    s->then = parseStatement();
    if (accept(Tok::Else)) s->otherwise = parseStatement();
    return s;
}

// The statement a while or for loop repeats: break and continue belong to it.
Stmt* Compiler::parseLoopBody() {
    ++loops_;
    Stmt* body = parseStatement();
    --loops_;
    return body;
}

Stmt* Compiler::parseWhile() {
    auto* s = make<WhileStmt>(t().pos);
    next();
    s->cond = requireBool(parseExpr());
    expect(Tok::Do);
    s->body = parseLoopBody();
    return s;
}

Stmt* Compiler::parseRepeat() {
    auto* s = make<RepeatStmt>(t().pos);
    next();
    // The body is a statement list and not a single statement, so the loop count is raised here
    // and not through parseLoopBody.
    ++loops_;
    scopes_.push_back({{}, cur_});
    s->body = parseStatementList(Tok::Until);
    // The scope closes before the condition is read, so a variable declared inside the body is not
    // visible after until.
    scopes_.pop_back();
    --loops_;
    expectClose(Tok::Until, Tok::Repeat, s->pos);
    s->cond = requireBool(parseExpr());
    return s;
}

// Covers "for x in collection" and the counting loop. The counter is either an existing variable
// or a new one declared with var, whose type comes from the element or from the first value.
Stmt* Compiler::parseFor() {
    std::uint32_t fp = t().pos;
    next();
    bool fresh = accept(Tok::Var);  // for var i := ... declares the counter
    std::uint32_t vp = t().pos;
    if (t().kind != Tok::Ident) fail(Msg::Expected, vp, "identifier");
    std::string_view original = lex_.source().substr(vp, t().text.size());
    std::string name = t().text;
    Symbol* sym = nullptr;
    if (!fresh) {
        sym = lookup(name);
        if (!sym) fail(Msg::UnknownName, vp, original);
        if (sym->kind != SymKind::Var) fail(Msg::NotAVariable, vp, sym->name);
        // Inside a routine the counter must belong to that same routine, not to an enclosing one
        // or to the main program. Main-program loops skip the test.
        if (cur_ && sym->level != level()) fail(Msg::LoopVarNotLocal, vp, original);
    }
    next();
    // A fresh counter is declared once its first value is read, so that
    // value cannot name it.
    auto declareFresh = [&](Type* ty) {
        sym = declare(name, SymKind::Var, vp);
        sym->slot = newSlot();
        sym->type = ty;
        return sym;
    };
    if (fresh) scopes_.push_back({{}, cur_});
    // Takes the new counter's scope off again on both return paths. It has to stay open while the
    // body is parsed, since the body uses the counter.
    struct PopScope {
        Compiler& c;
        bool on;
        ~PopScope() {
            if (on) c.scopes_.pop_back();
        }
    } pop{*this, fresh};
    if (accept(Tok::In)) {
        auto* s = make<ForInStmt>(fp);
        std::uint32_t cp = t().pos;
        // Lets a bare type name through as the collection. parseFactor clears the flag as soon as
        // it reads it, so it covers the first operand only and not anything nested in it.
        typeArgOk_ = true;
        s->coll = parseExpr();
        typeArgOk_ = false;
        if (isTypeRef(s->coll)) {  // for e in TEnum: every value, in declaration order
            Type* et = s->coll->type;
            if (et->k != TK::Enum && et->k != TK::Bool) fail(Msg::TypeAsValue, cp, typeName(et));
            std::vector<Expr*> items;
            if (et->k == TK::Bool) {
                items.push_back(constNode(et, Value::ofBool(false), cp));
                items.push_back(constNode(et, Value::ofBool(true), cp));
            }
            for (std::int32_t v : et->enumValues) items.push_back(constNode(et, Value::ofInt(v), cp));
            // The values become an ordinary constant array, so the rest of the function needs no
            // special case for types.
            Type* at = newType(TK::DynArray, "");
            at->elem = et;
            s->coll = fold(arrayLiteral(items, at, cp));
        }
        Type* ct = s->coll->type;
        Type* elem;
        if (ct->k == TK::Str) {
            // Going through a string yields strings, so the loop variable has the string type as
            // well.
            elem = ct;
            s->chars = true;
        } else if (ct->k == TK::Array || ct->k == TK::DynArray) {
            elem = ct->elem;
            if (ct->k == TK::Array) s->count = static_cast<std::int32_t>(ct->count());
        } else {
            fail(Msg::ArrayExpected, cp);
        }
        if (fresh && elem->k == TK::Void) fail(Msg::CannotInfer, vp, name);
        Expr* var = varNode(fresh ? declareFresh(elem) : sym, vp);
        Type* vt = var->type;
        if (!var->isLvalue()) fail(Msg::NotAVariable, vp, original);
        // No conversion is built for the loop variable, so the element must already have its kind.
        // Integers cannot be read into a real variable here, though the two real types may be
        // mixed. A Void element, from an empty literal, has nothing to check.
        if (elem->k != TK::Void && (!assignable(elem, vt) || (elem->k != vt->k && !(elem->isFloat() && vt->isFloat()))))
            fail(Msg::IncompatibleAssign, cp, typeName(elem), typeName(vt));
        s->var = var;
        expect(Tok::Do);
        s->body = parseLoopBody();
        return s;
    }
    auto* s = make<ForStmt>(fp);
    expect(Tok::Assign);
    Expr* from = parseExpr();
    if (fresh) {
        // A new counter that starts from a variant becomes an Integer, because a variant cannot
        // count.
        if (from->type->k == TK::Variant) from = coerce(from, stdType(kStd.integer), from->pos);
        if (isTypeRef(from)) fail(Msg::TypeAsValue, from->pos, typeName(from->type));
        declareFresh(from->type);
    }
    s->var = varNode(sym, vp);
    // Applies to new counters as well: their type was taken from the first value, so "for var c :=
    // 'a' to 'z'" stops here.
    if (sym->type->k != TK::Int && sym->type->k != TK::Enum) fail(Msg::OrdinalExpected, vp);
    s->from = coerce(from, sym->type, vp);
    if (accept(Tok::Downto))
        s->down = true;
    else
        expect(Tok::To);
    s->to = coerce(parseExpr(), sym->type, vp);
    expect(Tok::Do);
    s->body = parseLoopBody();
    return s;
}

Stmt* Compiler::parseCase() {
    auto* s = make<CaseStmt>(t().pos);
    next();
    s->sel = parseExpr();
    Type* st = s->sel->type;
    // A variant selector is compared as a string, and st is refreshed so that the labels are
    // converted to string too.
    if (st->k == TK::Variant) s->sel = coerce(s->sel, stdType(kStd.string), s->sel->pos), st = s->sel->type;
    s->strings = st->k == TK::Str;
    if (!s->strings && !st->isOrdinal()) fail(Msg::OrdinalExpected, s->sel->pos);
    expect(Tok::Of);
    std::vector<Expr*> lo, hi;
    std::vector<Stmt*> bodies;
    while (t().kind != Tok::End && t().kind != Tok::Else && t().kind != Tok::Eof) {
        parseRanges(st, true, lo, hi);
        expect(Tok::Colon);
        Stmt* body = parseStatement();
        // A branch with several labels adds several entries to lo, and each gets the same body.
        // For "1, 3..5: A; 7: B" lo is 1, 3, 7, hi is null, 5, null, and bodies is A, A, B.
        bodies.resize(lo.size(), body);
        // The semicolon before else or end is optional; without one no further branch is read.
        if (!accept(Tok::Semi)) break;
    }
    if (accept(Tok::Else)) {
        scopes_.push_back({{}, cur_});
        s->otherwise = parseStatementList(Tok::End);
        scopes_.pop_back();
    }
    expectClose(Tok::End, Tok::Case, s->pos);
    s->labels = rangeSet(lo, hi);
    s->bodies = list(bodies);
    return s;
}

// lo or lo..hi, comma separated, each converted to the type: the items of a
// set and the labels of a case.
void Compiler::parseRanges(Type* ty, bool constants, std::vector<Expr*>& lo, std::vector<Expr*>& hi) {
    auto item = [&]() {
        Expr* e = coerce(parseExpr(), ty, t().pos);
        if (constants && !e->isConst()) fail(Msg::ConstantExpected, e->pos);
        return e;
    };
    do {
        lo.push_back(item());
        hi.push_back(accept(Tok::DotDot) ? item() : nullptr);
    } while (accept(Tok::Comma));
}

// Copies both lists through list; n counts the entries of lo, and hi is expected to have as many.
RangeSet Compiler::rangeSet(const std::vector<Expr*>& lo, const std::vector<Expr*>& hi) {
    return {list(lo), list(hi), static_cast<int>(lo.size())};
}

Stmt* Compiler::parseTry() {
    std::uint32_t p = t().pos;
    next();
    scopes_.push_back({{}, cur_});
    Block* body = parseStatementList(Tok::Except, Tok::Finally);
    scopes_.pop_back();
    if (accept(Tok::Finally)) {
        auto* s = make<TryFinally>(p);
        s->body = body;
        scopes_.push_back({{}, cur_});
        int savedLoops = loopsAtFinally_;
        // While this is above zero exit is refused, and break or continue is allowed only in loops
        // begun after this point. The loop count is saved because finally parts can be nested.
        ++finally_;
        loopsAtFinally_ = loops_;
        s->fin = parseStatementList(Tok::End);
        --finally_;
        loopsAtFinally_ = savedLoops;
        scopes_.pop_back();
        expectClose(Tok::End, Tok::Try, p);
        return s;
    }
    expect(Tok::Except);
    auto* s = make<TryExcept>(p);
    s->body = body;
    // Records how deep the surrounding routine is, next to the slots that handlers use for their
    // exception variables.
    s->level = level();
    if (t().kind == Tok::On) {
        std::vector<TryExcept::Handler> handlers;
        while (accept(Tok::On)) {
            scopes_.push_back({{}, cur_});
            int slot = -1;
            std::uint32_t ep = t().pos;
            std::string name = expectIdent();
            // The first name is taken as the type until a colon shows otherwise: "on EError do"
            // has no variable, while "on E: EError do" has E as the variable and reads a second
            // name as its type.
            std::string tname = name;
            std::uint32_t tp = ep;
            bool named = accept(Tok::Colon);
            if (named) {
                tp = t().pos;
                tname = expectIdent();
            }
            Symbol* ts = lookup(tname);
            if (!ts || ts->kind != SymKind::Type || ts->type->k != TK::Exception)
                fail(Msg::NotAType, tp, lex_.source().substr(tp, tname.size()));
            if (named) {
                // Declared after the type was looked up, in a scope of the handler's own, so
                // several handlers can each use the name E. The slot stays -1 when no variable is
                // named.
                Symbol* e = declare(name, SymKind::Var, ep);
                e->type = ts->type;
                e->slot = slot = newSlot();
            }
            expect(Tok::Do);
            // Counts enclosing handlers, which is what permits a raise without a value in
            // parseRaise.
            ++excepts_;
            Stmt* h = parseStatement();
            --excepts_;
            scopes_.pop_back();
            // An empty handler gets an empty block, so the stored body is not null and the
            // exception still counts as handled by this entry.
            handlers.push_back({ts->type, slot, h ? h : make<Block>(ep)});
            if (!accept(Tok::Semi)) break;
        }
        if (accept(Tok::Else)) {
            scopes_.push_back({{}, cur_});
            ++excepts_;
            s->otherwise = parseStatementList(Tok::End);
            --excepts_;
            scopes_.pop_back();
        }
        // Handlers are gathered in a vector and then copied to the arena once their number is
        // known, so they live as long as the nodes that point to them.
        s->handlers = prog_.arena.array<TryExcept::Handler>(handlers.size());
        for (std::size_t k = 0; k < handlers.size(); ++k) s->handlers[k] = handlers[k];
        s->n = static_cast<int>(handlers.size());
    } else {
        // An except part without "on" is stored as the else part with no handlers, so both forms
        // end in the same field.
        scopes_.push_back({{}, cur_});
        ++excepts_;
        s->otherwise = parseStatementList(Tok::End);
        --excepts_;
        scopes_.pop_back();
    }
    expectClose(Tok::End, Tok::Try, p);
    return s;
}

Stmt* Compiler::parseRaise() {
    auto* s = make<RaiseStmt>(t().pos);
    next();
    // These tokens can follow a complete statement, so finding one means a bare raise that passes
    // on the current exception. That makes sense only within a handler.
    if (t().kind == Tok::Semi || t().kind == Tok::End || t().kind == Tok::Else || t().kind == Tok::Eof ||
        t().kind == Tok::Until || t().kind == Tok::Except || t().kind == Tok::Finally) {
        if (excepts_ == 0) fail(Msg::ReRaise, s->pos);
        return s;
    }
    Expr* e = parseExpr();
    if (e->type->k != TK::Exception) fail(Msg::IncompatibleAssign, e->pos, typeName(e->type), "Exception");
    s->e = e;
    return s;
}

Stmt* Compiler::parseExit() {
    auto* s = make<ExitStmt>(t().pos);
    // Refused anywhere in a finally part, loops included, because leaving the routine would
    // abandon that part. A routine declared inside starts again from zero.
    if (finally_ > 0) fail(Msg::NotInFinally, s->pos, "exit");
    next();
    if (accept(Tok::LParen)) {
        if (t().kind == Tok::RParen) fail(Msg::ExpressionExpected, t().pos);
        {
            Expr* v = parseExpr();
            // A value is accepted only in a function; in a procedure or in the main program there
            // is no result to set.
            if (!cur_ || !cur_->result) fail(Msg::TooManyArgs, v->pos);
            s->value = coerce(v, cur_->result, v->pos);
            s->resultSlot = cur_->resultSlot;
            expect(Tok::RParen);
        }
    }
    return s;
}

// ---- expressions ----

Expr* Compiler::parseExpr() {
    std::uint32_t p = t().pos;
    enter(p);
    Nest nest{nesting_};
    Expr* a = parseSimple();
    for (;;) {
        Tok k = t().kind;
        std::uint32_t op = t().pos;
        if (k == Tok::Eq || k == Tok::Ne || k == Tok::Lt || k == Tok::Le || k == Tok::Gt || k == Tok::Ge) {
            next();
            a = binary(k, a, parseSimple(), op);
        } else if (k == Tok::In || (k == Tok::Not && lex_.peek().kind == Tok::In)) {
            const bool negate = k == Tok::Not;
            if (negate) next();
            next();
            expect(Tok::LBrack);
            std::vector<Expr*> lo, hi;
            bool strings = a->type->k == TK::Str;
            if (!strings && !a->type->isOrdinal()) fail(Msg::OrdinalExpected, a->pos);
            if (t().kind != Tok::RBrack) parseRanges(a->type, false, lo, hi);
            expect(Tok::RBrack);
            // The membership node for ordinals works on integers, so Boolean operands are wrapped.
            // The value and both lists have to be converted alike, and a missing upper bound stays
            // null.
            if (a->type->k == TK::Bool) {
                auto toInt = [&](Expr*& x) {
                    if (!x) return;
                    auto* b = node<BoolToInt>(x->pos, {x});
                    b->a = x;
                    b->type = stdType(kStd.integer);
                    x = b;
                };
                toInt(a);
                for (auto& x : lo) toInt(x);
                for (auto& x : hi) toInt(x);
            }
            // Gathers the value and all the bounds for shape; the null entries of hi are included.
            std::vector<const Expr*> operands(lo.begin(), lo.end());
            operands.insert(operands.end(), hi.begin(), hi.end());
            operands.push_back(a);
            if (strings) {
                auto* n = make<StrInNode>(op);
                n->a = a;
                n->set = rangeSet(lo, hi);
                a = n;
            } else {
                auto* n = make<InNode>(op);
                n->a = a;
                n->set = rangeSet(lo, hi);
                a = n;
            }
            shape(a, operands, op, true);
            a->type = stdType(kStd.boolean);
            if (negate) a = unary(Tok::Not, a, op);
        } else {
            return a;
        }
    }
}

// Middle level: plus, minus, or and xor. Passing the result back in as the left operand makes "a -
// b - c" mean (a - b) - c.
Expr* Compiler::parseSimple() {
    Expr* a = parseTerm();
    for (;;) {
        Tok k = t().kind;
        if (k != Tok::Plus && k != Tok::Minus && k != Tok::Or && k != Tok::Xor) return a;
        std::uint32_t op = t().pos;
        next();
        a = binary(k, a, parseTerm(), op);
    }
}

// The tightest binary level: multiplication, division, and, and the shifts. Here too the grouping
// is from the left.
Expr* Compiler::parseTerm() {
    Expr* a = parseFactor();
    for (;;) {
        Tok k = t().kind;
        if (k != Tok::Star && k != Tok::Slash && k != Tok::Div && k != Tok::Mod && k != Tok::And && k != Tok::Shl &&
            k != Tok::Shr)
            return a;
        std::uint32_t op = t().pos;
        next();
        a = binary(k, a, parseFactor(), op);
    }
}

Expr* Compiler::parseFactor() {
    std::uint32_t p = t().pos;
    enter(p);
    Nest nest{nesting_};
    // Takes the permission for a bare type name and withdraws it at once, so arguments and indexes
    // parsed below this operand do not inherit it.
    bool typeOk = typeArgOk_;
    typeArgOk_ = false;
    switch (t().kind) {
    case Tok::Int: {
        Expr* e = constNode(stdType(kStd.integer), Value::ofInt(t().ival), p);
        next();
        return parseSelectors(e);
    }
    case Tok::Float: {
        Expr* e = constNode(stdType(kStd.floating), Value::ofFloat(t().fval), p);
        next();
        return parseSelectors(e);
    }
    case Tok::Str: {
        Value v;
        // An empty literal allocates no string object; the value stays in its default state.
        if (!t().text.empty()) v.o = new StrObj(std::string(t().text));
        Expr* e = constNode(stdType(kStd.string), std::move(v), p);
        next();
        return parseSelectors(e);
    }
    case Tok::LParen: {
        next();
        Expr* e = parseExpr();
        expect(Tok::RParen);
        return parseSelectors(e);
    }
    case Tok::At: {
        next();
        std::uint32_t np = t().pos;
        // After @ there must be the name of a script routine. Builtins and host routines are
        // refused, as they have no Func to refer to.
        Symbol* s = t().kind == Tok::Ident ? lookup(t().text) : nullptr;
        if (!s || s->kind != SymKind::Func) fail(Msg::Expected, np, "routine");
        next();
        return funcRef(s, np);
    }
    case Tok::LBrack: {  // [1, 2, 3]: a dynamic array of the items' type
        next();
        std::vector<Expr*> items;
        if (t().kind != Tok::RBrack) {
            do items.push_back(parseExpr());
            while (accept(Tok::Comma));
        }
        expect(Tok::RBrack);
        // The type comes from the first item and moves from Integer to real if a later item is
        // real. [1, 2.5] is an array of reals, and arrayLiteral then converts the 1. An empty list
        // gets the Void element type.
        Type* elem = items.empty() ? stdType(kStd.none) : items[0]->type;
        for (Expr* x : items) {
            TK k = x->type->k;
            if (k == TK::Void || k == TK::ArgList) fail(Msg::IncompatibleOperands, x->pos);
            if (k == TK::Float && elem->k == TK::Int) elem = x->type;
        }
        Type* ty = newType(TK::DynArray, "");
        ty->elem = elem;
        return parseSelectors(arrayLiteral(items, ty, p));
    }
    case Tok::Not:
    case Tok::Minus:
    case Tok::Plus: {
        Tok k = t().kind;
        next();
        // 2147483648 is one more than the largest Integer and so arrives as a real, yet with the
        // minus sign it is the smallest Integer. Comparing the source text keeps a spelling such
        // as 2.147483648e9 real.
        if (k == Tok::Minus && t().kind == Tok::Float && t().fval == 2147483648.0 &&
            lex_.source().substr(t().pos, 10) == "2147483648") {
            next();
            return constNode(stdType(kStd.integer), Value::ofInt(INT32_MIN), p);
        }
        // The sign applies to the next factor with its selectors, so "-a * b" is (-a) * b, and
        // "not a = b" is (not a) = b.
        return unary(k, parseFactor(), p);
    }
    // The if that gives a value needs both branches, since there must be a result either way.
    case Tok::If: {
        next();
        Expr* cond = requireBool(parseExpr());
        expect(Tok::Then);
        Expr* a = parseExpr();
        expect(Tok::Else);
        Expr* b = parseExpr();
        return ifExpr(cond, a, b, p);
    }
    case Tok::Ident: {
        if (t().text == "new" && lex_.peek().kind == Tok::Ident && !lookup("new")) return parseNewArray();
        std::string_view name = lex_.source().substr(p, t().text.size());
        Expr* e = parseIdentExpr();
        // Here a value is required, so a call to something without a result is refused. Statements
        // call parseIdentExpr directly and skip this test.
        if (e->type->k == TK::Void) fail(Msg::NoValue, p, name);
        if (isTypeRef(e) && !typeOk) fail(Msg::TypeAsValue, p, name);
        return e;
    }
    default: fail(Msg::UnexpectedToken, p, tokenName(t().kind));
    }
}

// Reads the bracketed list for an argument-list parameter. Each item becomes a variant, so unlike
// an array literal the items may differ in type.
Expr* Compiler::parseArgList() {
    std::uint32_t p = t().pos;
    expect(Tok::LBrack);
    std::vector<Expr*> items;
    if (t().kind != Tok::RBrack) {
        do items.push_back(coerce(parseExpr(), stdType(kStd.variant), t().pos));
        while (accept(Tok::Comma));
    }
    expect(Tok::RBrack);
    auto* n = make<ArgListNode>(p);
    shape(n, items, p);
    n->items = list(items);
    n->n = static_cast<int>(items.size());
    n->type = stdType(kStd.argList);
    return n;
}

// Reads arguments but leaves the closing parenthesis for the caller, which notes its position for
// a message about too few arguments. With no opening parenthesis the result is empty and nothing
// is consumed.
std::vector<Expr*> Compiler::parseArgs(const Signature* sig, bool fields, bool typeArgs) {
    std::vector<Expr*> args;
    if (!accept(Tok::LParen)) return args;
    if (t().kind == Tok::RParen) return args;
    do {
        // An 'a' in the signature at this place means that a bracket starts an argument list.
        // Otherwise the bracket is an ordinary array literal.
        const bool argList = sig && args.size() < std::size_t(sig->total) && sig->params[args.size()] == 'a';
        // Set again for each argument because parseFactor clears it, and cleared afterwards so
        // that it cannot leak into a width or into later code.
        typeArgOk_ = typeArgs;
        Expr* e = argList && t().kind == Tok::LBrack ? parseArgList() : parseExpr();
        typeArgOk_ = false;
        if (fields && t().kind == Tok::Colon) {  // Write(x:width:decimals)
            std::uint32_t cp = t().pos;
            next();
            auto* f = make<FieldTextNode>(cp);
            f->a = e;
            f->width = coerce(parseExpr(), stdType(kStd.integer), t().pos);
            // A second colon gives the decimals, which only numbers can have: "Write(x:8:2)" sets
            // width 8 and decimals 2.
            if (accept(Tok::Colon)) {
                if (!e->type->isNumeric()) fail(Msg::IncompatibleOperands, cp);
                f->decimals = coerce(parseExpr(), stdType(kStd.integer), t().pos);
            }
            TK k = e->type->k;
            if (k == TK::Array || k == TK::DynArray || k == TK::Record || k == TK::ArgList || k == TK::Exception ||
                k == TK::Func)
                fail(Msg::IncompatibleOperands, e->pos);
            f->type = stdType(kStd.string);
            shape(f, {e}, e->pos, true);
            e = f;
        }
        args.push_back(e);
    } while (accept(Tok::Comma));
    return args;
}

// Resolves a name by the kind of its symbol and then reads the selectors after it. statement is
// true when the name begins a statement, where a bare routine name is a call.
Expr* Compiler::parseIdentExpr(bool statement) {
    std::uint32_t p = t().pos;
    std::string_view original = lex_.source().substr(p, t().text.size());
    Symbol* s = lookup(t().text);
    if (!s) fail(Msg::UnknownName, p, original);
    next();
    switch (s->kind) {
    case SymKind::Var: return parseSelectors(varNode(s, p));
    case SymKind::Const: return parseSelectors(constNode(s->type, s->cval, p));
    case SymKind::Field: {  // a field of the record whose method runs
        // A bare field name in a method is turned into an access through self, as if "self.field"
        // had been written.
        Type* rec = s->self->type;
        auto* n = make<FieldNode>(p);
        n->base = varNode(s->self, p);
        n->index = s->slot;
        n->nfields = static_cast<int>(rec->fields.size());
        n->type = s->type;
        shape(n, {n->base}, p);
        return parseSelectors(n);
    }
    case SymKind::Func:
    case SymKind::Builtin:
    case SymKind::Host: {
        // Whether parentheses follow helps decide between a call and a reference. A function
        // without parameters, or whose first one has a default, is called even without them.
        // Overloaded routines and methods are not turned into references here.
        bool parens = t().kind == Tok::LParen;
        // Named without arguments where it cannot be a call: the routine as
        // a value (a procedure, or a function whose parameters are required).
        if (s->kind == SymKind::Func && !parens && !statement && !s->self && s->overloads.size() == 1 &&
            (!s->func->result || (!s->func->params.empty() && !s->func->params[0].def)))
            return funcRef(s, p);
        Special special = s->kind == SymKind::Builtin ? s->builtin->special : Special::None;
        bool print = special == Special::Print || special == Special::PrintLn;
        const Signature* sig = s->kind == SymKind::Builtin ? &s->builtin->sig
                               : s->kind == SymKind::Host  ? &s->host->row.sig
                                                           : nullptr;
        // Low and High are the builtins that accept a type as argument, so only they allow a bare
        // type name.
        std::vector<Expr*> args = parseArgs(sig, print, special == Special::Low || special == Special::High);
        std::uint32_t endPos = t().pos;
        if (parens) expect(Tok::RParen);
        Expr* e;
        if (s->kind == SymKind::Func)
            e = callRoutine(s, args, p, endPos);
        else if (s->kind == SymKind::Host)
            e = callHost(s->host, args, p, endPos);
        else
            e = callBuiltin(s, args, p, endPos);
        return parseSelectors(e);
    }
    case SymKind::Type: {
        Type* ty = s->type;
        if (ty->k == TK::Enum && t().kind == Tok::Dot) {  // TEnum.Name: a value named with its type
            next();
            std::uint32_t np = t().pos;
            std::string_view member = lex_.source().substr(np, t().text.size());
            std::string lower = expectIdent();
            // Compared in lower case, while the list keeps the names as typed. The values are
            // taken from the parallel list, since they need not run from zero.
            for (std::size_t k = 0; k < ty->enumNames.size(); ++k)
                if (lowerName(ty->enumNames[k]) == lower)
                    return parseSelectors(constNode(ty, Value::ofInt(ty->enumValues[k]), p));
            fail(Msg::UnknownMember, np, typeName(ty), member);
        }
        if (ty->k == TK::Exception && t().kind == Tok::Dot) {
            next();
            std::uint32_t cp = t().pos;
            if (expectIdent() != "create") fail(Msg::Expected, cp, "Create");
            expect(Tok::LParen);
            Expr* msg = coerce(parseExpr(), stdType(kStd.string), t().pos);
            expect(Tok::RParen);
            auto* n = node<NewExceptionNode>(p, {msg});
            n->msg = msg;
            n->type = ty;
            return n;
        }
        if (accept(Tok::LParen)) {  // a type cast
            Expr* e = parseExpr();
            expect(Tok::RParen);
            TK from = e->type->k;
            if ((ty->k == TK::Int || ty->k == TK::Enum) && from == TK::Bool) {
                auto* b = node<BoolToInt>(p, {e});
                b->a = e;
                b->type = ty;
                // Folded at once when the argument is constant, so a cast like Integer(True) can
                // be used where a constant is required.
                return b->a->isConst() ? fold(b) : b;
            }
            if ((ty->k == TK::Int || ty->k == TK::Enum) && (from == TK::Int || from == TK::Enum)) {
                // A constant gets a new node with the target type; another node is simply
                // relabelled, as integers and enums share one representation. No range check is
                // made, so an enum may hold a value that has no name.
                if (e->isConst()) return constNode(ty, static_cast<ConstNode*>(e)->v, p);
                e->type = ty;
                return e;
            }
            // A Boolean made from an integer is the comparison with zero: 0 gives False, and 5
            // gives True.
            if (ty->k == TK::Bool && from == TK::Int)
                return binary(Tok::Ne, e, constNode(stdType(kStd.integer), Value::ofInt(0), p), p);
            return coerce(e, ty, p);
        }
        // A bare type name, for Low, High and the like.
        auto* c = make<ConstNode>(p);
        // Not a real constant: the node carries the type and a zero, and depth 0 is the mark by
        // which it is told apart from a value. Users must test isTypeRef before reading the value.
        c->type = ty;
        c->v = Value::ofInt(0);
        c->depth = 0;  // marks a type reference
        return c;
    }
    case SymKind::Unit: {
        // A unit name is only a prefix. What follows the dot is looked up like any other name,
        // without a check that it belongs to that unit.
        expect(Tok::Dot);
        if (t().kind != Tok::Ident) fail(Msg::Expected, t().pos, "identifier");
        return parseIdentExpr();
    }
    }
    fail(Msg::UnknownName, p, original);
}

// Applies indexes, members and calls one after another, each wrapping the node so far, until a
// token fits none of them. "a[1].x" becomes a field node over an index node.
Expr* Compiler::parseSelectors(Expr* e) {
    for (;;) {
        std::uint32_t p = t().pos;
        if (t().kind == Tok::LBrack) {
            next();
            // A comma is a shorter form of further brackets, so a[i, j] is a[i][j]. The kind is
            // read anew in each round because e has moved to the element type.
            do {
                TK k = e->type->k;
                Expr* idx = parseExpr();
                if (idx->type->k == TK::Variant) idx = coerce(idx, stdType(kStd.integer), idx->pos);
                if (k == TK::Str) {
                    if (idx->type->k != TK::Int) fail(Msg::IntegerExpected, idx->pos);
                    auto* n = node<StrIndexNode>(p, {e, idx});
                    n->base = e;
                    n->index = idx;
                    n->type = stdType(kStd.string);
                    e = n;
                } else if (k == TK::Array || k == TK::DynArray) {
                    // Only a fixed array can be indexed by a Boolean, as its dimension may have
                    // been declared with that type; a dynamic array needs an integer or an enum.
                    if (k == TK::Array && idx->type->k == TK::Bool) {  // array[Boolean] of ...
                        auto* b = node<BoolToInt>(idx->pos, {idx});
                        b->a = idx;
                        b->type = stdType(kStd.integer);
                        idx = b;
                    }
                    if (idx->type->k != TK::Int && idx->type->k != TK::Enum) fail(Msg::IntegerExpected, idx->pos);
                    auto* n = node<IndexNode>(p, {e, idx});
                    n->base = e;
                    n->index = idx;
                    // For array[1..3] lo is 1 and count is 3, enough to check and shift the index.
                    // A dynamic array starts at 0 and has count -1, since its length is known only
                    // when it runs.
                    n->lo = k == TK::Array ? e->type->lo : 0;
                    n->count = k == TK::Array ? static_cast<std::int32_t>(e->type->count()) : -1;
                    n->type = e->type->elem;
                    e = n;
                } else {
                    fail(Msg::ArrayExpected, p);
                }
            } while (accept(Tok::Comma));
            expect(Tok::RBrack);
        } else if (t().kind == Tok::Dot) {
            next();
            std::uint32_t fp = t().pos;
            std::string_view original = lex_.source().substr(fp, t().text.size());
            std::string name = expectIdent();
            if (e->type->k == TK::Record) {
                int idx = -1;
                for (std::size_t k = 0; k < e->type->fields.size(); ++k)
                    if (e->type->fields[k].name == name) idx = static_cast<int>(k);
                Func* method = nullptr;
                for (Func* m : e->type->methods)
                    if (lowerName(m->name) == name) method = m;
                // Methods are tried before fields. The call is built and the loop goes on, so
                // selectors may follow the result.
                if (method) {
                    bool parens = t().kind == Tok::LParen;
                    std::vector<Expr*> args = parseArgs(nullptr);
                    std::uint32_t endPos = t().pos;
                    if (parens) expect(Tok::RParen);
                    // The record becomes the first argument, which matches the hidden self
                    // parameter at the front of the method's list.
                    args.insert(args.begin(), e);
                    e = callUser(method, args, p, endPos);
                    continue;
                }
                if (idx < 0) fail(Msg::UnknownField, fp, original);
                auto* n = node<FieldNode>(p, {e});
                n->base = e;
                n->index = idx;
                n->nfields = static_cast<int>(e->type->fields.size());
                n->type = e->type->fields[std::size_t(idx)].type;
                e = n;
            } else if (e->type->k == TK::Exception) {
                if (name == "message") {
                    auto* n = node<ExcMessageNode>(p, {e});
                    n->base = e;
                    n->type = stdType(kStd.string);
                    e = n;
                } else if (name == "classname") {
                    auto* n = node<ExcClassNameNode>(p, {e});
                    n->base = e;
                    n->type = stdType(kStd.string);
                    e = n;
                } else {
                    fail(Msg::UnknownField, fp, original);
                }
            } else {
                e = parseMember(e, name, original, p);
            }
        } else if (t().kind == Tok::LParen && e->type->k == TK::Func) {  // a call through a routine value
            next();
            std::vector<Expr*> args;
            if (t().kind != Tok::RParen) {
                do args.push_back(parseExpr());
                while (accept(Tok::Comma));
            }
            std::uint32_t endPos = t().pos;
            expect(Tok::RParen);
            e = callValue(e, args, p, endPos);
        } else {
            return e;
        }
    }
}

// x.Name(args) on a value that is not a record: array, string and number
// members, and the name of an enumeration value.
Expr* Compiler::parseMember(Expr* recv, const std::string& name, std::string_view original, std::uint32_t pos) {
    Type* ty = recv->type;
    TK k = ty->k;
    if (isTypeRef(recv)) fail(Msg::TypeAsValue, recv->pos, typeName(ty));
    bool parens = t().kind == Tok::LParen;
    std::vector<Expr*> args = parseArgs(nullptr);
    std::uint32_t endPos = t().pos;
    if (parens) expect(Tok::RParen);
    auto unknown = [&]() { fail(Msg::UnknownMember, pos, typeName(ty), original); };
    auto noArgs = [&]() {
        if (!args.empty()) fail(Msg::TooManyArgs, args[0]->pos);
    };
    if (k == TK::Enum) {
        noArgs();
        if (name == "name") {
            auto* n = node<EnumNameNode>(pos, {recv});
            n->a = recv;
            n->type = stdType(kStd.string);
            return n;
        }
        if (name == "value" || name == "ord") {
            std::vector<Expr*> one{recv};
            return callSpecial(Special::Ord, one, pos, endPos);
        }
        unknown();
    }
    if (k == TK::Array || k == TK::DynArray) {
        if (Expr* e = arrayMember(recv, name, args, pos, endPos)) return e;
        // Join is the one array member that arrayMember does not handle; it falls through to the
        // table under the letter 'y'.
        if (k != TK::DynArray || name != "join") unknown();
    }
    if (k == TK::Str && (name == "low" || name == "high")) {
        noArgs();
        std::vector<Expr*> one{recv};
        return callSpecial(name == "high" ? Special::High : Special::Low, one, pos, endPos);
    }
    // The table's signatures begin with the type of the receiver, so this letter selects the
    // entries that apply to it.
    char letter = k == TK::Str        ? 's'
                  : k == TK::Int      ? 'i'
                  : ty->isFloat()     ? 'f'
                  : k == TK::Bool     ? 'b'
                  : k == TK::DynArray ? 'y'
                                      : 0;
    int first = -1, n = 0;
    // Notes the first match and the number of matches. They are handed on as a start and a count,
    // so entries with the same name and receiver have to stand next to each other in kMembers.
    for (int m = 0; m < kMemberCount; ++m)
        if (name == kMembers[m].name && kMembers[m].sig.params[0] == letter) {
            if (first < 0) first = m;
            ++n;
        }
    if (first < 0) unknown();
    // A temporary symbol makes the member look like a named builtin, so callBuiltin can choose
    // among the overloads, with the receiver as first argument.
    Symbol* s = prog_.arena.make<Symbol>();
    s->kind = SymKind::Builtin;
    s->name = name;
    s->builtin = &kMembers[first];
    s->nBuiltin = n;
    args.insert(args.begin(), recv);
    return callBuiltin(s, args, pos, endPos);
}

// Members of arrays; null for a name that is none of them.
Expr* Compiler::arrayMember(Expr* recv, const std::string& name, std::vector<Expr*>& args, std::uint32_t pos,
                            std::uint32_t endPos) {
    Type* ty = recv->type;
    Type* elem = ty->elem;
    Type* none = stdType(kStd.none);
    Type* intT = stdType(kStd.integer);
    Type* fltT = stdType(kStd.floating);
    // The list passed to the library: receiver first, then the written arguments, then hidden
    // constants that the branches below append. args keeps the original nodes, whose types are
    // still needed after conversion.
    std::vector<Expr*> all{recv};
    all.insert(all.end(), args.begin(), args.end());
    auto want = [&](std::size_t lo, std::size_t hi) {
        if (args.size() < lo) fail(Msg::MoreArgsExpected, endPos);
        if (args.size() > hi) fail(Msg::TooManyArgs, args[hi]->pos);
    };
    auto toInt = [&](std::size_t k) { all[k] = coerce(all[k], intT, all[k]->pos); };
    auto constInt = [&](std::int32_t v) { return constNode(intT, Value::ofInt(v), pos); };
    if (name == "length" || name == "count" || name == "high" || name == "low") {
        want(0, 0);
        return callSpecial(name == "high"  ? Special::High
                           : name == "low" ? Special::Low
                                           : Special::Length,
                           all, pos, endPos);
    }
    // The members above work on both kinds of array; those below change the length or need
    // run-time storage, so a fixed array gets null and the caller reports the name as unknown.
    if (ty->k != TK::DynArray) return nullptr;
    TK ek = elem->k;
    // Sorts element types into the few ways of comparing. Enums compare as integers, and Void
    // means that there is no order or equality to use, for example with records.
    TK cmpKind = ek == TK::Int || ek == TK::Enum ? TK::Int
                 : elem->isFloat()               ? TK::Float
                 : ek == TK::Bool                ? TK::Bool
                 : ek == TK::Str                 ? TK::Str
                                                 : TK::Void;
    auto comparable = [&]() {
        if (cmpKind == TK::Void) fail(Msg::IncompatibleOperands, pos);
        // The kind travels as a trailing constant, so one library routine can serve several
        // element types. It must be added after the written arguments have been converted.
        all.push_back(constInt(static_cast<std::int32_t>(cmpKind)));
    };
    // Only the receiver is passed by reference. Calls that merely read the array pass null in
    // place of this table, so their receiver need not be a variable.
    bool byRef[Signature::kMaxParams] = {true};
    if (name == "add" || name == "push") {
        want(1, Signature::kMaxParams - 1);
        requireVar(recv);
        // The same choice as for +=: an array that fits the element type is one element, otherwise
        // its own elements are appended. With two or more arguments each one is taken as an
        // element.
        if (args.size() == 1 && (args[0]->type->k == TK::Array || args[0]->type->k == TK::DynArray) &&
            !assignable(args[0]->type, elem)) {  // a.Add(otherArray): its elements
            all[1] = arrayOperand(all[1], elem);
            all.push_back(constInt(args[0]->type->k == TK::Array ? std::int32_t(args[0]->type->count()) : -1));
            return makeBuiltinCall(lib::arrAppend, none, all, byRef, pos);
        }
        for (std::size_t k = 1; k < all.size(); ++k) all[k] = coerce(all[k], elem, all[k]->pos);
        return makeBuiltinCall(lib::arrAdd, none, all, byRef, pos);
    }
    if (name == "delete") {
        want(1, 2);
        requireVar(recv);
        toInt(1);
        // Without a second argument one element is deleted; the toInt below then sees an Integer
        // in either case.
        if (all.size() == 2) all.push_back(constInt(1));
        toInt(2);
        return makeBuiltinCall(lib::arrDelete, none, all, byRef, pos);
    }
    if (name == "sort" || name == "indexof" || name == "contains" || name == "remove") {
        bool sort = name == "sort";
        want(sort ? 0 : 1, sort ? 0 : 1);
        if (sort || name == "remove") requireVar(recv);
        if (!sort) all[1] = coerce(all[1], elem, all[1]->pos);
        comparable();
        if (sort) return makeBuiltinCall(lib::arrSort, none, all, byRef, pos);
        if (name == "remove") return makeBuiltinCall(lib::arrRemove, intT, all, byRef, pos);
        Expr* idx = makeBuiltinCall(lib::arrIndexOf, intT, all, nullptr, pos);
        if (name == "indexof") return idx;
        // Contains is the index search compared with zero, so it needs no library routine of its
        // own.
        return binary(Tok::Ge, idx, constInt(0), pos);
    }
    if (name == "reverse" || name == "clear" || name == "pack") {
        want(0, 0);
        requireVar(recv);
        return makeBuiltinCall(name == "reverse" ? lib::arrReverse
                               : name == "clear" ? lib::arrClear
                                                 : lib::arrPack,
                               none, all, byRef, pos);
    }
    if (name == "setlength") return callSpecial(Special::SetLength, all, pos, endPos);
    if (name == "insert") {
        want(2, 2);
        requireVar(recv);
        toInt(1);
        all[2] = coerce(all[2], elem, all[2]->pos);
        return makeBuiltinCall(lib::arrInsert, none, all, byRef, pos);
    }
    if (name == "move" || name == "swap") {
        want(2, 2);
        requireVar(recv);
        toInt(1);
        toInt(2);
        return makeBuiltinCall(name == "move" ? lib::arrMove : lib::arrSwap, none, all, byRef, pos);
    }
    if (name == "copy") {
        want(1, 2);
        toInt(1);
        // With no count given, the largest Integer stands for one.
        if (all.size() == 2) all.push_back(constInt(INT32_MAX));
        toInt(2);
        return makeBuiltinCall(lib::arrCopy, ty, all, nullptr, pos);
    }
    if (name == "peek" || name == "pop") {
        want(0, 0);
        bool pop = name == "pop";
        if (pop) requireVar(recv);
        // Peek and Pop share a routine and differ in this flag. Pop shortens the array, so only
        // then is a variable needed and the receiver passed by reference.
        all.push_back(constInt(pop));
        return makeBuiltinCall(lib::arrPeek, elem, all, pop ? byRef : nullptr, pos);
    }
    if (name == "min" || name == "max") {
        want(0, 0);
        comparable();
        // Booleans can be searched and sorted but have no minimum or maximum here.
        if (cmpKind == TK::Bool) fail(Msg::IncompatibleOperands, pos);
        all.push_back(constInt(name == "max"));
        return makeBuiltinCall(lib::arrMinMax, elem, all, nullptr, pos);
    }
    if (name == "offset" || name == "multiply" || name == "offsetscaled") {
        // Arrays of reals: each element plus (or times) a number, or the
        // element of another array at the same index.
        if (!elem->isFloat()) return nullptr;
        bool scaled = name == "offsetscaled";
        want(scaled ? 2 : 1, scaled ? 2 : 1);
        requireVar(recv);
        TK ak = args[0]->type->k;
        bool arr = ak == TK::Array || ak == TK::DynArray;
        if (arr)
            all[1] = arrayOperand(all[1], elem);
        else
            all[1] = coerce(all[1], fltT, all[1]->pos);
        // Puts a factor of 1 where OffsetScaled has its second argument, so the three members pass
        // the same five arguments: array, operand, factor, count and flags.
        if (!scaled) all.push_back(constNode(fltT, Value::ofFloat(1), pos));
        all[2] = coerce(all[2], fltT, all[2]->pos);
        // Bit 1 says that the operand is an array, bit 2 that the elements are multiplied.
        // Multiply with a dynamic array gives flags 3 and count -1; Offset with a number gives
        // flags 0 and count -1.
        std::int32_t flags = (arr ? 1 : 0) | (name == "multiply" ? 2 : 0);
        all.push_back(constInt(arr && ak == TK::Array ? std::int32_t(args[0]->type->count()) : -1));
        all.push_back(constInt(flags));
        return makeBuiltinCall(lib::arrArith, none, all, byRef, pos);
    }
    if (name == "map" || name == "filter" || name == "foreach") {
        want(1, 1);
        Expr* f = args[0];
        if (f->type->k != TK::Func) fail(Msg::IncompatibleAssign, f->pos, typeName(f->type), "routine");
        const Func* proto = f->type->proto;
        const Param* p0 = proto->params.empty() ? nullptr : &proto->params[0];
        bool fits = p0 && !p0->byRef;
        // The routine is called with the element alone, so further parameters must have defaults.
        // The first may not be by reference.
        for (std::size_t k = 1; fits && k < proto->params.size(); ++k) fits = proto->params[k].def != nullptr;
        // Integer elements may go to a routine that takes a real; the flag asks for that
        // conversion. Otherwise the types must be the same, or of one kind and assignable.
        bool toFloat = fits && ek == TK::Int && p0->type->isFloat();
        if (fits && !toFloat) fits = p0->type == elem || (p0->type->k == ek && assignable(elem, p0->type));
        if (!fits) fail(Msg::IncompatibleAssign, f->pos, typeName(f->type), "routine of " + typeName(elem));
        auto* n = node<ArrFuncNode>(pos, {recv, f}, true);
        n->arr = recv;
        n->fn = f;
        n->toFloat = toFloat;
        if (name == "map") {
            if (!proto->result) fail(Msg::NoValue, f->pos, proto->name);
            n->kind = ArrFuncNode::Kind::Map;
            // Map gives a new array type over the routine's result, which may differ from the
            // source's element type. Filter keeps the source's type, and ForEach has no result.
            n->type = newType(TK::DynArray, "");
            n->type->elem = proto->result;
        } else if (name == "filter") {
            if (!proto->result || proto->result->k != TK::Bool) fail(Msg::BooleanExpected, f->pos);
            n->kind = ArrFuncNode::Kind::Filter;
            n->type = ty;
        } else {
            n->kind = ArrFuncNode::Kind::ForEach;
            n->type = none;
        }
        return n;
    }
    return nullptr;
}

// ---- routines the checker resolves itself ----

Expr* Compiler::callSpecial(Special special, std::vector<Expr*>& args, std::uint32_t pos, std::uint32_t endPos) {
    Type* intT = stdType(kStd.integer);
    auto need = [&](std::size_t lo, std::size_t hi) {
        if (args.size() < lo) fail(Msg::MoreArgsExpected, endPos);
        if (args.size() > hi) fail(Msg::TooManyArgs, args[hi]->pos);
    };
    switch (special) {
    case Special::Print:
    case Special::PrintLn: {
        // All the arguments are joined into one string, so the library prints once: Write(1, 'a')
        // becomes the text of 1 plus 'a'. Without arguments an empty string is printed.
        Expr* text = nullptr;
        for (Expr* a : args) {
            TK k = a->type->k;
            if (k == TK::Array || k == TK::DynArray || k == TK::Record || k == TK::ArgList || k == TK::Void ||
                k == TK::Exception || k == TK::Func)
                fail(Msg::IncompatibleOperands, a->pos);
            Expr* s = a;
            if (a->type->k != TK::Str) {
                auto* n = node<ToTextNode>(a->pos, {a});
                n->a = a;
                n->type = stdType(kStd.string);
                s = n;
            }
            text = text ? binary(Tok::Plus, text, s, a->pos) : s;
        }
        std::vector<Expr*> one;
        if (text)
            one.push_back(text);
        else
            one.push_back(constNode(stdType(kStd.string), Value(), pos));
        return makeBuiltinCall(special == Special::Print ? lib::print : lib::printLn, stdType(kStd.none), one, nullptr,
                               pos);
    }
    case Special::Length: {
        need(1, 1);
        TK k = args[0]->type->k;
        // The length of a fixed array is part of its type, so it becomes a constant, and the
        // argument does not appear in the result.
        if (k == TK::Array)
            return constNode(intT, Value::ofInt(static_cast<std::int32_t>(args[0]->type->count())), pos);
        if (k == TK::DynArray) return makeBuiltinCall(lib::arrLength, intT, args, nullptr, pos);
        return nullptr;
    }
    case Special::Low:
    case Special::High: {
        need(1, 1);
        Type* ty = args[0]->type;
        bool low = special == Special::Low;
        // The bounds are known from the type. For an enum the answer keeps the enum type, so it
        // can be assigned to a variable of that type.
        if (ty->k == TK::Array || ty->k == TK::Enum)
            return constNode(ty->k == TK::Enum ? ty : intT, Value::ofInt(low ? ty->lo : ty->hi), pos);
        // Integer has limits only as a type: "High(Integer)" is a constant, while an Integer value
        // falls through to the error at the end.
        if (ty->k == TK::Int && isTypeRef(args[0]))
            return constNode(intT, Value::ofInt(low ? INT32_MIN : INT32_MAX), pos);
        if (ty->k == TK::DynArray) {
            if (low) return constNode(intT, Value::ofInt(0), pos);
            return makeBuiltinCall(lib::arrHigh, intT, args, nullptr, pos);
        }
        // Strings count from 1, so Low is 1 and High equals the length; a dynamic array counts
        // from 0.
        if (ty->k == TK::Str) {
            if (low) return constNode(intT, Value::ofInt(1), pos);
            return makeBuiltinCall(lib::strLength, intT, args, nullptr, pos);
        }
        if (ty->k == TK::Bool) return constNode(ty, Value::ofBool(!low), pos);
        fail(Msg::ArrayExpected, args[0]->pos);
    }
    case Special::SetLength: {
        need(2, 2);
        requireVar(args[0]);
        args[1] = coerce(args[1], intT, args[1]->pos);
        bool byRef[2] = {true, false};
        TK k = args[0]->type->k;
        if (k == TK::Str) return makeBuiltinCall(lib::strSetLength, stdType(kStd.none), args, byRef, pos);
        if (k == TK::DynArray) return makeBuiltinCall(lib::arrSetLength, stdType(kStd.none), args, byRef, pos);
        fail(Msg::ArrayExpected, args[0]->pos);
    }
    case Special::Inc:
    case Special::Dec: {
        need(1, 2);
        requireVar(args[0]);
        if (args[0]->type->k != TK::Int && args[0]->type->k != TK::Enum) fail(Msg::OrdinalExpected, args[0]->pos);
        // The step defaults to 1. It is added before the conversion, so both forms reach the
        // library with two arguments.
        if (args.size() == 1) args.push_back(constNode(intT, Value::ofInt(1), pos));
        args[1] = coerce(args[1], intT, args[1]->pos);
        bool byRef[2] = {true, false};
        // Gives the new value too, so that it also serves in an expression.
        Type* rt = args[0]->type->k == TK::Enum ? args[0]->type : intT;
        return makeBuiltinCall(special == Special::Inc ? lib::incInt : lib::decInt, rt, args, byRef, pos);
    }
    case Special::Ord: {
        need(1, 1);
        Expr* a = args[0];
        TK k = a->type->k;
        if (k == TK::Int || k == TK::Enum) {
            if (a->isConst()) return constNode(intT, static_cast<ConstNode*>(a)->v, pos);
            // Adding zero gives a new node to label as Integer. Changing the type on the argument
            // itself would relabel the caller's expression.
            auto* n = node<IntBinK<Op::Add>>(pos, {a});  // a copy typed Integer
            n->a = a;
            n->k = 0;
            n->type = intT;
            return n;
        }
        if (k == TK::Bool) {
            auto* b = node<BoolToInt>(pos, {a});
            b->a = a;
            b->type = intT;
            return a->isConst() ? fold(b) : b;
        }
        if (k == TK::Str || k == TK::Variant) {
            args[0] = coerce(a, stdType(kStd.string), a->pos);
            return makeBuiltinCall(lib::ordStr, intT, args, nullptr, pos);
        }
        fail(Msg::OrdinalExpected, a->pos);
    }
    case Special::Succ:
    case Special::Pred: {
        need(1, 1);
        Expr* a = args[0];
        if (a->type->k != TK::Int && a->type->k != TK::Enum) fail(Msg::OrdinalExpected, a->pos);
        auto* n = node<IntBinK<Op::Add>>(pos, {a});
        n->a = a;
        // The constant is unsigned, so ~0u is 4294967295, which acts as -1 when the addition wraps
        // at 32 bits: 5 plus it gives 4. Succ and Pred can therefore share the addition node.
        n->k = special == Special::Succ ? 1u : ~0u;
        n->type = a->type;
        return n;
    }
    case Special::Assigned: {
        need(1, 1);
        if (args[0]->type->k != TK::Func) fail(Msg::IncompatibleOperands, args[0]->pos);
        auto* n = node<AssignedNode>(pos, {args[0]});
        n->a = args[0];
        n->type = stdType(kStd.boolean);
        return n;
    }
    case Special::Swap: {
        need(2, 2);
        requireVar(args[0]);
        requireVar(args[1]);
        Type* a = args[0]->type;
        Type* b = args[1]->type;
        // Values are exchanged without conversion, so the two types must be identical, or of the
        // same kind and assignable in both directions.
        if (a != b && !(a->k == b->k && assignable(a, b) && assignable(b, a)))
            fail(Msg::IncompatibleAssign, args[1]->pos, typeName(b), typeName(a));
        bool byRef[2] = {true, true};
        return makeBuiltinCall(lib::swapValues, stdType(kStd.none), args, byRef, pos);
    }
    default: return nullptr;
    }
}

}  // namespace kelto::script
