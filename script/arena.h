// Bump allocation for the executable tree of one program: compiling makes
// many small nodes that all die together with the program.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace kelto::script {

// Hands out memory by moving a pointer through malloc'd blocks. Nothing is freed singly, and
// blocks never move, so pointers stay valid until the arena is destroyed.
class Arena {
public:
    Arena() = default;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;
    // Destroys in reverse order of registration and frees the blocks last, since the destructors
    // still need their objects' memory.
    ~Arena() {
        for (std::size_t k = dtors_.size(); k-- > 0;) dtors_[k].fn(dtors_[k].p);
        for (char* b : blocks_) std::free(b);
    }

    void* alloc(std::size_t n) {
        // Rounds up to a multiple of 16 so that the next result stays aligned: 20 becomes 32.
        n = (n + 15) & ~std::size_t(15);
        if (n > left_) {
            // A request above 8192 bytes gets a block of its own size; the rest of the previous
            // block is given up.
            std::size_t size = n > kBlock ? n : kBlock;
            char* b = static_cast<char*>(std::malloc(size));
            if (!b) throw std::bad_alloc();
            blocks_.push_back(b);
            cur_ = b;
            left_ = size;
        }
        void* p = cur_;
        cur_ += n;
        left_ -= n;
        return p;
    }

    template <class T, class... A>
    T* make(A&&... a) {
        T* p = new (alloc(sizeof(T))) T(std::forward<A>(a)...);
        if constexpr (!std::is_trivially_destructible_v<T>)
            dtors_.push_back({[](void* q) { static_cast<T*>(q)->T::~T(); }, p});
        return p;
    }

    // An uninitialised array of trivially destructible things (node pointers).
    template <class T>
    T* array(std::size_t n) {
        // No destructor is recorded for the elements, so they must not need one.
        static_assert(std::is_trivially_destructible_v<T>);
        return n ? static_cast<T*>(alloc(n * sizeof(T))) : nullptr;
    }

private:
    static constexpr std::size_t kBlock = 8192;
    struct Dtor {
        void (*fn)(void*);
        void* p;
    };
    std::vector<char*> blocks_;
    std::vector<Dtor> dtors_;
    char* cur_ = nullptr;
    std::size_t left_ = 0;
};

}  // namespace kelto::script
