/*
 * Tests the undo history with a small target of three text slots and one kind of command. Steps
 * are pushed through a helper that records the slot's present text as the state to return to. The
 * tests then walk the history and check merging, the saved point, the dropping of redo steps and
 * the limits on count and bytes.
 */
#include "kelto/undo_stack.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kelto {
namespace {

// A target with one text per slot; a command sets one slot.
struct Texts {
    std::string slot[3];
};

// Holds both the old and the new text, so it can be applied and reversed without looking at the
// target's present state.
class SetText : public UndoCommand<Texts> {
public:
    SetText(int slot, std::string before, std::string after)
        : UndoCommand("slot " + std::to_string(slot)), slot_(slot), before_(std::move(before)), after_(std::move(after)) {}
    void redo(Texts& t) override { t.slot[slot_] = after_; }
    void undo(Texts& t) override { t.slot[slot_] = before_; }
    std::size_t bytes() const override { return before_.size() + after_.size(); }
    // Takes over the later text but keeps its own before_. Typing "a", "ab", "abc" thus becomes
    // one step from "" to "abc".
    bool mergeWith(const UndoCommand& next) override {
        // The cast gives null for another kind of command, which then stays a step of its own.
        const auto* same = dynamic_cast<const SetText*>(&next);
        if (!same || same->slot_ != slot_) return false;
        after_ = same->after_;
        return true;
    }

private:
    int slot_;
    std::string before_, after_;
};

// Does not write the slot itself: push applies the command. The old text is read from the target
// here, so the slot must not be changed beforehand.
void set(UndoStack<Texts>& stack, Texts& t, int slot, const std::string& text) {
    stack.push(t, std::make_unique<SetText>(slot, t.slot[slot], text));
}

TEST(UndoStackTest, UndoAndRedoWalkTheHistoryBothWays) {
    Texts t;
    UndoStack<Texts> stack;
    set(stack, t, 0, "a");
    set(stack, t, 1, "b");
    EXPECT_EQ(stack.undoName(), "slot 1");
    ASSERT_TRUE(stack.undo(t));
    EXPECT_EQ(t.slot[1], "");
    EXPECT_EQ(stack.redoName(), "slot 1");
    ASSERT_TRUE(stack.undo(t));
    EXPECT_EQ(t.slot[0], "");
    EXPECT_FALSE(stack.undo(t));
    ASSERT_TRUE(stack.redo(t));
    ASSERT_TRUE(stack.redo(t));
    EXPECT_EQ(t.slot[0], "a");
    EXPECT_EQ(t.slot[1], "b");
    EXPECT_FALSE(stack.redo(t));
}

TEST(UndoStackTest, ConsecutiveChangesOfOneSlotAreOneStep) {
    Texts t;
    UndoStack<Texts> stack;
    set(stack, t, 0, "a");
    set(stack, t, 0, "ab");
    set(stack, t, 0, "abc");
    EXPECT_EQ(stack.count(), 1u);
    stack.undo(t);
    EXPECT_EQ(t.slot[0], "");
}

TEST(UndoStackTest, ThePointOfSavingIsCleanWheneverTheHistoryReturnsToIt) {
    Texts t;
    UndoStack<Texts> stack;
    EXPECT_TRUE(stack.isClean());
    set(stack, t, 0, "a");
    stack.setClean();
    // Typing after a save is a step of its own, so undo can reach the save.
    set(stack, t, 0, "ab");
    EXPECT_EQ(stack.count(), 2u);
    EXPECT_FALSE(stack.isClean());
    stack.undo(t);
    EXPECT_TRUE(stack.isClean());
    stack.undo(t);
    EXPECT_FALSE(stack.isClean());
    stack.redo(t);
    EXPECT_TRUE(stack.isClean());
}

TEST(UndoStackTest, ANewChangeAfterUndoDropsTheRedoAndAnUnreachableCleanPoint) {
    Texts t;
    UndoStack<Texts> stack;
    set(stack, t, 0, "a");
    set(stack, t, 1, "b");
    stack.setClean();
    // The saved point now lies among the redo steps. The next change drops them, so no amount of
    // undoing may report the history as clean again.
    stack.undo(t);
    set(stack, t, 2, "c");
    EXPECT_FALSE(stack.canRedo());
    EXPECT_FALSE(stack.isClean());
    stack.undo(t);
    EXPECT_FALSE(stack.isClean());
}

TEST(UndoStackTest, TheOldestStepsGoPastTheCountOrByteLimit) {
    Texts t;
    UndoStack<Texts> byCount(3);
    // Alternating slots keeps neighbouring steps from merging. Five steps against a limit of three
    // leave those for 2, 3 and 4.
    for (int i = 0; i < 5; ++i) set(byCount, t, i % 2, std::to_string(i));
    EXPECT_EQ(byCount.count(), 3u);
    EXPECT_FALSE(byCount.isClean());  // the empty start is out of reach

    UndoStack<Texts> byBytes(1000, 100);
    Texts u;
    // From the third step on, each holds 30 old and 30 new bytes. Two would make 120, over the
    // limit of 100, so only the last one stays.
    for (int i = 0; i < 10; ++i) set(byBytes, u, i % 2, std::string(30, static_cast<char>('a' + i)));
    EXPECT_LE(byBytes.bytes(), 100u);
    EXPECT_GE(byBytes.count(), 1u);
    // Whatever is left still undoes in order.
    while (byBytes.undo(u)) {
    }
    // The step left is for i = 9, whose old text came from i = 7, the letter h.
    EXPECT_EQ(u.slot[1], std::string(30, 'a' + 7));
}

TEST(UndoStackTest, OneStepLargerThanTheByteLimitStays) {
    Texts t;
    UndoStack<Texts> stack(1000, 10);
    set(stack, t, 0, std::string(100, 'x'));
    // The newest step is kept even at 100 bytes against a limit of 10, so the last change can
    // still be undone.
    EXPECT_EQ(stack.count(), 1u);
    stack.undo(t);
    EXPECT_EQ(t.slot[0], "");
}

}  // namespace
}  // namespace kelto
