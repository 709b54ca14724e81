// The action-script language: the one public header of the script engine.
// Everything else under script/ is internal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace kelto::script {

// Types a host function can take and return.
enum class HostType { Integer, Float, String, Boolean };

struct HostParam {
    std::string name;
    HostType type;
};

// What a handler sees of one call. Typed handlers (below) never touch it but
// to fail; generic handlers read their arguments through it by position (0 is
// the first declared parameter) and set the result. Strings are Windows-1251
// bytes. Integer and Float read each other's values. A generic read that does
// not fit the declaration (a position not declared, a String read as a
// number) and a generic handler returning without a result or a failure are
// its own faults: the script ends there with a run-time error that names the
// function.
class CallContext {
public:
    virtual ~CallContext() = default;
    virtual std::int32_t intArg(int index) const = 0;
    virtual double floatArg(int index) const = 0;
    virtual const std::string& stringArg(int index) const = 0;
    virtual bool boolArg(int index) const = 0;

    virtual void setResult(std::int32_t value) = 0;
    virtual void setResult(double value) = 0;
    virtual void setResult(std::string value) = 0;
    virtual void setResult(bool value) = 0;

    // Fails the call: once the handler returns, the script ends at this call
    // with a run-time error carrying the text. What ran before stays done.
    virtual void fail(std::string message) = 0;
    // Has the engine's watch asked at once after this call, not some thousand
    // steps later: for a call that waited in a box the reader may have left
    // to end the script.
    virtual void watchSoon() {}
};

namespace host_detail {
template <class>
inline constexpr bool kUnsupported = false;

// The C++ types a typed handler takes and returns, with the host type each
// stands for and how its argument is read.
template <class T>
struct Arg {
    static_assert(kUnsupported<T>, "a host handler takes and returns std::int32_t, double, std::string or bool");
};
template <>
struct Arg<std::int32_t> {
    static constexpr HostType type = HostType::Integer;
    static std::int32_t read(const CallContext& c, int k) { return c.intArg(k); }
};
template <>
struct Arg<double> {
    static constexpr HostType type = HostType::Float;
    static double read(const CallContext& c, int k) { return c.floatArg(k); }
};
template <>
struct Arg<std::string> {
    static constexpr HostType type = HostType::String;
    static const std::string& read(const CallContext& c, int k) { return c.stringArg(k); }
};
template <>
struct Arg<bool> {
    static constexpr HostType type = HostType::Boolean;
    static bool read(const CallContext& c, int k) { return c.boolArg(k); }
};
template <class T>
struct Arg<const T&> : Arg<T> {};

// A handler's parameters and result; a leading CallContext& is no parameter.
template <class Sig>
struct Shape;
template <class R, class... A>
struct Shape<R(A...)> {
    static constexpr bool kTakesContext = false;
    using Result = R;
    template <template <class...> class L>
    using Params = L<A...>;
};
template <class R, class... A>
struct Shape<R(CallContext&, A...)> {
    static constexpr bool kTakesContext = true;
    using Result = R;
    template <template <class...> class L>
    using Params = L<A...>;
};
template <class C, class R, class... A>
struct Shape<R (C::*)(A...) const> : Shape<R(A...)> {};
template <class C, class R, class... A>
struct Shape<R (C::*)(A...)> : Shape<R(A...)> {};
template <class F>
struct ShapeOf : Shape<decltype(&F::operator())> {};
template <class R, class... A>
struct ShapeOf<R (*)(A...)> : Shape<R(A...)> {};
template <class R, class... A>
struct ShapeOf<R(A...)> : Shape<R(A...)> {};

inline constexpr std::size_t kMaxParams = 8;

// What a typed handler takes and gives: one constant per handler shape.
struct Typed {
    std::size_t count;
    HostType params[kMaxParams + 1];
    std::optional<HostType> result;
};
template <class R>
constexpr std::optional<HostType> resultOf() {
    if constexpr (std::is_void_v<R>)
        return std::nullopt;
    else
        return Arg<std::remove_cvref_t<R>>::type;
}
template <class R, class... A>
inline constexpr Typed kTyped = {sizeof...(A), {Arg<A>::type..., HostType::Integer}, resultOf<R>()};
}  // namespace host_detail

// The code behind a host function, together with the parameter types and
// result it was built from, so that a unit checks it against the declaration
// when it is registered rather than when a script happens to call it.
//
// Typed (the usual kind): any callable with the function's real parameters,
// optionally after a leading CallContext& (needed only to fail), e.g.
//   [&core](CallContext& c, std::int32_t location) { ... }
//   [&core]() -> std::int32_t { ... }
//   [](const std::string& param, const std::string& name) { ... }
// std::int32_t is Integer, double Float, std::string (or const&) String, bool
// Boolean; the return type is the result, void a procedure. Arguments arrive
// by position and the return value is the result, so a misread argument or a
// forgotten result cannot happen.
//
// Generic (HostHandler::generic): one body that serves any declaration and
// reads what the declaration says through the CallContext. Only stand-ins
// need it (a runner printing calls, a checker that never runs them, fuzzing);
// the engine then checks its reads and its result at call time instead.
class HostHandler {
public:
    static constexpr std::size_t kMaxParams = host_detail::kMaxParams;

    HostHandler() = default;
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, HostHandler>>>
    HostHandler(F f)  // NOLINT(google-explicit-constructor): lambdas bind as they are
        : call_(adapt(std::move(f), Shape<F>{}, typename Shape<F>::template Params<Types>{})),
          typed_(typedOf(Shape<F>{}, typename Shape<F>::template Params<Types>{})) {}
    // A body that reads what the declaration says; any declaration takes it.
    static HostHandler generic(std::function<void(CallContext&)> body);

    // Out of line: each bound handler costs its call site little code.
    HostHandler(const HostHandler&);
    HostHandler(HostHandler&&) noexcept;
    HostHandler& operator=(const HostHandler&);
    HostHandler& operator=(HostHandler&&) noexcept;
    ~HostHandler();

    explicit operator bool() const { return static_cast<bool>(call_); }
    bool isGeneric() const { return call_ && !typed_; }
    void operator()(CallContext& c) const { call_(c); }

    // Empty when this handler fits a function declared with these parameters
    // and result (a generic one fits any); otherwise what differs, e.g. "the
    // handler takes 1 parameter, the declaration 2 parameters".
    std::string mismatch(const std::vector<HostParam>& params, const std::optional<HostType>& result) const;

private:
    template <class... A>
    struct Types {};

    template <class F>
    using Shape = host_detail::ShapeOf<std::remove_cv_t<std::remove_reference_t<F>>>;

    // The body that reads the arguments by position and sets the result.
    template <class F, class S, class... A>
    static auto adapt(F f, S, Types<A...>) {
        static_assert(sizeof...(A) <= kMaxParams, "a host function takes at most eight parameters");
        return [f = std::move(f)](CallContext& c) mutable {
            invoke<S::kTakesContext, typename S::Result>(f, c, std::index_sequence_for<A...>{}, Types<A...>{});
        };
    }
    template <class S, class... A>
    static const host_detail::Typed* typedOf(S, Types<A...>) {
        return &host_detail::kTyped<typename S::Result, A...>;
    }
    template <bool TakesContext, class R, class F, std::size_t... K, class... A>
    static void invoke(F& f, CallContext& c, std::index_sequence<K...>, Types<A...>) {
        if constexpr (std::is_void_v<R>) {
            if constexpr (TakesContext)
                f(c, host_detail::Arg<A>::read(c, int(K))...);
            else
                f(host_detail::Arg<A>::read(c, int(K))...);
        } else {
            if constexpr (TakesContext)
                c.setResult(static_cast<std::remove_cvref_t<R>>(f(c, host_detail::Arg<A>::read(c, int(K))...)));
            else
                c.setResult(static_cast<std::remove_cvref_t<R>>(f(host_detail::Arg<A>::read(c, int(K))...)));
        }
    }

    std::function<void(CallContext&)> call_;
    const host_detail::Typed* typed_ = nullptr;  // null: generic (or empty)
};

struct HostFunction {
    std::string name;                // case-insensitive in scripts
    std::vector<HostParam> params;   // in declaration order
    std::optional<HostType> result;  // empty: a procedure
    HostHandler handler;
};

// A unit of host functions, registered with an engine under its name.
// Engine::addUnit refuses (std::invalid_argument, naming the unit, the
// function and what differs) a function without a handler, with two
// parameters of one name, with more than eight parameters, or whose typed
// handler takes or gives other types than it declares.
class Unit {
public:
    explicit Unit(std::string name) : name_(std::move(name)) {}
    Unit& add(HostFunction fn) {
        functions_.push_back(std::move(fn));
        return *this;
    }
    const std::string& name() const { return name_; }
    const std::vector<HostFunction>& functions() const { return functions_; }

private:
    std::string name_;
    std::vector<HostFunction> functions_;
};

// The standard dialog functions (ShowMessage, InputBox, ...) go through this;
// the player shows real boxes, tests answer from a script, the runner uses the
// terminal. All texts are Windows-1251 bytes.
class DialogHost {
public:
    virtual ~DialogHost() = default;
    virtual void showMessage(const std::string& text) = 0;
    // Returns the text entered, or nullopt when the box was cancelled
    // (InputBox then yields the default text).
    virtual std::optional<std::string> inputBox(const std::string& caption, const std::string& prompt,
                                                const std::string& defaultText) = 0;
    virtual void errorDialog(const std::string& text) = 0;
    virtual void informationDialog(const std::string& text) = 0;
    virtual bool questionDialog(const std::string& text) = 0;  // Yes = true
    virtual bool okCancelDialog(const std::string& text) = 0;  // OK = true
};

struct Message {
    enum class Kind { Hint, Warning, CompileError, RuntimeError };
    Kind kind;
    std::string text;  // the bare text, e.g. `";" expected`
    int line = 0;      // 1-based
    int column = 0;    // 1-based

    bool isError() const { return kind == Kind::CompileError || kind == Kind::RuntimeError; }
    // "Syntax Error: <text> [line: L, column: C]" or
    // "Runtime Error: <text> [line: L, column: C]".
    std::string toString() const;
};

// One signature of a standard-library routine, read-only, for tools that
// list the library (the guide's check, an editor's completion). letters has
// one letter per parameter: i Integer, f Float, s String, b Boolean, d
// TDateTime, v Variant, a array of const, y array of String, x any type;
// upper case marks a var parameter, the parameters after "?" are optional,
// and the letter after ":" is the result (none for a procedure).
struct LibraryRoutine {
    std::string_view name;  // lower case, as scripts may write it in any case
    std::string_view letters;
};
// Every signature of the library; a name with several comes once for each, in a row.
std::vector<LibraryRoutine> libraryRoutines();

class Engine;

// A compiled script together with its messages. Each call compiles its own
// program; a program keeps its own run-time state while it runs.
class Program {
public:
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool hasErrors() const;  // compile or run-time errors
    bool compiled() const;   // false when compilation failed
    const std::vector<Message>& messages() const;
    std::string messagesText() const;  // every message, each followed by "\r\n"

    struct Impl;
    explicit Program(std::unique_ptr<Impl> impl);
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    void addUnit(Unit unit);
    void setDialogHost(DialogHost* host);  // not owned; may be null
    // Output of Print/PrintLn/WriteLn (the runner and tests use it).
    void setOutput(std::function<void(std::string_view)> out);
    // 0 = no limit (the default). A script that takes more steps ends with a
    // run-time error.
    void setMaxSteps(std::uint64_t steps);
    // Called every million or so steps of a run, and a few thousand steps
    // after a host call (never inside one).
    // Returning false ends that run with the run-time error "Script
    // interrupted", which except blocks do not catch. Empty = no watch.
    void setWatch(std::function<bool()> keepRunning);
    // Source of the random generator's seed for Randomize (tests inject one).
    void setSeedSource(std::function<std::uint32_t()> seed);

    std::unique_ptr<Program> compile(std::string_view source);
    // Runs a compiled program; runs nothing when it failed to compile.
    // Run-time errors end the run and are kept in program.messages().
    // Safe to call again from inside a host handler or dialog (nested runs).
    void run(Program& program);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace kelto::script
