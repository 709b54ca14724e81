// The public face of the engine: compile, run, host units, messages.
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <stdexcept>

#include "compiler.h"
#include "engine_impl.h"

#if defined(__linux__)
#include <pthread.h>
#endif

namespace kelto::script {

// Builds the name table scripts are compiled against, registers host units in it, and compiles and
// runs programs. The Engine constructor fills the table from the library rows, the standard types
// and the constants true and false; addUnit adds to it, so a unit must be added before compiling a
// script that uses it. compile and run turn script errors and most lack of memory into messages on
// the Program, which pile up from run to run, while addUnit throws on a bad declaration.
const StdTypes kStd;

namespace {
std::string lower(std::string_view s) {
    std::string out(s);
    for (auto& ch : out)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
    return out;
}

char hostLetter(HostType t) {
    switch (t) {
    case HostType::Integer: return 'i';
    case HostType::Float: return 'f';
    case HostType::String: return 's';
    case HostType::Boolean: return 'b';
    }
    return 'x';
}

const char* hostTypeName(HostType t) {
    switch (t) {
    case HostType::Integer: return "Integer";
    case HostType::Float: return "Float";
    case HostType::String: return "String";
    case HostType::Boolean: return "Boolean";
    }
    return "?";
}

// Registration messages, built from pieces in one place: they are rare, and
// chains of + cost the player's code size at every use.
std::string text(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view p : parts) out.append(p);
    return out;
}

const char* gives(const std::optional<HostType>& result) { return result ? hostTypeName(*result) : "nothing"; }

std::string parameters(std::size_t n) { return text({std::to_string(n), n == 1 ? " parameter" : " parameters"}); }

#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kStackReserve = 1u << 20;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr std::size_t kStackReserve = 1u << 20;
#else
constexpr std::size_t kStackReserve = 256u << 10;
#endif
#else
constexpr std::size_t kStackReserve = 256u << 10;
#endif

// The lowest frame address a run may reach before it reports a stack
// overflow: the thread's stack end plus a reserve for unwinding and the host.
const char* stackLimitHere() {
    const char* here = static_cast<const char*>(__builtin_frame_address(0));
#if defined(__linux__)
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) == 0) {
        void* addr = nullptr;
        std::size_t size = 0;
        int rc = pthread_attr_getstack(&attr, &addr, &size);
        // pthread_getattr_np may allocate memory for attr, so it is destroyed before rc is looked
        // at.
        pthread_attr_destroy(&attr);
        if (rc == 0 && addr && size > kStackReserve * 2) {
            // addr is the lowest address and the stack grows down toward it: with a reserve of 256
            // KiB, an 8 MiB stack is used down to its last 256 KiB.
            const char* low = static_cast<const char*>(addr) + kStackReserve;
            // A limit at or above the current frame would count as an overflow from the start.
            if (low < here) return low;
        }
    }
#endif
    return here - (1u << 20);
}
}  // namespace

std::string Message::toString() const {
    std::string out = kind == Kind::RuntimeError   ? "Runtime Error: "
                      : kind == Kind::CompileError ? "Syntax Error: "
                      : kind == Kind::Warning      ? "Warning: "
                                                   : "Hint: ";
    out += text;
    out += " [line: " + std::to_string(line) + ", column: " + std::to_string(column) + "]";
    return out;
}

Program::Program(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here because unique_ptr can delete Impl only where it is a complete type.
Program::~Program() = default;

bool Program::hasErrors() const {
    for (const auto& m : impl_->messages)
        if (m.isError()) return true;
    return false;
}
// Tells of compilation alone: a runtime error adds a message but leaves this true, and the program
// can be run again.
bool Program::compiled() const { return impl_->compiled; }
const std::vector<Message>& Program::messages() const { return impl_->messages; }
std::string Program::messagesText() const {
    std::string out;
    for (const auto& m : impl_->messages) {
        out += m.toString();
        out += "\r\n";
    }
    return out;
}

Engine::Impl::Impl() {
    names.reserve(256);
    // Neighbouring rows with one name are overloads and share one Symbol: builtin points at the
    // first and nBuiltin counts them. Rows of one name must therefore stay adjacent; a stray one
    // would get its own Symbol and hide the earlier group.
    for (int k = 0; k < kBuiltinCount;) {
        int n = 1;
        while (k + n < kBuiltinCount && std::strcmp(kBuiltins[k].name, kBuiltins[k + n].name) == 0) ++n;
        Symbol& s = addName(kBuiltins[k].name);
        s.kind = SymKind::Builtin;
        s.builtin = &kBuiltins[k];
        s.nBuiltin = n;
        k += n;
    }
    // Several names share one Type object, so byte, word and int64 are one type, and so are char
    // and string.
    struct {
        const char* name;
        const Type* type;
    } types[] = {
        {"integer", &kStd.integer},
        {"longint", &kStd.integer},
        {"cardinal", &kStd.integer},
        {"word", &kStd.integer},
        {"byte", &kStd.integer},
        {"smallint", &kStd.integer},
        {"shortint", &kStd.integer},
        {"int64", &kStd.integer},
        {"float", &kStd.floating},
        {"double", &kStd.floating},
        {"extended", &kStd.floating},
        {"real", &kStd.floating},
        {"single", &kStd.floating},
        {"currency", &kStd.floating},
        {"string", &kStd.string},
        {"ansistring", &kStd.string},
        {"char", &kStd.string},
        {"ansichar", &kStd.string},
        {"widestring", &kStd.string},
        {"shortstring", &kStd.string},
        {"boolean", &kStd.boolean},
        {"tdatetime", &kStd.date},
        {"datetime", &kStd.date},
        {"tdate", &kStd.date},
        {"ttime", &kStd.date},
        {"variant", &kStd.variant},
        {"olevariant", &kStd.variant},
        {"exception", &kStd.exception},
        {"econverterror", &kStd.convertError},
        {"edivbyzero", &kStd.divByZero},
        {"erangeerror", &kStd.rangeError},
        {"evarianterror", &kStd.variantError},
        {"einvalidop", &kStd.invalidOp},
    };
    for (auto& t : types) {
        Symbol& s = addName(t.name);
        s.kind = SymKind::Type;
        // stdType casts const away because Symbol takes a plain pointer. The objects are shared by
        // every engine and defined const, so nothing may write through it.
        s.type = stdType(*t.type);
    }
    auto constant = [&](const char* name, const Type& t, Value v) {
        Symbol& s = addName(name);
        s.kind = SymKind::Const;
        s.type = stdType(t);
        s.cval = std::move(v);
    };
    constant("true", kStd.boolean, Value::ofBool(true));
    constant("false", kStd.boolean, Value::ofBool(false));
}

Engine::Impl::~Impl() {
    // These are raw pointers, so destroying st would not give their references back.
    for (StrObj*& s : st.chars) release(s);
}

// A deque keeps its elements in place as it grows at the end, so the returned reference and the
// pointers in names stay valid. Adding a name again redirects the table to the new Symbol; the old
// one lives on for whoever points at it.
Symbol& Engine::Impl::addName(const std::string& lowerName) {
    symbols.emplace_back();
    Symbol& s = symbols.back();
    s.name = lowerName;
    names[lowerName] = &s;
    return s;
}

std::vector<LibraryRoutine> libraryRoutines() {
    std::vector<LibraryRoutine> out;
    out.reserve(static_cast<std::size_t>(kBuiltinCount));
    for (int k = 0; k < kBuiltinCount; ++k) out.push_back({kBuiltins[k].name, kBuiltins[k].letters});
    return out;
}

Engine::Engine() : impl_(std::make_unique<Impl>()) {}
Engine::~Engine() = default;

static_assert(HostHandler::kMaxParams == std::size_t(Signature::kMaxParams));

// Sets call_ alone: without typed_, mismatch accepts any declaration, and the body has to deal
// with the arguments itself.
HostHandler HostHandler::generic(std::function<void(CallContext&)> body) {
    HostHandler h;
    h.call_ = std::move(body);
    return h;
}

HostHandler::HostHandler(const HostHandler&) = default;
HostHandler::HostHandler(HostHandler&&) noexcept = default;
HostHandler& HostHandler::operator=(const HostHandler&) = default;
HostHandler& HostHandler::operator=(HostHandler&&) noexcept = default;
HostHandler::~HostHandler() = default;

std::string HostHandler::mismatch(const std::vector<HostParam>& params, const std::optional<HostType>& result) const {
    if (!typed_) return {};
    // Counts are compared first so that the loop below can index both lists by the same k.
    if (typed_->count != params.size())
        return text({"the handler takes ", parameters(typed_->count), ", the declaration ", parameters(params.size())});
    for (std::size_t k = 0; k < params.size(); ++k)
        if (typed_->params[k] != params[k].type)
            return text({"parameter ", std::to_string(k + 1), " (\"", params[k].name, "\") is ",
                         hostTypeName(params[k].type), ", the handler takes ", hostTypeName(typed_->params[k])});
    if (typed_->result != result)
        return text({"the declaration gives ", gives(result), ", the handler gives ", gives(typed_->result)});
    return {};
}

void Engine::addUnit(Unit unit) {
    // The whole unit is checked before the first name is added, so a rejected declaration leaves
    // the engine as it was.
    for (const HostFunction& fn : unit.functions()) {
        const std::string where = text({unit.name(), ".", fn.name});
        if (!fn.handler) throw std::invalid_argument(text({where, " has no handler"}));
        if (fn.params.size() > std::size_t(Signature::kMaxParams))
            throw std::invalid_argument(text({where, " declares more than eight parameters"}));
        for (std::size_t k = 0; k < fn.params.size(); ++k)
            for (std::size_t j = 0; j < k; ++j)
                if (lower(fn.params[j].name) == lower(fn.params[k].name))
                    throw std::invalid_argument(text({where, " declares \"", fn.params[k].name, "\" twice"}));
        if (std::string diff = fn.handler.mismatch(fn.params, fn.result); !diff.empty())
            throw std::invalid_argument(text({where, ": ", diff}));
    }
    std::string u = lower(unit.name());
    Symbol& us = impl_->addName(u);
    us.kind = SymKind::Unit;
    for (const HostFunction& fn : unit.functions()) {
        std::string letters;
        for (const HostParam& p : fn.params) letters += hostLetter(p.type);
        // An Integer and a Float giving a String read "if:s"; with no result there is no colon,
        // just "if".
        if (fn.result) letters.append(1, ':').append(1, hostLetter(*fn.result));
        auto d = std::make_unique<HostDecl>(fn, std::move(letters));
        // The function goes in under its bare name, without the unit's. It therefore hides a
        // library routine or an earlier host function of the same name.
        Symbol& s = impl_->addName(lower(fn.name));
        s.kind = SymKind::Host;
        // Moving the unique_ptr into hosts leaves the HostDecl where it is, so this pointer stays
        // good while hosts owns it.
        s.host = d.get();
        impl_->hosts.push_back(std::move(d));
    }
}

void Engine::setDialogHost(DialogHost* host) { impl_->st.dialogs = host; }
void Engine::setOutput(std::function<void(std::string_view)> out) { impl_->st.output = std::move(out); }
// 0 means no limit, as run reads it.
void Engine::setMaxSteps(std::uint64_t steps) { impl_->maxSteps = steps; }
void Engine::setWatch(std::function<bool()> keepRunning) { impl_->st.watch = std::move(keepRunning); }
void Engine::setSeedSource(std::function<std::uint32_t()> seed) { impl_->st.seedSource = std::move(seed); }

std::unique_ptr<Program> Engine::compile(std::string_view source) {
    auto impl = std::make_unique<Program::Impl>();
    Program::Impl& p = *impl;
    try {
        // Worked out before parsing, because the handler below needs it to turn an error's
        // position into line and column.
        p.lines = lineStarts(source);
        Compiler c(*impl_, p, source);
        c.compileProgram();
        p.compiled = true;
    } catch (const CompileError& e) {
        Message m{Message::Kind::CompileError, e.text};
        lineColumn(p.lines, e.pos, m.line, m.column);
        p.messages.push_back(std::move(m));
        p.compiled = false;
    } catch (const std::bad_alloc&) {
        p.messages.push_back({Message::Kind::CompileError, messageText(Msg::OutOfMemory), 1, 1});
        p.compiled = false;
    }
    return std::make_unique<Program>(std::move(impl));
}

void Engine::run(Program& program) {
    Program::Impl& p = program.impl();
    if (!p.compiled || !p.main) return;
    Ctx c;
    c.eng = &impl_->st;
    c.steps = impl_->maxSteps ? impl_->maxSteps + 1 : ~0ull;
    if (impl_->st.watch && c.steps > kWatchPeriod) {
        // The budget is split, not cut: with a total of 1001 and a period of, say, 100, 100 steps
        // go in now and 901 are held back. A budget of one period or less stays whole.
        c.stepsHeldBack = c.steps - kWatchPeriod;
        c.steps = kWatchPeriod;
    }
    // A run started from inside another keeps the outer limit; working it out afresh could grant
    // another 1 MiB at each level through the fallback. The outermost run renews it when the
    // thread has changed, since another thread has another stack.
    if (impl_->runDepth == 0 && (!impl_->stackLimit || impl_->stackThread != std::this_thread::get_id())) {
        impl_->stackLimit = stackLimitHere();
        impl_->stackThread = std::this_thread::get_id();
    }
    c.stackLimit = impl_->stackLimit;
    // Lowers runDepth on the way out even when an exception passes through run; a count left too
    // high would stop the limit from being renewed.
    struct Depth {
        int& d;
        ~Depth() { --d; }
    } depth{++impl_->runDepth};
    // Fresh values for each run, so no global carries over from the last. The extra element keeps
    // data() pointing at real storage for a program without globals.
    std::vector<Value> globals(static_cast<std::size_t>(p.nglobals) + 1);
    c.globals = globals.data();
    // Top-level code has no frame of its own: fp starts at the globals.
    c.fp = c.globals;
    try {
        p.main->exec(c);
    } catch (const ScriptError& e) {
        // An error may carry no object; its message text is then empty.
        Message m{Message::Kind::RuntimeError, e.exc.o ? static_cast<ExcObj*>(e.exc.o)->message : std::string()};
        lineColumn(p.lines, e.pos, m.line, m.column);
        p.messages.push_back(std::move(m));
    } catch (const std::bad_alloc&) {
        p.messages.push_back({Message::Kind::RuntimeError, messageText(Msg::OutOfMemory), 1, 1});
    }
}

}  // namespace kelto::script
