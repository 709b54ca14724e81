#include "creator/quest_document.h"

#include <algorithm>
#include <utility>

#include "kelto/project_file.h"

namespace kelto::creator {

namespace {

bool isIdentStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexDigit(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Just enough of the script language's tokens to find calls by number. It
// never fails: a script being written may be cut off anywhere.
class ScriptTokens {
public:
    enum Kind { End, Ident, Number, Other };
    explicit ScriptTokens(std::string_view text) : s_(text) {}

    Kind next() {
        skipSpace();
        if (p_ >= s_.size()) return End;
        const char c = s_[p_];
        if (isIdentStart(c)) {
            word_.clear();
            for (; p_ < s_.size() && (isIdentStart(s_[p_]) || isDigit(s_[p_])); ++p_) {
                const char d = s_[p_];
                word_ += d >= 'A' && d <= 'Z' ? static_cast<char>(d - 'A' + 'a') : d;
            }
            return Ident;
        }
        if (isDigit(c) || (c == '$' && p_ + 1 < s_.size() && hexDigit(s_[p_ + 1]) >= 0)) {
            const int base = c == '$' ? 16 : 10;
            if (c == '$') ++p_;
            number_ = 0;
            while (p_ < s_.size() && hexDigit(s_[p_]) >= 0 && (base == 16 || isDigit(s_[p_]))) {
                if (number_ <= 0x7FFFFFFF) number_ = number_ * base + hexDigit(s_[p_]);
                ++p_;
            }
            // 6.0 or 6e0 is no location number.
            if (p_ < s_.size() && (s_[p_] == '.' || s_[p_] == 'e' || s_[p_] == 'E')) number_ = -1;
            return Number;
        }
        if (c == '\'') {
            ++p_;
            while (p_ < s_.size() && s_[p_] != '\'' && s_[p_] != '\n') ++p_;
            if (p_ < s_.size()) ++p_;
            sym_ = '\'';
            return Other;
        }
        sym_ = c;
        ++p_;
        return Other;
    }
    const std::string& word() const { return word_; }
    long long number() const { return number_; }
    char symbol() const { return sym_; }

private:
    void skipSpace() {
        while (p_ < s_.size()) {
            const char c = s_[p_];
            if (static_cast<unsigned char>(c) <= ' ') {
                ++p_;
            } else if (c == '/' && p_ + 1 < s_.size() && s_[p_ + 1] == '/') {
                while (p_ < s_.size() && s_[p_] != '\n') ++p_;
            } else if (c == '{') {
                const std::size_t close = s_.find('}', p_);
                p_ = close == std::string_view::npos ? s_.size() : close + 1;
            } else if (c == '(' && p_ + 1 < s_.size() && s_[p_ + 1] == '*') {
                const std::size_t close = s_.find("*)", p_ + 2);
                p_ = close == std::string_view::npos ? s_.size() : close + 2;
            } else {
                return;
            }
        }
    }

    std::string_view s_;
    std::size_t p_ = 0;
    std::string word_;
    long long number_ = 0;
    char sym_ = 0;
};

}  // namespace

bool scriptLeadsTo(std::string_view script, int n) {
    ScriptTokens t(script);
    // A call is four tokens: name ( number ); the state counts how many matched.
    int matched = 0;
    for (auto kind = t.next(); kind != ScriptTokens::End; kind = t.next()) {
        if (matched == 3 && kind == ScriptTokens::Other && t.symbol() == ')') return true;
        if (matched == 2 && kind == ScriptTokens::Number && t.number() == n) {
            matched = 3;
        } else if (matched == 1 && kind == ScriptTokens::Other && t.symbol() == '(') {
            matched = 2;
        } else {
            matched = kind == ScriptTokens::Ident && (t.word() == "goto" || t.word() == "showlocation") ? 1 : 0;
        }
    }
    return false;
}

void QuestDocument::newQuest() {
    quest = kelto::QuestModel::newQuest();
    current = 1;
    ProjectFileName.clear();
    modified_ = false;
    ++revision_;
}

bool QuestDocument::open(const std::string& fileName, std::string* error) {
    kelto::QuestModel loaded;
    if (!kelto::LoadProject(fileName, loaded, error)) return false;
    if (loaded.LocCount < 1 || loaded.Locations.size() != static_cast<std::size_t>(loaded.LocCount) + 1) {
        if (error) *error = "в файле нет ни одной локации";
        return false;
    }
    quest = std::move(loaded);
    current = 1;
    ProjectFileName = fileName;
    modified_ = false;
    ++revision_;
    return true;
}

bool QuestDocument::saveAs(const std::string& fileName, std::string* error) {
    if (!kelto::SaveProject(fileName, quest, error)) return false;
    ProjectFileName = fileName;
    modified_ = false;
    return true;
}

namespace {

// Says whether field changed.
template <class T>
bool assign(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}

}  // namespace

void QuestDocument::storeLocation(const std::string& description,
                                  const std::array<std::string, kActionCount>& captions) {
    if (!isOpen()) return;
    TQuest& loc = location();
    bool changed = assign(loc.Description, description);
    for (int k = 1; k <= kActionCount; ++k)
        changed = assign(loc.actionCaption(k), captions[static_cast<std::size_t>(k - 1)]) || changed;
    if (changed) markChanged();
}

void QuestDocument::storeCode(const std::string& code) {
    if (!isOpen() || CurAction < 1 || CurAction > kActionCount) return;
    if (assign(location().actionCode(CurAction), code)) markChanged();
}

void QuestDocument::setParamName(int k, const std::string& name) {
    if (assign(quest.paramName(k), name)) markChanged();
}

void QuestDocument::setParamValue(int k, std::int32_t value) {
    if (assign(quest.paramValue(k), value)) markChanged();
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
    ++quest.LocCount;
    quest.Locations.resize(static_cast<std::size_t>(quest.LocCount) + 1);
    markChanged();
}

QuestDocument::DeleteLoss QuestDocument::lossOnDelete() const {
    DeleteLoss loss;
    if (!isOpen() || quest.LocCount <= 1) return loss;
    loss.location = quest.LocCount;
    const TQuest& last = quest.Locations[static_cast<std::size_t>(loss.location)];
    for (int f = 0; f < TQuest::kFieldCount; ++f) loss.holdsText = loss.holdsText || !last.writtenField(f).empty();
    for (const ScriptLead& lead : whoLeadsTo(quest, loss.location)) {
        if (lead.location == loss.location) continue;
        if (loss.ledFrom.empty() || loss.ledFrom.back() != lead.location) loss.ledFrom.push_back(lead.location);
    }
    return loss;
}

bool QuestDocument::deleteLocation() {
    if (!isOpen() || quest.LocCount <= 1) return false;
    --quest.LocCount;
    quest.Locations.resize(static_cast<std::size_t>(quest.LocCount) + 1);
    current = quest.LocCount;
    markChanged();
    return true;
}

std::vector<ScriptLead> whoLeadsTo(const QuestModel& quest, int n) {
    std::vector<ScriptLead> leads;
    for (int l = 1; l <= quest.LocCount; ++l) {
        const TQuest& loc = quest.Locations[static_cast<std::size_t>(l)];
        for (int k = 1; k <= kActionCount; ++k)
            if (scriptLeadsTo(loc.actionCode(k), n)) leads.push_back({l, k});
    }
    return leads;
}

namespace {

// Windows-1251 lower case: Latin, the Cyrillic capitals А..Я and Ё.
char lower1251(char c) {
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDF)) return static_cast<char>(b + 0x20);
    if (b == 0xA8) return static_cast<char>(0xB8);
    return c;
}

bool holds(std::string_view text, std::string_view loweredNeedle) {
    if (loweredNeedle.size() > text.size()) return false;
    const auto at = std::search(text.begin(), text.end(), loweredNeedle.begin(), loweredNeedle.end(),
                                [](char a, char b) { return lower1251(a) == b; });
    return at != text.end();
}

}  // namespace

std::vector<TextHit> findText(const QuestModel& quest, std::string_view needle) {
    std::vector<TextHit> hits;
    if (needle.empty()) return hits;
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
