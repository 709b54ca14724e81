// The edit history of a document: commands that know how to apply and take
// back one change to a Target (a quest model, a document), kept on a bounded
// stack with a clean point. No widget and no Qt, so every editor core can keep
// its own history and test it in milliseconds.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <utility>

namespace kelto {

template <class Target>
class UndoCommand {
public:
    explicit UndoCommand(std::string nameUtf8) : name_(std::move(nameUtf8)) {}
    virtual ~UndoCommand() = default;
    UndoCommand(const UndoCommand&) = delete;
    UndoCommand& operator=(const UndoCommand&) = delete;

    virtual void redo(Target& target) = 0;
    virtual void undo(Target& target) = 0;
    // What the menu calls it: "Отменить: <name>".
    const std::string& name() const { return name_; }
    // Memory the command holds beyond its object, for the stack's byte limit.
    virtual std::size_t bytes() const { return 0; }
    // Folds next (already applied) into this one, so that consecutive typing in
    // one field is one step. True when next was taken in and can be dropped.
    virtual bool mergeWith(const UndoCommand& next) {
        (void)next;
        return false;
    }

protected:
    void setName(std::string nameUtf8) { name_ = std::move(nameUtf8); }

private:
    std::string name_;
};

template <class Target>
class UndoStack {
public:
    using Command = UndoCommand<Target>;

    // Past either limit the oldest steps go; the latest step always stays.
    explicit UndoStack(std::size_t maxCount = 1000, std::size_t maxBytes = 64u << 20)
        : maxCount_(maxCount < 1 ? 1 : maxCount), maxBytes_(maxBytes) {}

    // Applies command and records it. Steps undone before are gone; typing
    // merges into the step below unless that step is the clean point.
    void push(Target& target, std::unique_ptr<Command> command) {
        command->redo(target);
        record(std::move(command));
    }
    // Records a change already made to the target.
    void record(std::unique_ptr<Command> command) {
        dropRedo();
        if (!commands_.empty() && index_ != clean_) {
            Command& top = *commands_.back();
            const std::size_t before = top.bytes();
            if (top.mergeWith(*command)) {
                bytes_ = bytes_ - before + top.bytes();
                trim();
                return;
            }
        }
        bytes_ += command->bytes();
        commands_.push_back(std::move(command));
        ++index_;
        trim();
    }

    bool canUndo() const { return index_ > 0; }
    bool canRedo() const { return index_ < commands_.size(); }
    // The step undo / redo would take; nullptr when there is none.
    const Command* undoCommand() const { return canUndo() ? commands_[index_ - 1].get() : nullptr; }
    const Command* redoCommand() const { return canRedo() ? commands_[index_].get() : nullptr; }
    std::string undoName() const { return canUndo() ? undoCommand()->name() : std::string(); }
    std::string redoName() const { return canRedo() ? redoCommand()->name() : std::string(); }

    bool undo(Target& target) {
        if (!canUndo()) return false;
        commands_[--index_]->undo(target);
        return true;
    }
    bool redo(Target& target) {
        if (!canRedo()) return false;
        commands_[index_++]->redo(target);
        return true;
    }

    // The state as saved: isClean() holds again whenever undo or redo return to it.
    void setClean() { clean_ = index_; }
    bool isClean() const { return clean_ == index_; }
    // No state in reach is saved (a recovered copy, say).
    void dropClean() { clean_ = kNoClean; }
    void clear() {
        commands_.clear();
        index_ = clean_ = 0;
        bytes_ = 0;
    }

    std::size_t count() const { return commands_.size(); }
    std::size_t index() const { return index_; }
    std::size_t bytes() const { return bytes_; }

private:
    static constexpr std::size_t kNoClean = static_cast<std::size_t>(-1);

    void dropRedo() {
        while (commands_.size() > index_) {
            bytes_ -= commands_.back()->bytes();
            commands_.pop_back();
        }
        // The saved state was among the steps undone: it cannot come back.
        if (clean_ != kNoClean && clean_ > index_) clean_ = kNoClean;
    }
    void trim() {
        while (commands_.size() > 1 && (commands_.size() > maxCount_ || bytes_ > maxBytes_)) {
            bytes_ -= commands_.front()->bytes();
            commands_.pop_front();
            --index_;
            if (clean_ == 0) clean_ = kNoClean;
            else if (clean_ != kNoClean) --clean_;
        }
    }

    std::deque<std::unique_ptr<Command>> commands_;
    std::size_t index_ = 0;  // commands below it are applied
    std::size_t clean_ = 0;
    std::size_t bytes_ = 0;
    std::size_t maxCount_, maxBytes_;
};

}  // namespace kelto
