/*
 * Edits the quest as undoable steps: each edit compares old and new text, wraps the difference in
 * a step object holding both, and hands it to push, which gives it to the history, raises the
 * revision and records which locations changed. Undo and redo run the same steps and record them
 * the same way, while new, open and recover swap the whole quest and clear the history. Searching
 * works on raw Windows-1251 bytes, and replacing builds on the offsets it finds. Location numbers
 * index Locations directly, so its size must stay LocCount + 1.
 */
#include "creator/quest_document.h"

#include <algorithm>
#include <utility>

#include "creator/quest_check.h"
#include "kelto/cp1251.h"
#include "kelto/language.h"
#include "kelto/project_file.h"

namespace kelto::creator {

namespace {

using Field = QuestPlace::Field;

// Windows-1251 lower case: Latin, the Cyrillic capitals А..Я and Ё.
char lower1251(char c) {
    // char may be signed, and then Cyrillic bytes would be negative and fail the range tests
    // below.
    const auto b = static_cast<unsigned char>(c);
    // Both runs lie 0x20 below their small letters: 'A' 0x41 gives 0x61, and 0xC0 gives 0xE0. Ё is
    // outside the run and needs its own line.
    if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDF)) return static_cast<char>(b + 0x20);
    if (b == 0xA8) return static_cast<char>(0xB8);
    return c;
}

// Takes capitals and small letters alike, because it is asked about raw text bytes that have not
// been lowered, whatever matchCase says.
bool wordByte(char c) {
    const auto b = static_cast<unsigned char>(c);
    return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '_' || b >= 0xC0 ||
           b == 0xA8 || b == 0xB8;
}

// Offsets of needle in text, not overlapping.
std::vector<std::size_t> occurrences(std::string_view text, std::string_view needle, FindOptions options) {
    std::vector<std::size_t> at;
    // An empty needle must leave here: it would match at once with end equal to i, and the loop
    // below would never advance.
    if (needle.empty() || needle.size() > text.size()) return at;
    const auto same = [&](char a, char b) { return options.matchCase ? a == b : lower1251(a) == lower1251(b); };
    // The body moves i itself: past the whole match after a hit, one byte otherwise. "aa" in
    // "aaaa" gives 0 and 2, not 1.
    for (std::size_t i = 0; i + needle.size() <= text.size();) {
        bool equal = true;
        for (std::size_t j = 0; j < needle.size() && equal; ++j) equal = same(text[i + j], needle[j]);
        const std::size_t end = i + needle.size();
        // Looks only at the bytes just outside the match; the start and end of the text count as
        // word borders. A needle that itself begins or ends with a space is still judged by those
        // outer neighbours.
        if (equal && options.wholeWord &&
            ((i > 0 && wordByte(text[i - 1])) || (end < text.size() && wordByte(text[end]))))
            equal = false;
        if (equal) {
            at.push_back(i);
            i = end;
        } else {
            ++i;
        }
    }
    return at;
}

// Expects offsets ascending and not overlapping, as occurrences returns them; otherwise a - from
// would wrap around. With "abcabc", offsets 0 and 3, length 1 and "xy", it copies "", "xy", "bc",
// "xy" and the tail "bc", giving "xybcxybc". The offsets refer to the old text, so the
// replacement's length never shifts them.
std::string replaced(const std::string& text, const std::vector<std::size_t>& at, std::size_t length,
                     const std::string& replacement) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t a : at) {
        out.append(text, from, a - from);
        out += replacement;
        from = a + length;
    }
    out.append(text, from, std::string::npos);
    return out;
}

// Decodes the written field order: 0 is the description, then come the captions, then the scripts.
// With six actions, field 2 is caption 2 and field 8 is script 2. storeCode does the reverse sum,
// so the two must change together.
QuestPlace placeOfField(int n, int field) {
    if (field == 0) return {n, Field::Description, 0};
    if (field <= kActionCount) return {n, Field::Caption, field};
    return {n, Field::Script, field - kActionCount};
}

std::string fieldName(int n, int field) {
    const QuestPlace place = placeOfField(n, field);
    const std::string location = std::to_string(n), action = std::to_string(place.action);
    switch (place.field) {
    case Field::Description: return trArgs("описание локации %1", {location});
    case Field::Caption: return trArgs("действие %1 локации %2", {action, location});
    default: return trArgs("код действия %1 локации %2", {action, location});
    }
}

// Texts of one location; consecutive stores of the same fields are one step.
class FieldsEdit : public QuestEdit {
public:
    struct Change {
        int field;
        std::string before, after;
    };
    // changes must not be empty, since front() gives the place to return to. The base class is
    // initialised before the members, so the name and place are read before changes is moved away.
    FieldsEdit(int n, std::vector<Change> changes, std::string name)
        : QuestEdit(name.empty() ? nameOf(n, changes) : std::move(name), placeOfField(n, changes.front().field)),
          n_(n),
          changes_(std::move(changes)) {}

    void redo(QuestModel& q) override {
        for (const Change& c : changes_) q.Locations[static_cast<std::size_t>(n_)].writtenField(c.field) = c.after;
    }
    void undo(QuestModel& q) override {
        for (const Change& c : changes_) q.Locations[static_cast<std::size_t>(n_)].writtenField(c.field) = c.before;
    }
    // Counts capacity rather than length, because that is the memory the strings hold on to.
    std::size_t bytes() const override {
        std::size_t total = 0;
        for (const Change& c : changes_) total += c.before.capacity() + c.after.capacity() + sizeof(Change);
        return total;
    }
    bool touches(std::vector<int>& locations) const override {
        locations.push_back(n_);
        return true;
    }
    // Keeps this step's before and takes the later step's after, so "a" to "ab" followed by "ab"
    // to "abc" becomes "a" to "abc" and one undo brings back "a". Fields are compared by position,
    // which works because storeLocation lists them in ascending order. A different location or set
    // of fields is refused before anything is altered.
    bool mergeWith(const UndoCommand& next) override {
        const auto* other = dynamic_cast<const FieldsEdit*>(&next);
        if (!other || other->n_ != n_ || other->changes_.size() != changes_.size()) return false;
        for (std::size_t i = 0; i < changes_.size(); ++i)
            if (other->changes_[i].field != changes_[i].field) return false;
        for (std::size_t i = 0; i < changes_.size(); ++i) changes_[i].after = other->changes_[i].after;
        return true;
    }

private:
    static std::string nameOf(int n, const std::vector<Change>& changes) {
        return changes.size() == 1 ? fieldName(n, changes.front().field)
                                   : trArgs("правка локации %1", {std::to_string(n)});
    }
    int n_;
    std::vector<Change> changes_;
};

// Holds the complete parameter block on both sides, even if one value changed. It leaves touches
// at the base answer, false, so views treat it as a change of the whole quest.
class ParametersEdit : public QuestEdit {
public:
    struct Block {
        std::array<std::string, kParamCount> names;
        std::array<std::int32_t, kParamCount> values{};
    };
    ParametersEdit(Block before, Block after)
        : QuestEdit(tr("параметры"), {0, Field::Parameters, 0}), before_(std::move(before)), after_(std::move(after)) {}
    static Block of(const QuestModel& q) {
        Block b;
        // Parameters are numbered from 1 but the arrays start at 0, hence k - 1 here and in apply.
        for (int k = 1; k <= kParamCount; ++k) {
            b.names[static_cast<std::size_t>(k - 1)] = q.paramName(k);
            b.values[static_cast<std::size_t>(k - 1)] = q.paramValue(k);
        }
        return b;
    }
    void redo(QuestModel& q) override { apply(q, after_); }
    void undo(QuestModel& q) override { apply(q, before_); }
    std::size_t bytes() const override {
        std::size_t total = 0;
        for (std::size_t i = 0; i < kParamCount; ++i) total += before_.names[i].capacity() + after_.names[i].capacity();
        return total;
    }

private:
    static void apply(QuestModel& q, const Block& b) {
        for (int k = 1; k <= kParamCount; ++k) {
            q.paramName(k) = b.names[static_cast<std::size_t>(k - 1)];
            q.paramValue(k) = b.values[static_cast<std::size_t>(k - 1)];
        }
    }
    Block before_, after_;
};

// Adding puts an empty location last; deleting takes the last one away.
class LastLocationEdit : public QuestEdit {
public:
    // n is the number of the location added or deleted. removed is what append will put back: an
    // empty location for an add, a copy of the last one for a delete.
    LastLocationEdit(bool add, int n, TQuest removed)
        : QuestEdit(trArgs(add ? "добавление локации %1" : "удаление локации %1", {std::to_string(n)}),
                    {n, Field::Location, 0}),
          add_(add),
          location_(std::move(removed)) {}
    // The two directions mirror each other, so deleting is adding played backwards. location_ is
    // copied in, not moved, and the step can be undone and redone repeatedly.
    void redo(QuestModel& q) override { add_ ? append(q) : removeLast(q); }
    void undo(QuestModel& q) override { add_ ? removeLast(q) : append(q); }
    std::size_t bytes() const override {
        std::size_t total = 0;
        for (int f = 0; f < TQuest::kFieldCount; ++f) total += location_.writtenField(f).capacity();
        return total;
    }

private:
    // Element 0 is not a numbered location, so the count is one less than the size: with three
    // locations the vector holds 4, and after appending 5, giving LocCount 4. Both must change
    // together, as other code indexes by numbers up to LocCount.
    void append(QuestModel& q) {
        q.Locations.push_back(location_);
        q.LocCount = static_cast<std::int32_t>(q.Locations.size()) - 1;
    }
    static void removeLast(QuestModel& q) {
        q.Locations.pop_back();
        q.LocCount = static_cast<std::int32_t>(q.Locations.size()) - 1;
    }
    bool add_;
    TQuest location_;
};

// Replacements over the whole quest: one step, however many fields.
class ManyFieldsEdit : public QuestEdit {
public:
    struct Change {
        QuestPlace place;
        std::string before, after;
    };
    // changes must not be empty. The first one supplies the place undo returns to, and it is read
    // before the vector is moved.
    explicit ManyFieldsEdit(std::vector<Change> changes, std::string name)
        : QuestEdit(std::move(name), changes.front().place), changes_(std::move(changes)) {}
    void redo(QuestModel& q) override {
        for (const Change& c : changes_) field(q, c.place) = c.after;
    }
    void undo(QuestModel& q) override {
        for (const Change& c : changes_) field(q, c.place) = c.before;
    }
    // A parameter name belongs to no location, so one such change makes the whole step count as a
    // change of the quest. Locations added before that are then of no use to the caller. The same
    // number may be added repeatedly; changedSince removes duplicates.
    bool touches(std::vector<int>& locations) const override {
        for (const Change& c : changes_) {
            if (c.place.field == Field::Parameters) return false;
            locations.push_back(c.place.location);
        }
        return true;
    }
    std::size_t bytes() const override {
        std::size_t total = 0;
        for (const Change& c : changes_) total += c.before.capacity() + c.after.capacity() + sizeof(Change);
        return total;
    }

private:
    // Reuses the read-only lookup so that searching and writing agree on which string a place
    // means. The cast is valid because q itself is not const.
    static std::string& field(QuestModel& q, const QuestPlace& p) {
        return const_cast<std::string&>(matchedField(q, p));
    }
    std::vector<Change> changes_;
};

}  // namespace

// Does not check place; replace calls validPlace first. The result refers into the quest, so it
// must be copied before a step changes that text.
const std::string& matchedField(const QuestModel& quest, const QuestPlace& place) {
    if (place.field == Field::Parameters) return quest.paramName(place.action);
    const TQuest& loc = quest.Locations[static_cast<std::size_t>(place.location)];
    switch (place.field) {
    case Field::Caption: return loc.actionCaption(place.action);
    case Field::Script: return loc.actionCode(place.action);
    default: return loc.Description;
    }
}

std::vector<TextMatch> findMatches(const QuestModel& quest, std::string_view needle, FindOptions options) {
    std::vector<TextMatch> matches;
    const auto scan = [&](const QuestPlace& place) {
        const std::string& text = matchedField(quest, place);
        int line = 1;
        // lineStart and counted carry over from one match to the next. Offsets arrive ascending,
        // so each byte is examined for a line break at most once per field.
        std::size_t lineStart = 0, counted = 0;
        for (std::size_t at : occurrences(text, needle, options)) {
            for (; counted < at; ++counted)
                if (text[counted] == '\n') {
                    ++line;
                    lineStart = counted + 1;
                }
            // Stops at CR as well, so the CR of a CR LF pair stays out of the list. A match
            // running over a line break shows only the line it starts on.
            std::size_t lineEnd = text.find_first_of("\r\n", lineStart);
            if (lineEnd == std::string::npos) lineEnd = text.size();
            matches.push_back({place, at, needle.size(), line, text.substr(lineStart, lineEnd - lineStart)});
        }
    };
    // All matches of one field come out together, which replaceAll relies on to gather them into
    // one change.
    for (int l = 1; l <= quest.LocCount; ++l) {
        scan({l, Field::Description, 0});
        for (int k = 1; k <= kActionCount; ++k) scan({l, Field::Caption, k});
        for (int k = 1; k <= kActionCount; ++k) scan({l, Field::Script, k});
    }
    for (int k = 1; k <= kParamCount; ++k) scan({0, Field::Parameters, k});
    return matches;
}

namespace {

std::string replaceName(const QuestPlace& p) {
    const std::string action = std::to_string(p.action), location = std::to_string(p.location);
    switch (p.field) {
    case Field::Parameters: return trArgs("замена в названии параметра %1", {action});
    case Field::Description: return trArgs("замена в описании локации %1", {location});
    case Field::Caption: return trArgs("замена в действии %1 локации %2", {action, location});
    default: return trArgs("замена в коде действия %1 локации %2", {action, location});
    }
}

// A match may be older than the quest, for instance when its location has since been deleted.
// Checking the numbers first keeps matchedField from indexing past the end.
bool validPlace(const QuestModel& q, const QuestPlace& p) {
    if (p.field == Field::Parameters) return p.action >= 1 && p.action <= kParamCount;
    if (p.location < 1 || p.location > q.LocCount) return false;
    return p.field == Field::Description || (p.action >= 1 && p.action <= kActionCount);
}

}  // namespace

bool QuestDocument::replace(const TextMatch& match, std::string_view needle, const std::string& replacement,
                            FindOptions options) {
    if (!validPlace(quest, match.place)) return false;
    const std::string& text = matchedField(quest, match.place);
    // Only where the field still holds the text found there.
    const std::vector<std::size_t> at = occurrences(text, needle, options);
    // Searches the field afresh and accepts the match only at an offset the search still yields.
    // In "aaa" a match of "aa" at 1 is refused, because the search gives just 0.
    if (std::find(at.begin(), at.end(), match.offset) == at.end()) return false;
    std::string after = replaced(text, {match.offset}, needle.size(), replacement);
    if (after == text) return false;
    push(std::make_unique<ManyFieldsEdit>(std::vector<ManyFieldsEdit::Change>{{match.place, text, std::move(after)}},
                                          replaceName(match.place)));
    return true;
}

// Gathers offsets per field and builds the new text when the place changes. The quest is not
// modified until push, so the offsets remain correct throughout.
int QuestDocument::replaceAll(std::string_view needle, const std::string& replacement, FindOptions options) {
    std::vector<ManyFieldsEdit::Change> changes;
    int count = 0;
    QuestPlace last;
    std::vector<std::size_t> at;
    for (const TextMatch& m : findMatches(quest, needle, options)) {
        // The test for an empty list covers the first match, when last is still a default place
        // that names no searched field.
        if (!(m.place == last) && !at.empty()) {
            const std::string& text = matchedField(quest, last);
            changes.push_back({last, text, replaced(text, at, needle.size(), replacement)});
            at.clear();
        }
        last = m.place;
        at.push_back(m.offset);
        ++count;
    }
    // The final field has no following match to trigger its change, so it is finished here.
    if (!at.empty()) {
        const std::string& text = matchedField(quest, last);
        changes.push_back({last, text, replaced(text, at, needle.size(), replacement)});
    }
    // Replacing a text with itself would leave an undo step that does nothing. The check for an
    // empty list must follow, since ManyFieldsEdit reads the first change.
    std::erase_if(changes, [](const ManyFieldsEdit::Change& c) { return c.before == c.after; });
    if (changes.empty()) return 0;
    push(std::make_unique<ManyFieldsEdit>(std::move(changes), trArgs("замена всех «%1»", {cp1251ToUtf8(needle)})));
    return count;
}

// The revision keeps counting up instead of restarting, so a view holding an older number notices
// the new quest.
void QuestDocument::newQuest() {
    quest = kelto::QuestModel::newQuest();
    current = 1;
    ProjectFileName.clear();
    history_.clear();
    ++revision_;
    touched(nullptr);
}

bool QuestDocument::open(const std::string& fileName, std::string* error) {
    kelto::QuestModel loaded;
    if (!kelto::LoadProject(fileName, loaded, error)) return false;
    // LoadProject succeeding is not enough: the rest of the class indexes Locations by number up
    // to LocCount and sets current to 1. Both conditions are checked on the local copy, so a
    // refusal leaves the open quest as it was.
    if (loaded.LocCount < 1 || loaded.Locations.size() != static_cast<std::size_t>(loaded.LocCount) + 1) {
        if (error) *error = tr("в файле нет ни одной локации");
        return false;
    }
    quest = std::move(loaded);
    current = 1;
    ProjectFileName = fileName;
    history_.clear();
    ++revision_;
    touched(nullptr);
    return true;
}

void QuestDocument::recover(kelto::QuestModel recovered, const std::string& fileName) {
    quest = std::move(recovered);
    current = 1;
    ProjectFileName = fileName;
    history_.clear();
    // Must come after clear: it takes away the clean mark, so that isModified reports unsaved work
    // although there is no step to undo.
    history_.dropClean();
    ++revision_;
    touched(nullptr);
}

bool QuestDocument::saveAs(const std::string& fileName, std::string* error) {
    // The name and the clean mark change only after a successful write; after a failure the quest
    // still counts as modified under its former name. The revision stays, as saving alters no
    // text.
    if (!kelto::SaveProject(fileName, quest, error)) return false;
    ProjectFileName = fileName;
    history_.setClean();
    return true;
}

void QuestDocument::push(std::unique_ptr<QuestEdit> edit) {
    // Taken before the push: a step merged into the one below is gone after.
    Touch touch{0, true, {}};
    // The list is filled and the answer taken in one call, before the step is moved into the
    // history.
    touch.whole = !edit->touches(touch.locations);
    history_.push(quest, std::move(edit));
    ++revision_;
    touched(std::move(touch));
}

void QuestDocument::touched(const QuestEdit* edit) {
    Touch touch{0, true, {}};
    touch.whole = !edit || !edit->touches(touch.locations);
    touched(std::move(touch));
}

void QuestDocument::touched(Touch touch) {
    // Older entries are useless after a whole change: any question reaching back past it gets
    // false anyway.
    if (touch.whole) touches_.clear();
    touch.revision = revision_;
    touches_.push_back(std::move(touch));
    if (touches_.size() > kTouchesKept) touches_.pop_front();
}

// A false answer may leave some locations in the list, so callers must use the list only after
// true. Equal revisions give true with an empty list.
bool QuestDocument::changedSince(std::uint64_t since, std::vector<int>& locations) const {
    locations.clear();
    if (since > revision_) return false;
    if (since == revision_) return true;
    // Every revision after since must be remembered.
    if (touches_.empty() || touches_.front().revision > since + 1) return false;
    // Walks back from the newest entry and stops at since. If the oldest entry kept is revision 7,
    // since 6 can be answered but 5 cannot, as the change of revision 6 is no longer known.
    for (auto t = touches_.rbegin(); t != touches_.rend() && t->revision > since; ++t) {
        if (t->whole) return false;
        locations.insert(locations.end(), t->locations.begin(), t->locations.end());
    }
    // Several steps often touch one location; sorting first lets unique drop the repeats, so 3, 1,
    // 3 becomes 1, 3.
    std::sort(locations.begin(), locations.end());
    locations.erase(std::unique(locations.begin(), locations.end()), locations.end());
    return true;
}

// Compares every text with the stored one and records only those that differ, so leaving a
// location without typing adds no step. A caption's field number equals its action number, which
// is why k serves for both.
void QuestDocument::storeLocation(const std::string& description,
                                  const std::array<std::string, kActionCount>& captions) {
    if (!isOpen()) return;
    const TQuest& loc = location();
    std::vector<FieldsEdit::Change> changes;
    if (loc.Description != description) changes.push_back({0, loc.Description, description});
    for (int k = 1; k <= kActionCount; ++k) {
        const std::string& caption = captions[static_cast<std::size_t>(k - 1)];
        if (loc.actionCaption(k) != caption) changes.push_back({k, loc.actionCaption(k), caption});
    }
    if (!changes.empty()) push(std::make_unique<FieldsEdit>(current, std::move(changes), std::string()));
}

void QuestDocument::storeCode(const std::string& code) {
    if (!isOpen() || CurAction < 1 || CurAction > kActionCount) return;
    // Scripts follow the description and the captions in written order: with six actions, action 2
    // is field 8.
    setField(current, kActionCount + CurAction, code);
}

// Works on any location without moving current. With no name given, FieldsEdit makes one from the
// field.
bool QuestDocument::setField(int n, int field, const std::string& text, std::string nameUtf8) {
    if (n < 1 || n > quest.LocCount || field < 0 || field >= TQuest::kFieldCount) return false;
    const std::string& before = quest.Locations[static_cast<std::size_t>(n)].writtenField(field);
    if (before == text) return false;
    push(std::make_unique<FieldsEdit>(n, std::vector<FieldsEdit::Change>{{field, before, text}}, std::move(nameUtf8)));
    return true;
}

void QuestDocument::setParameters(const std::array<std::string, kParamCount>& names,
                                  const std::array<std::int32_t, kParamCount>& values) {
    ParametersEdit::Block before = ParametersEdit::of(quest);
    ParametersEdit::Block after{names, values};
    if (before.names == after.names && before.values == after.values) return;
    push(std::make_unique<ParametersEdit>(std::move(before), std::move(after)));
}

// k must be within 1..kParamCount; it is not checked. Going through the whole block lets
// setParameters do the comparison, so an unchanged name adds no step.
void QuestDocument::setParamName(int k, const std::string& name) {
    ParametersEdit::Block b = ParametersEdit::of(quest);
    b.names[static_cast<std::size_t>(k - 1)] = name;
    setParameters(b.names, b.values);
}

void QuestDocument::setParamValue(int k, std::int32_t value) {
    ParametersEdit::Block b = ParametersEdit::of(quest);
    b.values[static_cast<std::size_t>(k - 1)] = value;
    setParameters(b.names, b.values);
}

void QuestDocument::fitCurrent() {
    // The inner max keeps the upper bound at 1 or more, as std::clamp needs bounds in order. If
    // current is 5 and undoing an add leaves four locations, it becomes 4.
    current = std::clamp(current, 1, std::max(1, quest.LocCount));
}

bool QuestDocument::undo(QuestPlace* place) {
    // The downcast holds because push accepts nothing but QuestEdit. The pointer is null when
    // there is nothing to undo.
    const auto* edit = static_cast<const QuestEdit*>(history_.undoCommand());
    if (!edit) return false;
    const QuestPlace where = edit->place();
    history_.undo(quest);
    // Undo raises the revision too: the text differs from what views last drew, even if it equals
    // an earlier state.
    ++revision_;
    touched(edit);
    fitCurrent();
    if (place) *place = where;
    return true;
}

bool QuestDocument::redo(QuestPlace* place) {
    const auto* edit = static_cast<const QuestEdit*>(history_.redoCommand());
    if (!edit) return false;
    const QuestPlace where = edit->place();
    history_.redo(quest);
    // Same order as in undo: the revision first, since touched stamps its entry with it, then
    // current is fitted to the new size.
    ++revision_;
    touched(edit);
    fitCurrent();
    if (place) *place = where;
    return true;
}

bool QuestDocument::goLeft() {
    if (current <= 1) return false;
    --current;
    return true;
}

bool QuestDocument::goRight() {
    if (!isOpen() || current >= quest.LocCount) return false;
    ++current;
    return true;
}

void QuestDocument::goTo(int n) {
    if (n >= 1 && n <= quest.LocCount) current = n;
}

void QuestDocument::addLocation() {
    if (!isOpen()) return;
    // The new location's number is worked out before the step runs, while LocCount is still the
    // old count.
    push(std::make_unique<LastLocationEdit>(true, quest.LocCount + 1, TQuest()));
}

QuestDocument::DeleteLoss QuestDocument::lossOnDelete() const {
    DeleteLoss loss;
    // Where deleteLocation would refuse, the result stays empty: location 0 and nothing to lose.
    if (!isOpen() || quest.LocCount <= 1) return loss;
    loss.location = quest.LocCount;
    const TQuest& last = quest.Locations[static_cast<std::size_t>(loss.location)];
    for (int f = 0; f < TQuest::kFieldCount; ++f) loss.holdsText = loss.holdsText || !last.writtenField(f).empty();
    for (const ScriptLead& lead : whoLeadsTo(quest, loss.location)) {
        // Scripts of the doomed location that lead to itself vanish with it and are no loss.
        if (lead.location == loss.location) continue;
        // Leads of one location stand next to each other, so comparing with the last entry is
        // enough to list it once, even if several of its actions lead here.
        if (loss.ledFrom.empty() || loss.ledFrom.back() != lead.location) loss.ledFrom.push_back(lead.location);
    }
    return loss;
}

bool QuestDocument::deleteLocation() {
    if (!isOpen() || quest.LocCount <= 1) return false;
    // The step takes its copy of the last location before push removes it; undo puts that copy
    // back. Only afterwards does LocCount name the new last location.
    push(std::make_unique<LastLocationEdit>(false, quest.LocCount, quest.Locations.back()));
    current = quest.LocCount;
    return true;
}

std::vector<ScriptLead> whoLeadsTo(const QuestModel& quest, int n) {
    std::vector<ScriptLead> leads;
    for (const QuestLink& link : findQuestLinks(quest).links) {
        if (link.target != n) continue;
        const ScriptLead lead{link.location, link.action};
        // An action with two links to n in a row is listed once.
        if (leads.empty() || leads.back() != lead) leads.push_back(lead);
    }
    return leads;
}

namespace {

// Lowers only the text, so the needle must already be lowered; a capital left in it would never
// match.
bool holds(std::string_view text, std::string_view loweredNeedle) {
    if (loweredNeedle.size() > text.size()) return false;
    const auto at = std::search(text.begin(), text.end(), loweredNeedle.begin(), loweredNeedle.end(),
                                [](char a, char b) { return lower1251(a) == b; });
    return at != text.end();
}

}  // namespace

std::vector<TextHit> findText(const QuestModel& quest, std::string_view needle) {
    std::vector<TextHit> hits;
    // Without this an empty needle would be found in every field, since std::search matches it at
    // the start.
    if (needle.empty()) return hits;
    // The needle is lowered once here rather than for each field. Unlike findMatches, this lists a
    // field once however many times it holds the needle, and does not look at parameter names.
    std::string lowered(needle);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), lower1251);
    for (int l = 1; l <= quest.LocCount; ++l) {
        const TQuest& loc = quest.Locations[static_cast<std::size_t>(l)];
        if (holds(loc.Description, lowered)) hits.push_back({l, TextHit::Field::Description, 0});
        for (int k = 1; k <= kActionCount; ++k)
            if (holds(loc.actionCaption(k), lowered)) hits.push_back({l, TextHit::Field::Caption, k});
        for (int k = 1; k <= kActionCount; ++k)
            if (holds(loc.actionCode(k), lowered)) hits.push_back({l, TextHit::Field::Script, k});
    }
    return hits;
}

}  // namespace kelto::creator
