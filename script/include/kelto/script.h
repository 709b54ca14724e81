// The action-script language: the one public header of the script engine.
// Everything else under script/ is internal.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelto::script {

// Types a host function can take and return.
enum class HostType { Integer, Float, String, Boolean };

struct HostParam {
    std::string name;
    HostType type;
};

class CallContext;
using HostHandler = std::function<void(CallContext&)>;

struct HostFunction {
    std::string name;                // case-insensitive in scripts
    std::vector<HostParam> params;   // in declaration order
    std::optional<HostType> result;  // empty: a procedure
    HostHandler handler;
};

// A unit of host functions, registered with an engine under its name.
// Engine::addUnit refuses (std::invalid_argument) a function without a
// handler or with two parameters of one name.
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

// What a handler sees of one call. Arguments are read by position (0 is the
// first declared parameter) or by their declared names; strings are
// Windows-1251 bytes. Integer and Float read each other's values. A read that
// does not fit the declaration (a position or name not declared, a String
// read as a number) and a function returning without a result or a failure
// are faults of the handler: the script ends there with a run-time error that
// names the function.
class CallContext {
public:
    virtual ~CallContext() = default;
    virtual std::int32_t intArg(int index) const = 0;
    virtual double floatArg(int index) const = 0;
    virtual const std::string& stringArg(int index) const = 0;
    virtual bool boolArg(int index) const = 0;
    std::int32_t intArg(std::string_view name) const { return intArg(indexOf(name)); }
    double floatArg(std::string_view name) const { return floatArg(indexOf(name)); }
    const std::string& stringArg(std::string_view name) const { return stringArg(indexOf(name)); }
    bool boolArg(std::string_view name) const { return boolArg(indexOf(name)); }
    // The position of a declared parameter, compared ignoring case.
    virtual int indexOf(std::string_view name) const = 0;

    virtual void setResult(std::int32_t value) = 0;
    virtual void setResult(double value) = 0;
    virtual void setResult(std::string value) = 0;
    virtual void setResult(bool value) = 0;

    // Fails the call: once the handler returns, the script ends at this call
    // with a run-time error carrying the text. What ran before stays done.
    virtual void fail(std::string message) = 0;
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
    // Called every million or so steps of a run (not inside host calls).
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
