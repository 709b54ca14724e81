// The answer a test gives a modal box before the box is shown, so window
// tests run without anybody to click. Every box wrapper of platform/ keeps
// one of these, and counts the boxes it was asked for.
#pragma once

#include <utility>

namespace kelto::platform {

template <class T>
class NextAnswer {
public:
    void set(T answer) {
        answer_ = std::move(answer);
        set_ = true;
    }
    void clear() {
        set_ = false;
        answer_ = T{};
    }
    // Counts one box asked for; true, with the answer, when one was set.
    // An answer is used once.
    bool take(T& answer) {
        ++shown_;
        if (!set_) return false;
        set_ = false;
        answer = std::exchange(answer_, T{});
        return true;
    }
    int shownCount() const { return shown_; }

private:
    T answer_{};
    bool set_ = false;
    int shown_ = 0;
};

}  // namespace kelto::platform
