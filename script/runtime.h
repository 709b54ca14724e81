// The running side: per-run context, the value stack, run-time errors and
// the conversions shared by the executable tree and the standard library.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "kelto/script.h"
#include "messages.h"
#include "types.h"
#include "value.h"

namespace kelto::script {

// A run-time error on its way up. Fatal ones (step limit, stack overflow,
// a failed host call) pass through except blocks; finally blocks still run.
struct ScriptError {
    Value exc;  // ExcObj
    std::uint32_t pos;
    bool fatal;
};

// Frames live in chunks that never move, so var parameters may point into them.
class ValueStack {
public:
    struct Mark {
        std::size_t chunk, used;
    };
    ~ValueStack();
    Value* push(std::size_t n, Mark& m) {
        m = {cur_, used_};
        if (!chunks_.empty() && used_ + n <= chunks_[cur_].cap) {
            Value* f = chunks_[cur_].base + used_;
            used_ += n;
            return f;
        }
        return grow(n);
    }
    void pop(const Mark& m, Value* frame, std::size_t n) {
        for (std::size_t k = 0; k < n; ++k) {  // unused stack stays zero
            release(frame[k].o);
            frame[k].o = nullptr;
            frame[k].f = 0;
        }
        cur_ = m.chunk;
        used_ = m.used;
    }
    Mark top() const { return {cur_, used_}; }
    // Releases every value above m and makes m the top again: the frames of
    // routines an error left without popping them.
    void unwindTo(const Mark& m) noexcept;

private:
    struct Chunk {
        Value* base;
        std::size_t cap;
    };
    Value* grow(std::size_t n);
    std::vector<Chunk> chunks_;
    std::size_t cur_ = 0, used_ = 0;
};

struct EngineState;

struct Ctx {
    Value* fp = nullptr;
    Value* globals = nullptr;
    std::uint64_t steps = ~0ull;
    std::uint64_t stepsHeldBack = 0;  // of the step limit, not yet in steps (see stepsRanOut)
    const char* stackLimit = nullptr;
    int depth = 0;
    std::uint32_t pos = 0;  // position of the library call in progress
    int nargs = 0;          // and how many arguments it got
    EngineState* eng = nullptr;
    ValueStack stack;
    std::vector<Value> handling;  // exceptions whose except block runs, for a bare raise
    std::vector<ArrObj*> pins;    // owners of elements passed as var parameters

    Ctx() = default;
    Ctx(const Ctx&) = delete;
    Ctx& operator=(const Ctx&) = delete;
    ~Ctx();
};

// A routine's call has no cleanup to run when an error passes through it, so
// the way of every call stays free of unwinding code (in WebAssembly each
// call under a cleanup goes through the host). Whoever catches the error puts
// the run back as it was where it began waiting: the frames, the depth and
// the pinned arrays of the routines left on the way.
struct RunPoint {
    Value* fp;
    int depth;
    ValueStack::Mark top;
    std::size_t pins;
    explicit RunPoint(const Ctx& c) : fp(c.fp), depth(c.depth), top(c.stack.top()), pins(c.pins.size()) {}
    void restore(Ctx& c) const noexcept;
};

constexpr int kMaxDepth = 20000;
// Steps between two calls of the engine's watch: a few milliseconds of
// running, so the watch is cheap and still answers promptly.
constexpr std::uint64_t kWatchPeriod = 1u << 20;
// A host call may take as long as a million steps (a location shown, a
// restart), so after one the watch comes within this many steps.
constexpr std::uint64_t kWatchPeriodAfterHostCall = 1u << 12;

// Brings the watch within steps steps, keeping the step limit exact: after a
// host call (it may take as long as a million steps) and after a dialog (the
// reader may have asked there to end the script).
void watchWithin(Ctx& c, std::uint64_t steps);

[[noreturn]] void runError(Ctx& c, std::uint32_t pos, std::string text, bool fatal = false);
[[noreturn]] void runError(Ctx& c, std::uint32_t pos, Msg m, std::string_view a = {}, std::string_view b = {});
// Called when steps reaches 0: either the limit is reached, or a watch
// period is over and the engine's watch decides whether the run goes on.
void stepsRanOut(Ctx& c, std::uint32_t pos);
[[noreturn]] void boundError(Ctx& c, std::uint32_t pos, Msg m, std::int32_t index);
[[noreturn]] void stackOverflow(Ctx& c, std::uint32_t pos);
[[noreturn]] void outOfMemory(Ctx& c, std::uint32_t pos);

inline void step(Ctx& c, std::uint32_t pos) {
    if (--c.steps == 0) stepsRanOut(c, pos);
}
inline void checkStack(Ctx& c, std::uint32_t pos) {
    if (static_cast<const char*>(__builtin_frame_address(0)) < c.stackLimit || c.depth > kMaxDepth)
        stackOverflow(c, pos);
}

// Strings.
Value newStr(Ctx& c, std::string&& s, std::uint32_t pos);
inline Value newStr(Ctx& c, std::string_view s, std::uint32_t pos) { return newStr(c, std::string(s), pos); }
// Makes the string in v unique (copy on write) and returns it for change.
StrObj* mutableStr(Value& v);
Value charStr(Ctx& c, unsigned char ch);

// Arrays and records: make unique, creating a default one of n elements
// when still null.
ArrObj* mutableArr(Ctx& c, Value& v, std::size_t n, std::uint32_t pos);

// Conversions.
std::string intToStr(std::int32_t v);
std::string floatToStr(double v);
std::string boolToStr(bool v);
bool parseInt(std::string_view s, std::int32_t& out);
bool parseFloat(std::string_view s, double& out);

// The state a run shares with the engine.
struct EngineState {
    std::function<void(std::string_view)> output;
    DialogHost* dialogs = nullptr;
    std::function<std::uint32_t()> seedSource;
    std::uint32_t randSeed = 0;
    std::function<bool()> watch;
    StrObj* chars[256] = {};
};

}  // namespace kelto::script
