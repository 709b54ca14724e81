#include "engine/engine_core.h"

#include <array>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "kelto/cp1251.h"
#include "kelto/kt2_file.h"

namespace kelto::engine {

namespace fs = std::filesystem;

namespace {

std::string fileNameOf(const std::string& pathUtf8) { return fs::path(pathUtf8).filename().string(); }

std::string folderOf(const std::string& pathUtf8) {
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(pathUtf8), ec);
    if (ec) p = fs::path(pathUtf8);
    return p.parent_path().string();
}

}  // namespace

void EngineCore::NewQuest() {
    quest_.Locations.assign(2, kt2::TQuest{});
    quest_.LocCount = 1;
    current_ = 1;
    playerParam_ = std::string();
    projectFileName_.clear();
    modified_ = false;
    view_.clearWordEdits();
    view_.setCaptionUtf8(std::string("[New] - ") + kProgramCaption);
    view_.setListLines(1);
    view_.enableEditing();
    DisplayLocation();
}

bool EngineCore::OpenQuest(const std::string& pathUtf8, std::string* error) {
    kt2::QuestModel fresh;
    if (!kt2::ReadQuestFile(pathUtf8, fresh, error)) return false;
    // A file that holds no location opens as one empty location, as New gives.
    if (fresh.LocCount < 1) {
        fresh.LocCount = 1;
        fresh.Locations.assign(2, kt2::TQuest{});
    }
    quest_ = std::move(fresh);
    becomeFile(pathUtf8);
    view_.enableEditing();
    view_.setListLines(quest_.LocCount);
    if (current_ > quest_.LocCount) current_ = 1;
    DisplayLocation();
    return true;
}

bool EngineCore::SaveQuest(const std::string& pathUtf8, std::string* error) {
    if (!hasQuest()) return false;
    if (!kt2::WriteQuestFile(pathUtf8, quest_, error)) return false;
    becomeFile(pathUtf8);
    return true;
}

void EngineCore::becomeFile(const std::string& pathUtf8) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(fs::path(pathUtf8), ec);
    projectFileName_ = ec ? pathUtf8 : absolute.string();
    playerParam_ = projectFileName_;
    modified_ = false;
    view_.setCaptionUtf8("[" + fileNameOf(projectFileName_) + "] - " + kProgramCaption);
}

void EngineCore::storeLocation(const LocationEdits& edits) {
    if (!hasQuest()) return;
    kt2::TQuest& loc = quest_.Locations[static_cast<std::size_t>(current_)];
    const kt2::TQuest before = loc;
    loc.Description = edits.description;
    for (int a = 1; a <= kt2::kActionCount; ++a) {
        const auto i = static_cast<std::size_t>(a - 1);
        loc.actionCaption(a) = edits.captions[i];
        loc.target(a) = edits.targets[i];
    }
    for (int p = 1; p <= kt2::kParamCount; ++p) {
        const auto i = static_cast<std::size_t>(p - 1);
        loc.gain(p) = edits.gained[i] ? std::string(kt2::kGainMark) : std::string();
        loc.loss(p) = edits.lost[i] ? std::string(kt2::kLossMark) : std::string();
    }
    if (!(loc == before)) markModified();
    DisplayLocation();
}

bool EngineCore::goLeft() {
    if (!hasQuest() || current_ <= 1) return false;
    --current_;
    DisplayLocation();
    return true;
}

bool EngineCore::goRight() {
    if (!hasQuest() || current_ >= quest_.LocCount) return false;
    ++current_;
    DisplayLocation();
    return true;
}

void EngineCore::goTo(int n) {
    if (!hasQuest() || n < 1 || n > quest_.LocCount) return;
    current_ = n;
    DisplayLocation();
}

void EngineCore::addLocation() {
    if (!hasQuest()) return;
    quest_.Locations.emplace_back();
    ++quest_.LocCount;
    markModified();
    view_.setListLines(quest_.LocCount);
    DisplayLocation();
}

bool EngineCore::deleteLocation() {
    if (!hasQuest() || quest_.LocCount <= 1) return false;
    quest_.Locations.pop_back();
    --quest_.LocCount;
    if (current_ > quest_.LocCount) current_ = quest_.LocCount;
    markModified();
    view_.setListLines(quest_.LocCount);
    DisplayLocation();
    return true;
}

void EngineCore::setPicture(const std::string& folderUtf8, const std::string& name) {
    if (!hasQuest()) return;
    lastPictureFolder_ = folderUtf8;
    std::string& picture = quest_.Locations[static_cast<std::size_t>(current_)].Picture;
    if (picture != name) markModified();
    picture = name;
    DisplayLocation();
}

void EngineCore::removePicture() {
    if (!hasQuest()) return;
    std::string& picture = quest_.Locations[static_cast<std::size_t>(current_)].Picture;
    if (!picture.empty()) markModified();
    picture.clear();
    DisplayLocation();
}

std::string EngineCore::questFolder() const {
    return projectFileName_.empty() ? std::string() : folderOf(projectFileName_);
}

std::string EngineCore::findPicture(const std::string& name) const {
    if (name.empty()) return {};
    const std::string local = kelto::cp1251ToUtf8(name);
    std::error_code ec;
    const fs::path working = fs::current_path(ec);
    for (const std::string& folder : {questFolder(), lastPictureFolder_, ec ? std::string() : working.string()}) {
        if (folder.empty()) continue;
        const fs::path candidate = fs::path(folder) / local;
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
    }
    return {};
}

bool EngineCore::pictureOutsideQuestFolder(const std::string& folderUtf8) const {
    const std::string quest = questFolder();
    if (quest.empty()) return false;
    std::error_code ec;
    return !fs::equivalent(fs::path(quest), fs::path(folderUtf8), ec);
}

namespace {

// Sets field k (1..N) of every location to values[k - 1]; says whether any
// field changed.
template <std::size_t N, typename FieldOf>
bool setInEveryLocation(std::vector<kt2::TQuest>& locations, const std::array<std::string, N>& values,
                        FieldOf fieldOf) {
    bool changed = false;
    for (kt2::TQuest& rec : locations) {
        for (std::size_t k = 1; k <= N; ++k) {
            std::string& field = fieldOf(rec, static_cast<int>(k));
            if (field != values[k - 1]) {
                field = values[k - 1];
                changed = true;
            }
        }
    }
    return changed;
}

}  // namespace

void EngineCore::setParameterNames(const std::array<std::string, kt2::kParamCount>& names) {
    if (!hasQuest()) return;
    if (setInEveryLocation(quest_.Locations, names,
                           [](kt2::TQuest& rec, int p) -> std::string& { return rec.paramName(p); }))
        markModified();
}

void EngineCore::setWords(const std::array<std::string, kt2::kWordCount>& words) {
    if (!hasQuest()) return;
    if (setInEveryLocation(quest_.Locations, words,
                           [](kt2::TQuest& rec, int w) -> std::string& { return rec.word(w); }))
        markModified();
    DisplayLocation();
}

std::array<std::string, kt2::kWordCount> EngineCore::words() const {
    std::array<std::string, kt2::kWordCount> out;
    if (!hasQuest()) return out;
    for (int w = 1; w <= kt2::kWordCount; ++w) out[static_cast<std::size_t>(w - 1)] = location().word(w);
    return out;
}

LocationParams EngineCore::locationParams() const {
    LocationParams out;
    if (!hasQuest()) return out;
    const kt2::TQuest& loc = location();
    for (int p = 1; p <= kt2::kParamCount; ++p) out.values[static_cast<std::size_t>(p - 1)] = loc.locValue(p);
    for (int a = 1; a <= kt2::kActionCount; ++a)
        for (int p = 1; p <= kt2::kParamCount; ++p)
            out.conditions[static_cast<std::size_t>(a - 1)][static_cast<std::size_t>(p - 1)] = loc.condSet(a, p);
    return out;
}

void EngineCore::storeLocationParams(const LocationParams& params) {
    if (!hasQuest()) return;
    kt2::TQuest& loc = quest_.Locations[static_cast<std::size_t>(current_)];
    const kt2::TQuest before = loc;
    for (int p = 1; p <= kt2::kParamCount; ++p) loc.locValue(p) = params.values[static_cast<std::size_t>(p - 1)];
    for (int a = 1; a <= kt2::kActionCount; ++a)
        for (int p = 1; p <= kt2::kParamCount; ++p)
            loc.cond(a, p) = params.conditions[static_cast<std::size_t>(a - 1)][static_cast<std::size_t>(p - 1)]
                                 ? std::string(kt2::kCondMark)
                                 : std::string();
    if (!(loc == before)) markModified();
}

void EngineCore::setAuthorText(const std::string& text) {
    if (quest_.AuthorText == text) return;
    quest_.AuthorText = text;
    // Before the first quest there is no file the text could differ from.
    if (hasQuest()) markModified();
}

std::optional<std::string> EngineCore::targetHint(const std::string& target) const {
    if (target.empty() || target == "exit" || target == "restart" || target == "message") return std::nullopt;
    // Only a plain decimal number names a location; anything else keeps the hint.
    int m = 0;
    const char* end = target.data() + target.size();
    const auto [ptr, ec] = std::from_chars(target.data(), end, m);
    if (ec != std::errc() || ptr != end || m < 0 || m > quest_.LocCount || !hasQuest()) return std::nullopt;
    return quest_.Locations[static_cast<std::size_t>(m)].Description;
}

void EngineCore::DisplayLocation() {
    if (!hasQuest()) return;
    const kt2::TQuest& loc = location();
    view_.setDescription(loc.Description);
    for (int k = 1; k <= kt2::kActionCount; ++k) view_.setAction(k, loc.actionCaption(k), loc.target(k));
    std::array<bool, kt2::kParamCount> gained{}, lost{};
    for (int p = 1; p <= kt2::kParamCount; ++p) {
        gained[static_cast<std::size_t>(p - 1)] = loc.gains(p);
        lost[static_cast<std::size_t>(p - 1)] = loc.loses(p);
    }
    view_.setParameterFlags(gained, lost);
    view_.setPicture(loc.Picture, findPicture(loc.Picture));
    view_.setLocationLabel(current_, quest_.LocCount);
    view_.selectListLine(current_ - 1);
    std::array<std::string, kt2::kParamCount> names;
    for (int p = 1; p <= kt2::kParamCount; ++p) names[static_cast<std::size_t>(p - 1)] = loc.paramName(p);
    view_.setParameterNames(names);
    view_.highlightWords(words());
}

}  // namespace kelto::engine
