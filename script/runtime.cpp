/*
 * Runs the script nodes that call routines, build arrays, loop and handle errors, on top of a
 * chunked value stack and copy-on-write strings and arrays. A call pushes a frame, evaluates its
 * arguments into it, points c.fp at it, runs the body and pops it again. Errors travel as thrown
 * ScriptError objects and skip that pop, so the try nodes take a RunPoint first and restore it
 * before a handler or finally block runs. Empty strings and arrays are null objects, which is why
 * null is tested before each dereference of a collection here.
 */
#include "runtime.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

#include "engine_impl.h"
#include "nodes.h"

namespace kelto::script {

// One count for the whole process rather than one per context; the size checks below add the
// planned bytes to it and compare with kHeapCap before they allocate.
std::atomic<std::int64_t> gHeapBytes{0};
const std::string kEmptyString;

// ---- errors ----

void runError(Ctx&, std::uint32_t pos, std::string text, bool fatal) {
    // adopt takes over the reference that new created, so the thrown error owns its exception
    // object until a handler takes it.
    throw ScriptError{Value::adopt(new ExcObj(std::move(text), &kStd.exception)), pos, fatal};
}
void runError(Ctx&, std::uint32_t pos, Msg m, std::string_view a, std::string_view b) {
    // The class decides who can catch the error, as TryExcept compares classes by identity.
    // DivisionByZero reaches a handler for divByZero or for the general exception, but not one for
    // rangeError. Messages without a case keep the general class.
    const Type* cls = &kStd.exception;
    switch (m) {
    case Msg::DivisionByZero: cls = &kStd.divByZero; break;
    case Msg::UpperBound:
    case Msg::LowerBound: cls = &kStd.rangeError; break;
    case Msg::NotInteger:
    case Msg::NotFloat:
    case Msg::BadDate:
    case Msg::BadFormat: cls = &kStd.convertError; break;
    case Msg::BadVariant: cls = &kStd.variantError; break;
    case Msg::InvalidFloatOp: cls = &kStd.invalidOp; break;
    default: break;
    }
    throw ScriptError{Value::adopt(new ExcObj(messageText(m, a, b), cls)), pos, false};
}
void boundError(Ctx& c, std::uint32_t pos, Msg m, std::int32_t index) { runError(c, pos, m, intToStr(index)); }
void stepsRanOut(Ctx& c, std::uint32_t pos) {
    // The step budget is handed out in portions: c.steps is the current one and stepsHeldBack the
    // remainder. Were kWatchPeriod 1000 with 2500 held back, the next portions would be 1000, 1000
    // and 500, with watch() asked before each, and then the step limit error.
    if (c.stepsHeldBack > 0) {
        const std::uint64_t period = std::min(c.stepsHeldBack, kWatchPeriod);
        if (c.eng->watch()) {
            c.stepsHeldBack -= period;
            c.steps = period;
            return;
        }
        // With nothing held back, the next time the steps run out goes to the step limit branch
        // and does not ask watch() again.
        c.stepsHeldBack = 0;
        c.steps = 1;  // finally blocks that run on the way out stop again at once
        runError(c, pos, messageText(Msg::Interrupted), true);
    }
    c.steps = 1;
    runError(c, pos, messageText(Msg::StepLimit), true);
}
void watchWithin(Ctx& c, std::uint64_t steps) {
    // Shortens the current portion without changing the total: 900 steps left and 5000 held back
    // become 1 and 5899 when steps is 1. With nothing held back the portion stays as it is.
    if (c.stepsHeldBack > 0 && c.steps > steps) {
        c.stepsHeldBack += c.steps - steps;
        c.steps = steps;
    }
}
// Not fatal: a script may catch it, once the frames are unwound.
void stackOverflow(Ctx& c, std::uint32_t pos) { runError(c, pos, messageText(Msg::StackOverflow), false); }
// Fatal, so TryExcept passes it on, while TryFinally still runs its block.
void outOfMemory(Ctx& c, std::uint32_t pos) { runError(c, pos, messageText(Msg::OutOfMemory), true); }

// ---- value stack ----

// Chunks come zeroed from calloc and are zero again when unwound, so they
// hold no live values to destroy.
ValueStack::~ValueStack() {
    for (auto& ch : chunks_) std::free(ch.base);
}

// Clears the marked chunk from m.used on, the chunks between, and the current one up to used_.
// With a mark at slot 40 of a 64-slot first chunk and the top at slot 10 of the second, that is
// slots 40 to 63 and then 0 to 9.
void ValueStack::unwindTo(const Mark& m) noexcept {
    // The loop body runs at least once when the mark names the current chunk, so a stack that
    // never had a chunk must leave here.
    if (chunks_.empty()) return;
    for (std::size_t ch = m.chunk; ch <= cur_; ++ch) {
        Value* base = chunks_[ch].base;
        // Below the top of a chunk that is not the last, the rest is zero.
        const std::size_t from = ch == m.chunk ? m.used : 0, to = ch == cur_ ? used_ : chunks_[ch].cap;
        for (std::size_t k = from; k < to; ++k) {
            release(base[k].o);
            // Both parts go back to zero because grow() hands chunks out again without clearing
            // them, and a stale object pointer would be released a second time.
            base[k].o = nullptr;
            base[k].f = 0;
        }
    }
    cur_ = m.chunk;
    used_ = m.used;
}

void RunPoint::restore(Ctx& c) const noexcept {
    c.fp = fp;
    c.depth = depth;
    c.stack.unwindTo(top);
    // Pins are stacked in call order, so whatever lies above the recorded size belongs to calls
    // the error cut short.
    while (c.pins.size() > pins) {
        unpin(c.pins.back());
        c.pins.pop_back();
    }
}

// A run that ends by an error the engine does not catch still frees what
// its routines held.
Ctx::~Ctx() {
    stack.unwindTo({0, 0});
    for (ArrObj* a : pins) unpin(a);
}

// Moves on to another chunk instead of enlarging the current one, because c.fp, static links and
// by-reference slots are raw pointers into frames and must not move.
Value* ValueStack::grow(std::size_t n) {
    std::size_t next = chunks_.empty() ? 0 : cur_ + 1;
    if (next >= chunks_.size() || chunks_[next].cap < n) {
        // Capacities double, 64, 128, 256 and so on, and a frame larger than the next size gets a
        // chunk of exactly n slots.
        std::size_t cap = chunks_.empty() ? 64 : chunks_.back().cap * 2;
        if (cap < n) cap = n;
        auto* base = static_cast<Value*>(std::calloc(cap, sizeof(Value)));
        if (!base) throw std::bad_alloc();
        if (next < chunks_.size()) {
            // A chunk beyond cur_ has been unwound and holds no objects, so its memory can go
            // without releasing values.
            std::free(chunks_[next].base);
            chunks_[next] = {base, cap};
        } else {
            chunks_.push_back({base, cap});
        }
    }
    cur_ = next;
    used_ = n;
    return chunks_[cur_].base;
}

// ---- strings and arrays ----

Value newStr(Ctx& c, std::string&& s, std::uint32_t pos) {
    // Empty text needs no object; mutableStr creates one when somebody comes to write to it.
    if (s.empty()) return Value();
    if (s.size() > kMaxStringLen || gHeapBytes + std::int64_t(s.size()) > kHeapCap) outOfMemory(c, pos);
    return Value::adopt(new StrObj(std::move(s)));
}

// Gives the caller a string that v alone refers to, so it can be changed in place. A shared one is
// copied first and the other holders keep the old text; one with a single reference is returned
// without a copy.
StrObj* mutableStr(Value& v) {
    if (!v.o) {
        v.o = new StrObj();
    } else if (v.o->rc > 1) {
        StrObj* s = new StrObj(std::string(static_cast<StrObj*>(v.o)->s));
        release(v.o);
        v.o = s;
    }
    return static_cast<StrObj*>(v.o);
}

Value charStr(Ctx& c, unsigned char ch) {
    // The engine keeps one string per byte value and holds its own reference to it. The returned
    // Value adds another, so mutableStr finds a count above one and copies, and the cached
    // character is never altered through it.
    StrObj*& s = c.eng->chars[ch];
    if (!s) s = new StrObj(std::string(1, static_cast<char>(ch)));
    retain(s);
    return Value::adopt(s);
}

// The array counterpart of mutableStr. The length n matters just for a null v, which then becomes
// n zero elements; an existing array keeps its size.
ArrObj* mutableArr(Ctx& c, Value& v, std::size_t n, std::uint32_t pos) {
    if (!v.o) {
        if (gHeapBytes + std::int64_t(n * sizeof(Value)) > kHeapCap) outOfMemory(c, pos);
        auto* a = new ArrObj();
        a->v.resize(n);
        a->charge();
        v.o = a;
    } else if (v.o->rc > 1) {
        auto* old = static_cast<ArrObj*>(v.o);
        if (gHeapBytes + std::int64_t(old->v.size() * sizeof(Value)) > kHeapCap) outOfMemory(c, pos);
        auto* a = new ArrObj();
        // The copy is one level deep: inner arrays and strings become shared and are copied in
        // turn when they are written to.
        a->v = old->v;
        a->charge();
        release(old);
        v.o = a;
    }
    return static_cast<ArrObj*>(v.o);
}

// ---- number text ----

std::string intToStr(std::int32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", v);
    return buf;
}

// Fifteen significant digits, a decimal comma and a bare exponent ("1,5E-5").
std::string floatToStr(double v) {
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15G", v);
    std::string out;
    for (const char* p = buf; *p; ++p) {
        if (*p == '.') {
            out += ',';
        } else if (*p == 'E') {
            out += 'E';
            // Keeps a minus, drops a plus and strips leading zeros down to the last digit: 1.5E-05
            // becomes 1,5E-5 and 1E+20 becomes 1E20.
            ++p;
            if (*p == '-') out += '-';
            if (*p == '-' || *p == '+') ++p;
            while (*p == '0' && p[1]) ++p;
            out += p;
            break;
        } else {
            out += *p;
        }
    }
    return out;
}

std::string boolToStr(bool v) { return v ? "True" : "False"; }

// Skips blanks in front but rejects them behind the number. On failure out is left untouched.
bool parseInt(std::string_view s, std::int32_t& out) {
    std::size_t p = 0, n = s.size();
    while (p < n && (s[p] == ' ' || s[p] == '\t')) ++p;
    bool neg = false;
    if (p < n && (s[p] == '-' || s[p] == '+')) neg = s[p++] == '-';
    std::uint64_t v = 0;
    bool hex = false;
    if (p < n && s[p] == '$') {
        hex = true;
        ++p;
    } else if (p + 1 < n && s[p] == '0' && (s[p + 1] == 'x' || s[p + 1] == 'X')) {
        hex = true;
        p += 2;
    }
    // Catches empty or blank text as well as a lone sign or hex prefix.
    if (p >= n) return false;
    for (; p < n; ++p) {
        char ch = s[p];
        int d;
        if (ch >= '0' && ch <= '9')
            d = ch - '0';
        else if (hex && ch >= 'a' && ch <= 'f')
            d = ch - 'a' + 10;
        else if (hex && ch >= 'A' && ch <= 'F')
            d = ch - 'A' + 10;
        else
            return false;
        v = v * (hex ? 16 : 10) + std::uint64_t(d);
        // Testing after each digit keeps v within 32 bits, so the next multiplication by 16 cannot
        // overflow the 64-bit accumulator.
        if (v > 0xFFFFFFFFull) return false;
    }
    // Decimal text must fit the signed range, so -2147483648 passes and 2147483648 fails. Hex may
    // use all 32 bits: $FFFFFFFF gives -1.
    if (!hex && v > (neg ? 0x80000000ull : 0x7FFFFFFFull)) return false;
    std::uint32_t u = static_cast<std::uint32_t>(v);
    // Negating as unsigned lets 0x80000000 map to itself, the smallest integer, where signed
    // negation would overflow.
    out = static_cast<std::int32_t>(neg ? 0u - u : u);
    return true;
}

// Rebuilds the text in the form strtod expects, with a dot for either separator: " 1,5e3 " becomes
// 1.5e3 and gives 1500. A value too large still succeeds, so 1e999 yields infinity.
bool parseFloat(std::string_view s, double& out) {
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    std::string t;
    std::size_t p = b;
    if (p < e && (s[p] == '-' || s[p] == '+')) t += s[p++];
    int digits = 0;
    while (p < e && s[p] >= '0' && s[p] <= '9') t += s[p++], ++digits;
    if (p < e && (s[p] == '.' || s[p] == ',')) {
        t += '.';
        ++p;
        while (p < e && s[p] >= '0' && s[p] <= '9') t += s[p++], ++digits;
    }
    // One digit on either side of the separator is enough, so "5," and ",5" pass and "," alone
    // fails.
    if (digits == 0) return false;
    if (p < e && (s[p] == 'e' || s[p] == 'E')) {
        t += 'e';
        ++p;
        if (p < e && (s[p] == '-' || s[p] == '+')) t += s[p++];
        int ed = 0;
        while (p < e && s[p] >= '0' && s[p] <= '9') t += s[p++], ++ed;
        if (ed == 0) return false;
    }
    // Whatever is left over makes the text invalid, such as the second comma in 1,5,2.
    if (p != e) return false;
    out = std::strtod(t.c_str(), nullptr);
    return true;
}

// ---- calls ----

namespace {
// One activation of a script routine: the frame, the arguments, the static
// link. leave() unwinds it on the way back; an error passing through leaves
// that to whoever catches it (see RunPoint).
struct CallScope {
    Ctx& c;
    Value* saved;
    ValueStack::Mark mark;
    Value* frame;
    std::size_t n;
    std::size_t pins = SIZE_MAX;  // c.pins before the first element argument

    CallScope(Ctx& ctx, const Func* fn, std::uint32_t pos) : c(ctx), saved(ctx.fp) {
        // Checked before anything is pushed or counted, so a failure here leaves nothing to undo.
        checkStack(c, pos);
        n = std::size_t(fn->nslots);
        frame = c.stack.push(n, mark);
        ++c.depth;
    }
    // Arguments go straight into the parameter slots while c.fp still names the caller's frame, so
    // they read the caller's variables. A call inside an argument stacks its own frame above this
    // one.
    void call(const Func* fn, Expr* const* args, const ArgKind* kinds, int nargs, int hopsToParent) {
        for (int k = 0; k < nargs; ++k) {
            Value& slot = frame[fn->params[std::size_t(k)].slot];
            Expr* a = args[k];
            switch (kinds[k]) {
            case ArgKind::Int: slot.i = a->evalInt(c); break;
            case ArgKind::Float: slot.f = a->evalFloat(c); break;
            case ArgKind::Bool: slot.b = a->evalBool(c); break;
            case ArgKind::Other: slot = a->eval(c); break;
            case ArgKind::Ref: {
                // Hold the array or record that owns the element, so that the
                // routine changing the variable cannot free what it points to.
                Obj* owner = nullptr;
                slot.ref = a->ref(c, &owner);
                if (owner) {
                    // Recorded for the first owner alone, so that leave() drops all pins of this
                    // call; SIZE_MAX marks a call that pinned nothing.
                    if (pins == SIZE_MAX) pins = c.pins.size();
                    pin(static_cast<ArrObj*>(owner));
                    c.pins.push_back(static_cast<ArrObj*>(owner));
                }
                break;
            }
            }
        }
        run(fn, hopsToParent);
    }
    // The body, once the parameters hold their values.
    void run(const Func* fn, int hopsToParent) {
        // Slot 0 of a nested routine points to the frame of the routine enclosing it. When B
        // inside A calls its sibling C, one hop leads from B's frame to A's, which becomes C's
        // link; with zero hops the caller itself is the parent. This has to happen before c.fp
        // moves to the new frame.
        if (fn->level > 1) {
            Value* link = c.fp;
            for (int h = hopsToParent; h > 0; --h) link = link[0].ref;
            frame[0].ref = link;
        }
        c.fp = frame;
        if (fn->stepOnCall) step(c, fn->body->pos);
        fn->body->exec(c);
    }
    // The result, taken out before the frame goes.
    Value take(const Func* fn) noexcept {
        Value r;
        if (fn->resultSlot >= 0) r = std::move(frame[fn->resultSlot]);
        leave();
        return r;
    }
    void leave() noexcept {
        c.fp = saved;
        --c.depth;
        c.stack.pop(mark, frame, n);
        while (pins != SIZE_MAX && c.pins.size() > pins) {
            unpin(c.pins.back());
            c.pins.pop_back();
        }
    }
};
}  // namespace

Value UserCall::eval(Ctx& c) {
    CallScope s(c, f, pos);
    s.call(f, args, kinds, nargs, hopsToParent);
    return s.take(f);
}
std::int32_t UserCall::evalInt(Ctx& c) {
    CallScope s(c, f, pos);
    s.call(f, args, kinds, nargs, hopsToParent);
    // Read before leave() gives up the frame. The typed variants do not test resultSlot as take()
    // does, so they need a routine that has a result.
    const std::int32_t r = s.frame[f->resultSlot].i;
    s.leave();
    return r;
}
double UserCall::evalFloat(Ctx& c) {
    CallScope s(c, f, pos);
    s.call(f, args, kinds, nargs, hopsToParent);
    const double r = s.frame[f->resultSlot].f;
    s.leave();
    return r;
}
bool UserCall::evalBool(Ctx& c) {
    CallScope s(c, f, pos);
    s.call(f, args, kinds, nargs, hopsToParent);
    const bool r = s.frame[f->resultSlot].b;
    s.leave();
    return r;
}
Value IndirectCall::eval(Ctx& c) {
    const Func* f;
    {
        Value tmp;
        // Just the routine pointer is kept, so the temporary can be released before the call
        // begins.
        f = callee->peek(c, tmp)->fn;
    }
    if (!f) runError(c, pos, Msg::NilCall);
    CallScope s(c, f, pos);
    s.call(f, args, kinds, nargs, 0);
    return s.take(f);
}

Value ArrFuncNode::eval(Ctx& c) {
    Value hold = arr->eval(c);  // the walk sees the array as it was
    Value tmp;
    const Func* f = fn->peek(c, tmp)->fn;
    if (!f) runError(c, pos, Msg::NilCall);
    const auto* src = static_cast<const ArrObj*>(hold.o);
    const std::size_t n = src ? src->v.size() : 0;
    Value out;
    ArrObj* dst = nullptr;
    if (kind != Kind::ForEach && n) {
        if (gHeapBytes + std::int64_t(n * sizeof(Value)) > kHeapCap) outOfMemory(c, pos);
        dst = new ArrObj();
        out = Value::adopt(dst);
        // Room for all n elements even when filtering, so the later push_back calls never
        // reallocate.
        dst->v.reserve(n);
        dst->charge();
    }
    for (std::size_t k = 0; k < n; ++k) {
        step(c, pos);  // one step per element, as a loop takes, whatever the routine does
        // The reference stays valid during the call: hold keeps the array alive, and a routine
        // that writes to the same variable gets its own copy through mutableArr.
        const Value& item = src->v[k];
        CallScope s(c, f, pos);
        Value& first = s.frame[f->params[0].slot];
        if (toFloat)
            first.f = item.i;
        else
            first = item;
        // Parameters after the first must have a default, which is evaluated anew for each element
        // while c.fp is still the caller's.
        for (std::size_t p = 1; p < f->params.size(); ++p) s.frame[f->params[p].slot] = f->params[p].def->eval(c);
        s.run(f, 0);
        if (kind == Kind::Map) {
            Value r = s.take(f);
            dst->v.push_back(std::move(r));  // reserved: cannot fail
        } else {
            // The verdict is read before leave() clears the frame.
            const bool keep = kind == Kind::Filter && s.frame[f->resultSlot].b;
            s.leave();
            if (keep) dst->v.push_back(item);
        }
    }
    if (dst && dst->v.empty()) return Value();
    return out;
}

namespace {
// Adapter between a native handler and script values. It points into the locals of HostCall::eval,
// so neither it nor a reference from stringArg may be kept once the handler returns.
class HostCallContext final : public CallContext {
public:
    HostCallContext(const HostDecl& d, Value* args) : d_(d), args_(args) {}
    std::int32_t intArg(int index) const override {
        const Value& v = arg(index, 'i', "Integer");
        // A Float argument read as Integer is cut toward zero, so 2.9 gives 2.
        return declared(index) == 'f' ? static_cast<std::int32_t>(v.f) : v.i;
    }
    double floatArg(int index) const override {
        const Value& v = arg(index, 'f', "Float");
        return declared(index) == 'i' ? v.i : v.f;
    }
    const std::string& stringArg(int index) const override { return strOf(arg(index, 's', "String")); }
    bool boolArg(int index) const override { return arg(index, 'b', "Boolean").b; }
    void setResult(std::int32_t value) override { result = Value::ofInt(value), rk = 'i'; }
    void setResult(double value) override { result = Value::ofFloat(value), rk = 'f'; }
    void setResult(std::string value) override {
        // Drops an earlier result first, so that setting an empty text leaves a null object and
        // not the previous string.
        result = Value();
        if (!value.empty()) result.o = new StrObj(std::move(value));
        rk = 's';
    }
    void setResult(bool value) override { result = Value::ofBool(value), rk = 'b'; }
    void fail(std::string message) override {
        // Nothing is thrown here: the handler runs on, and HostCall::eval raises the error after
        // it returns. A second call replaces the message.
        failed = true;
        failure = std::move(message);
    }
    void watchSoon() override { soon = true; }

    Value result;
    char rk = 0;  // the letter of the result set
    bool failed = false;
    bool soon = false;
    std::string failure;

private:
    char declared(int index) const { return d_.row.sig.params[index]; }
    // Typed handlers read what they were checked against at registration;
    // this guards generic ones. Integer and Float read each other; any other
    // difference from the declaration is the handler's fault.
    const Value& arg(int index, char want, const char* wantName) const {
        // Indexes count from zero but the message counts from one, so a missing index 2 is
        // reported as parameter 3.
        if (index < 0 || index >= d_.row.sig.total) fault(" has no parameter ", std::to_string(index + 1), "");
        const char have = declared(index);
        const bool numbers = (have == 'i' || have == 'f') && (want == 'i' || want == 'f');
        if (have != want && !numbers)
            fault(": parameter \"", d_.fn.params[std::size_t(index)].name, std::string("\" read as ") + wantName);
        return args_[index];
    }
    [[noreturn]] void fault(std::string_view what, std::string_view name, std::string_view rest) const {
        std::string text = d_.fn.name;
        text.append(what).append(name).append(rest);
        // HostCall::eval catches this like any other standard exception and turns it into a fatal
        // script error.
        throw std::logic_error(text);
    }
    const HostDecl& d_;
    Value* args_;
};
}  // namespace

Value HostCall::eval(Ctx& c) {
    checkStack(c, pos);
    Value av[Signature::kMaxParams];
    for (int k = 0; k < nargs; ++k) av[k] = args[k]->eval(c);
    HostCallContext hc(*h, av);
    try {
        h->fn.handler(hc);
    } catch (const ScriptError&) {
        // A script error that passes through the handler keeps its own position and fatal flag
        // instead of becoming a host failure.
        throw;
    } catch (const std::bad_alloc&) {
        // This case must come before std::exception, the base of bad_alloc, or running out of
        // memory would be reported as a handler failure.
        outOfMemory(c, pos);
    } catch (const std::exception& e) {
        hc.fail(e.what());
    }
    // Tested before the result, so a value set before the failure is ignored.
    if (hc.failed) runError(c, pos, hc.failure.empty() ? messageText(Msg::HostFailedDefault) : hc.failure, true);
    // Time spent in the handler uses up no steps, so the next watch() is brought closer, to a
    // single step if the handler asked for it.
    watchWithin(c, hc.soon ? 1 : kWatchPeriodAfterHostCall);
    const char want = h->row.sig.result;
    if (!want) return Value();
    // Integer and Float results convert to each other, 2.9 to 2 where Integer is declared. A
    // handler that set nothing, or another type, ends in the error below.
    if (hc.rk == want) return std::move(hc.result);
    if (want == 'f' && hc.rk == 'i') return Value::ofFloat(hc.result.i);
    if (want == 'i' && hc.rk == 'f') return Value::ofInt(static_cast<std::int32_t>(hc.result.f));
    runError(c, pos, messageText(Msg::HostNoResult, h->fn.name), true);
}

Value BuiltinCall::eval(Ctx& c) {
    // Arguments and their owners have eight places each, so nargs must not exceed eight.
    Value a[8];
    // Owners of elements passed by reference stay alive while later
    // arguments run, whatever those do to the arrays.
    struct Pins {
        Obj* o[8] = {};
        ~Pins() {
            for (Obj* p : o) unpin(static_cast<ArrObj*>(p));
        }
    } pins;
    for (int k = 0; k < nargs; ++k) {
        if (byRef[k]) {
            a[k].ref = args[k]->ref(c, &pins.o[k]);
            pin(static_cast<ArrObj*>(pins.o[k]));
        } else {
            a[k] = args[k]->eval(c);
        }
    }
    // Set after the arguments have run, since a built-in call among them overwrites both fields.
    c.pos = pos;
    c.nargs = nargs;
    Value r;
    fn(c, a, r);
    return r;
}

Value ArrayLitNode::eval(Ctx& c) {
    if (gHeapBytes + std::int64_t(std::size_t(n) * sizeof(Value)) > kHeapCap) outOfMemory(c, pos);
    auto* a = new ArrObj();
    // Owned from the start, so an element expression that throws frees the partly filled array.
    Value out = Value::adopt(a);
    a->v.resize(std::size_t(n));
    a->charge();
    // An absent item keeps the zero value that resize gave it.
    for (int k = 0; k < n; ++k)
        if (items[k]) a->v[std::size_t(k)] = items[k]->eval(c);
    return out;
}

Value ArrConcatNode::eval(Ctx& c) {
    Value x = a->eval(c);
    Value y = b->eval(c);
    // A count of zero or more is a fixed length that holds even for a null object, which stands
    // for that many zero elements. A null operand with count 3 joined to two elements gives five,
    // the first three zero.
    auto size = [](const Value& v, std::int32_t count) {
        return count >= 0 ? std::size_t(count) : v.o ? static_cast<ArrObj*>(v.o)->v.size() : 0;
    };
    const std::size_t nx = size(x, countA), ny = size(y, countB);
    if (gHeapBytes + std::int64_t((nx + ny) * sizeof(Value)) > kHeapCap) outOfMemory(c, pos);
    auto* out = new ArrObj();
    Value result = Value::adopt(out);
    out->v.reserve(nx + ny);
    auto append = [&](const Value& v, std::size_t n) {
        if (v.o)
            out->v.insert(out->v.end(), static_cast<ArrObj*>(v.o)->v.begin(), static_cast<ArrObj*>(v.o)->v.end());
        else
            out->v.resize(out->v.size() + n);
    };
    append(x, nx);
    append(y, ny);
    out->charge();
    if (out->v.empty()) return Value();
    return result;
}

namespace {
// Builds one level and recurses, so each row gets an array of its own. Sizes and heap room must
// have been checked by the caller.
Value newArray(Ctx& c, const std::int32_t* dims, int n, std::uint32_t pos) {
    if (dims[0] == 0) return Value();
    auto* a = new ArrObj();
    Value out = Value::adopt(a);
    a->v.resize(std::size_t(dims[0]));
    a->charge();
    if (n > 1)
        for (Value& v : a->v) v = newArray(c, dims + 1, n - 1, pos);
    return out;
}
}  // namespace

Value NewArrayNode::eval(Ctx& c) {
    std::int32_t d[8];
    // total counts the cells on all levels: for 3 by 4, rows goes 3, 12 and total 3, 15. Testing
    // after each dimension stops an oversized request before later factors multiply it further.
    std::int64_t total = 0, rows = 1;
    for (int k = 0; k < n; ++k) {
        d[k] = dims[k]->evalInt(c);
        if (d[k] < 0) runError(c, dims[k]->pos, Msg::NegativeLength, intToStr(d[k]));
        rows *= d[k];
        total += rows;
        if (gHeapBytes + total * std::int64_t(sizeof(Value)) > kHeapCap) outOfMemory(c, pos);
    }
    return newArray(c, d, n, pos);
}

Flow ForInStmt::exec(Ctx& c) {
    // Holding the collection fixes the elements and their number for the loop; a body that changes
    // the variable works on a copy.
    Value hold = coll->eval(c);
    std::size_t n = chars        ? strOf(hold).size()
                    : count >= 0 ? std::size_t(count)
                    : hold.o     ? static_cast<ArrObj*>(hold.o)->v.size()
                                 : 0;
    for (std::size_t k = 0; k < n; ++k) {
        step(c, pos);
        // Looked up each round and not kept across the body, which may change what the variable
        // lives in.
        Value* v = var->ref(c, nullptr);
        if (chars)
            *v = charStr(c, static_cast<unsigned char>(strOf(hold)[k]));
        else if (hold.o)
            *v = static_cast<ArrObj*>(hold.o)->v[k];
        else
            *v = Value();
        if (!body) continue;
        Flow f = body->exec(c);
        // Break ends here and counts as normal completion, whereas Exit is passed up to leave the
        // routine. Other results start the next round.
        if (f == Flow::Break) break;
        if (f == Flow::Exit) return f;
    }
    return Flow::Next;
}

Value ArgListNode::eval(Ctx& c) {
    auto* a = new ArrObj();
    // Adopted before the items run, so an error in one of them frees the array. Items are called
    // untested, so none may be null here.
    Value out = Value::adopt(a);
    a->v.resize(std::size_t(n));
    a->charge();
    for (int k = 0; k < n; ++k) a->v[std::size_t(k)] = items[k]->eval(c);
    return out;
}

Value FieldTextNode::eval(Ctx& c) {
    std::string text;
    if (decimals) {
        double v = a->type->k == TK::Int ? a->evalInt(c) : a->evalFloat(c);
        std::int32_t d = decimals->evalInt(c);
        // The longest text, a minus, 309 digits, the point and 30 decimals, takes 341 characters
        // and fits.
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.*f", d < 0 ? 0 : d > 30 ? 30 : d, v);
        text = buf;
        for (auto& ch : text)
            if (ch == '.') ch = ',';
    } else {
        ToTextNode t;
        t.a = a;
        t.pos = pos;
        text = strOf(t.eval(c));
    }
    std::int32_t w = width->evalInt(c);
    if (w > 4096) w = 4096;
    // Pads on the left and never cuts: 3,14 with width 8 gets four spaces, and a longer text stays
    // whole.
    if (w > 0 && text.size() < std::size_t(w)) text.insert(0, std::size_t(w) - text.size(), ' ');
    return newStr(c, std::move(text), pos);
}

// ---- exceptions ----

Flow TryExcept::exec(Ctx& c) {
    Value exc;
    const RunPoint at(c);
    std::size_t handling = c.handling.size();
    try {
        return body->exec(c);
    } catch (ScriptError& e) {
        // Fatal errors go past every handler, so a script cannot swallow an interrupt or the step
        // limit.
        if (e.fatal) throw;
        exc = std::move(e.exc);
    }
    // Outside the catch block, so the handler may raise again freely.
    at.restore(c);
    c.handling.resize(handling);
    const Type* cls = static_cast<ExcObj*>(exc.o)->cls;
    Stmt* run = otherwise;
    int slot = -1;
    // The first match wins and parent classes are not searched, so a handler for the general
    // exception hides those after it.
    for (int k = 0; k < n; ++k) {
        if (handlers[k].cls == &kStd.exception || handlers[k].cls == cls) {
            run = handlers[k].body;
            slot = handlers[k].slot;
            break;
        }
    }
    if (!run) {
        // With handlers present but none matching, the error goes on with the position of this
        // statement. Without handlers or an otherwise part it is swallowed.
        if (n > 0) throw ScriptError{std::move(exc), pos, false};  // no handler takes it
        return Flow::Next;
    }
    // Relies on the restore above, which made c.fp the frame of this routine again.
    if (slot >= 0) (level == 0 ? c.globals : c.fp)[slot] = exc;
    c.handling.push_back(exc);
    // Removes the entry on every way out, including an error raised in the handler, so a bare
    // raise finds the innermost exception still being handled.
    struct Pop {
        Ctx& c;
        std::size_t n;
        ~Pop() { c.handling.resize(n); }
    } pop{c, handling};
    return run->exec(c);
}

Flow TryFinally::exec(Ctx& c) {
    Flow f;
    const RunPoint at(c);
    try {
        f = body->exec(c);
    } catch (ScriptError&) {
        // The block must see this routine's frame, not that of the call that failed.
        at.restore(c);
        fin->exec(c);
        // Continues with the original error, fatal or not, and ignores a Break or Exit from the
        // block. An error raised by the block itself replaces it.
        throw;
    }
    Flow g = fin->exec(c);
    // A Break or Exit in the finally block overrides the body's result; otherwise an Exit from the
    // body survives.
    return g != Flow::Next ? g : f;
}

Flow RaiseStmt::exec(Ctx& c) {
    if (!e) {
        if (c.handling.empty()) runError(c, pos, Msg::ReRaise);
        // Throws a copy of the reference, as the entry belongs to the running handler, whose Pop
        // removes it.
        throw ScriptError{c.handling.back(), pos, false};
    }
    Value v = e->eval(c);
    if (!v.o) runError(c, pos, Msg::NilRaise);
    throw ScriptError{std::move(v), pos, false};
}

}  // namespace kelto::script
