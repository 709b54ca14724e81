// Run-time values. Types are static, so a Value carries no tag: the node that
// reads it knows what it holds. Strings, arrays and records live in shared,
// reference-counted objects and are copied on write, which gives value
// semantics with cheap assignment.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace kelto::script {

struct Value;
struct Func;

enum class ObjKind : std::uint8_t { Str, Arr, Var, Exc };

struct Obj {
    std::int32_t rc = 1;
    ObjKind kind;
    explicit Obj(ObjKind k) : kind(k) {}
    virtual ~Obj() = default;
};

inline void retain(Obj* o) {
    if (o) ++o->rc;
}
bool pinned(const Obj* o);
inline void release(Obj* o) {
    if (o && --o->rc == 0 && !pinned(o)) delete o;
}

struct Value {
    union {
        std::int32_t i;
        double f;
        bool b;
        Value* ref;      // var parameters and static links
        const Func* fn;  // routine values; null when unassigned
    };
    Obj* o = nullptr;

    Value() : f(0) {}
    Value(const Value& v) : f(v.f), o(v.o) { retain(o); }
    Value(Value&& v) noexcept : f(v.f), o(v.o) { v.o = nullptr; }
    Value& operator=(const Value& v) {
        retain(v.o);
        release(o);
        f = v.f;
        o = v.o;
        return *this;
    }
    Value& operator=(Value&& v) noexcept {
        if (this != &v) {
            release(o);
            f = v.f;
            o = v.o;
            v.o = nullptr;
        }
        return *this;
    }
    ~Value() { release(o); }

    static Value ofInt(std::int32_t x) {
        Value v;
        v.i = x;
        return v;
    }
    static Value ofFloat(double x) {
        Value v;
        v.f = x;
        return v;
    }
    static Value ofBool(bool x) {
        Value v;
        v.b = x;
        return v;
    }
    static Value adopt(Obj* obj) {
        Value v;
        v.o = obj;
        return v;
    }
};

// Live bytes held by strings and arrays of all running scripts; a script
// that tries to hold more than the cap gets "Out of memory" instead of
// taking the process down.
extern std::atomic<std::int64_t> gHeapBytes;
constexpr std::int64_t kHeapCap = 512ll << 20;
constexpr std::size_t kMaxStringLen = 256u << 20;

struct StrObj : Obj {
    std::string s;
    std::int64_t charged = 0;
    StrObj() : Obj(ObjKind::Str) {}
    explicit StrObj(std::string&& v) : Obj(ObjKind::Str), s(std::move(v)) { charge(); }
    ~StrObj() override { gHeapBytes.fetch_sub(charged, std::memory_order_relaxed); }
    void charge() {
        std::int64_t now = static_cast<std::int64_t>(s.capacity());
        if (now == charged) return;
        gHeapBytes.fetch_add(now - charged, std::memory_order_relaxed);
        charged = now;
    }
};

struct ArrObj : Obj {
    std::vector<Value> v;
    std::int64_t charged = 0;
    // Var parameters pointing at elements. A pinned array is not freed and
    // not resized in place, so those pointers stay valid; pins do not count
    // as sharing, so writes through the pointers still reach the array.
    std::int32_t pins = 0;
    ArrObj() : Obj(ObjKind::Arr) {}
    ~ArrObj() override { gHeapBytes.fetch_sub(charged, std::memory_order_relaxed); }
    void charge() {
        std::int64_t now = static_cast<std::int64_t>(v.capacity() * sizeof(Value));
        if (now == charged) return;
        gHeapBytes.fetch_add(now - charged, std::memory_order_relaxed);
        charged = now;
    }
};

// Variant kinds; Unassigned is a Value whose object is null.
enum class VarKind : std::uint8_t { Null, Int, Float, Str, Bool, Date };

struct VarObj : Obj {
    VarKind vk;
    Value v;
    VarObj(VarKind k, Value x) : Obj(ObjKind::Var), vk(k), v(std::move(x)) {}
};

struct Type;

struct ExcObj : Obj {
    std::string message;
    const Type* cls;  // Exception or one of the library's error classes
    ExcObj(std::string m, const Type* c) : Obj(ObjKind::Exc), message(std::move(m)), cls(c) {}
};

inline bool pinned(const Obj* o) { return o->kind == ObjKind::Arr && static_cast<const ArrObj*>(o)->pins > 0; }
inline void pin(ArrObj* a) {
    if (a) ++a->pins;
}
inline void unpin(ArrObj* a) {
    if (a && --a->pins == 0 && a->rc == 0) delete a;
}

extern const std::string kEmptyString;

inline const std::string& strOf(const Value& v) { return v.o ? static_cast<StrObj*>(v.o)->s : kEmptyString; }

}  // namespace kelto::script
