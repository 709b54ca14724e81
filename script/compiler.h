// One pass from text to executable tree: the parser (parser.cpp) reads the
// syntax and the checker (checker.cpp) resolves names and types and builds
// the typed nodes as it goes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine_impl.h"
#include "lexer.h"

namespace kelto::script {

// Same parameters (kinds of passing and types) and the same result.
bool sameType(const Type* a, const Type* b);
bool sameHeader(const Func& f, const std::vector<Param>& params, const Type* result);
std::string lowerName(std::string_view s);

// Evaluation recurses down the tree, so its height is bounded.
constexpr int kMaxExprDepth = 1000;

class Compiler {
public:
    Compiler(Engine::Impl& eng, Program::Impl& prog, std::string_view src);
    void compileProgram();

private:
    struct Scope {
        std::vector<Symbol*> syms;
        Func* func;  // null at top level
    };

    // ---- parser.cpp ----
    void parseDeclaration(std::vector<Stmt*>& init);
    void parseVarSection(std::vector<Stmt*>& init, bool inlineVar);
    void parseConstSection(std::vector<Stmt*>& init);
    void parseTypeSection();
    void parseRoutine();
    void parseHeader(bool isFunc, std::vector<Param>& params, Type*& result);
    Func* newFunc(const std::string& name, std::uint32_t pos, std::vector<Param> params, Type* result);
    Type* parseType();
    Stmt* parseStatement();
    Block* parseStatementList(Tok end1, Tok end2 = Tok::Eof, Tok end3 = Tok::Eof);
    Stmt* parseSimpleStatement();
    Stmt* parseIf();
    Stmt* parseLoopBody();
    Stmt* parseWhile();
    Stmt* parseRepeat();
    Stmt* parseFor();
    Expr* parseInit(Type* ty);
    Expr* arrayLiteral(std::vector<Expr*>& items, Type* ty, std::uint32_t pos);
    Stmt* parseCase();
    void parseRanges(Type* ty, bool constants, std::vector<Expr*>& lo, std::vector<Expr*>& hi);
    RangeSet rangeSet(const std::vector<Expr*>& lo, const std::vector<Expr*>& hi);
    Stmt* parseTry();
    Stmt* parseRaise();
    Stmt* parseExit();
    Expr* parseExpr();
    Expr* parseSimple();
    Expr* parseTerm();
    Expr* parseFactor();
    Expr* parseIdentExpr(bool statement = false);
    Expr* parseSelectors(Expr* e);
    Expr* parseMember(Expr* recv, const std::string& name, std::string_view original, std::uint32_t pos);
    std::vector<Expr*> parseArgs(const Signature* sig, bool fields = false, bool typeArgs = false);
    Expr* parseArgList();
    Value constValue(Expr* e, TK want);
    // Expressions that must be constant: library functions of constants are
    // worked out here (Ord('a') + 1, Length(cName)).
    Expr* parseConstExpr();
    Expr* parseConstSimple();
    // An array literal of constants as one constant value; anything else as it is.
    Expr* constArray(Expr* e);
    Expr* parseNewArray();
    Expr* ifExpr(Expr* cond, Expr* a, Expr* b, std::uint32_t pos);
    // An array whose elements are appended to an array of elem.
    Expr* arrayOperand(Expr* e, Type* elem);
    Expr* arrayMember(Expr* recv, const std::string& name, std::vector<Expr*>& args, std::uint32_t pos,
                      std::uint32_t endPos);

    // ---- checker.cpp ----
    Symbol* lookup(const std::string& name);
    Symbol* declare(const std::string& name, SymKind kind, std::uint32_t pos);
    int newSlot();
    int level() const { return cur_ ? cur_->level : 0; }
    Expr* varNode(Symbol* s, std::uint32_t pos);
    Expr* constNode(Type* t, Value v, std::uint32_t pos);
    Expr* coerce(Expr* e, Type* to, std::uint32_t pos);
    bool assignable(Type* from, Type* to) const;
    Expr* binary(Tok op, Expr* a, Expr* b, std::uint32_t pos);
    Expr* unary(Tok op, Expr* a, std::uint32_t pos);
    Expr* fold(Expr* e);
    Expr* requireBool(Expr* e);
    Stmt* assign(Expr* lhs, Expr* rhs, std::uint32_t pos);
    Stmt* slotAdd(VarBase* lv, Expr* rhs, std::uint32_t pos);
    template <Value* Ctx::*Base>
    Stmt* slotAssign(TK kind, int slot, Expr* rhs, std::uint32_t pos);
    Expr* callUser(Func* f, std::vector<Expr*>& args, std::uint32_t pos, std::uint32_t endPos);
    ArgKind* bindArgs(const Func* f, std::vector<Expr*>& args, std::uint32_t endPos);
    Expr* callRoutine(Symbol* s, std::vector<Expr*>& args, std::uint32_t pos, std::uint32_t endPos);
    Expr* callValue(Expr* callee, std::vector<Expr*>& args, std::uint32_t pos, std::uint32_t endPos);
    Expr* funcRef(Symbol* s, std::uint32_t pos);
    Expr* callHost(const HostDecl* h, std::vector<Expr*>& args, std::uint32_t pos, std::uint32_t endPos);
    Expr* callBuiltin(Symbol* s, std::vector<Expr*>& args, std::uint32_t pos, std::uint32_t endPos);
    const Builtin* pickRow(const Builtin* rows, int n, std::vector<Expr*>& args, bool* byRef, std::uint32_t pos,
                           std::uint32_t endPos);
    Expr* callSpecial(Special special, std::vector<Expr*>& args, std::uint32_t pos, std::uint32_t endPos);
    Expr* makeBuiltinCall(BuiltinFn fn, Type* result, std::vector<Expr*>& args, const bool* byRef, std::uint32_t pos);
    Expr* requireVar(Expr* e);
    Type* newType(TK k, std::string name);
    // A bare type name, as Low and High take it.
    static bool isTypeRef(const Expr* e) { return e->isConst() && e->depth == 0; }
    static std::string typeName(const Type* t);
    Type* letterType(char c) const;
    static const Builtin* findBuiltin(const char* name);

    [[noreturn]] void fail(Msg m, std::uint32_t pos, std::string_view a = {}, std::string_view b = {});
    const Token& t() const { return lex_.tok(); }
    void next() { lex_.next(); }
    bool accept(Tok k) {
        if (lex_.tok().kind != k) return false;
        lex_.next();
        return true;
    }
    void expect(Tok k);
    // Like expect, naming the line of the opening word when it is far away.
    void expectClose(Tok k, Tok opener, std::uint32_t openPos);
    std::string expectIdent();
    void enter(std::uint32_t pos);
    void leave() { --nesting_; }

    template <class T>
    T* make(std::uint32_t pos) {
        T* n = prog_.arena.make<T>();
        n->pos = pos;
        return n;
    }
    // Every expression node with operands takes its shape here: one taller
    // than its tallest operand, calling when an operand calls or when it is a
    // call itself, and refused past the height limit.
    template <class Kids>
    void shape(Expr* n, const Kids& kids, std::uint32_t pos, bool isCall = false) {
        int d = 0;
        bool calls = isCall;
        for (const Expr* k : kids)
            if (k) {
                if (k->depth > d) d = k->depth;
                calls = calls || k->hasCall;
            }
        if (d >= kMaxExprDepth) fail(Msg::NestingTooDeep, pos);
        n->depth = static_cast<std::uint16_t>(d + 1);
        n->hasCall = calls;
    }
    void shape(Expr* n, std::initializer_list<const Expr*> kids, std::uint32_t pos, bool isCall = false) {
        shape<std::initializer_list<const Expr*>>(n, kids, pos, isCall);
    }
    template <class T>
    T* node(std::uint32_t pos, std::initializer_list<const Expr*> kids, bool isCall = false) {
        T* n = make<T>(pos);
        shape(n, kids, pos, isCall);
        return n;
    }
    template <class T>
    T** list(const std::vector<T*>& v) {
        T** a = prog_.arena.array<T*>(v.size());
        for (std::size_t k = 0; k < v.size(); ++k) a[k] = v[k];
        return a;
    }

    Engine::Impl& eng_;
    Program::Impl& prog_;
    Lexer lex_;
    std::vector<Scope> scopes_;
    Func* cur_ = nullptr;
    int loops_ = 0;
    int nesting_ = 0;
    // finally blocks around the statement being read, and loops_ when the
    // innermost one began: break and exit may not leave a finally block.
    int finally_ = 0;
    int loopsAtFinally_ = 0;
    int excepts_ = 0;             // except blocks around it, for a bare raise
    bool typeArgOk_ = false;      // the next factor may be a bare type name (Low, High)
    bool folding_ = false;        // inside a constant expression
    std::vector<Func*> methods_;  // of all records, to check that each got a body
    Ctx foldCtx_;
};

}  // namespace kelto::script
