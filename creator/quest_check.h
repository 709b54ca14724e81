// The whole-quest check: what would go wrong in the player, found before the
// reader finds it. Scripts are compiled by the real engine against the
// player's "MyUnit", so the check and the game never disagree.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kelto/quest.h"
#include "kelto/script.h"

namespace kelto::creator {

struct QuestProblem {
    enum class Severity { Error, Warning };
    Severity severity = Severity::Error;
    int location = 0;  // 1..LocCount; 0 for the parameter block
    int action = 0;    // 1..6; 0 for the location itself or its description
    int line = 0;      // 1-based place in the action's script; 0 when none
    int column = 0;
    std::string messageUtf8;  // Russian, for the author

    bool operator==(const QuestProblem&) const = default;
};

// One goto of an action's script whose target is a number written out, in
// range or not. Code of a timer started there counts as the action's own.
struct QuestLink {
    int location = 0;
    int action = 0;  // 1..6
    std::int64_t target = 0;
    bool runs = false;  // the action has a caption, so the player offers it

    bool operator==(const QuestLink&) const = default;
};

// Where the quest's scripts lead by literal goto and what location 1 reaches
// that way. The check and the map both read the quest through this, so they
// never disagree on a link.
struct QuestLinks {
    int count = 0;                 // locations looked at: LocCount, or fewer when the array is short
    std::vector<QuestLink> links;  // in quest order, repeats included
    std::vector<bool> reached;     // by location number, 0..count
    std::vector<bool> computes;    // an offered script there computes a goto target
    // Some location on the way computes a target, so any other location may be reached.
    bool computedOnPath = false;
};
QuestLinks findQuestLinks(const QuestModel& quest);
// What the check says of a location that no literal goto from location 1 reaches.
std::string unreachableMessage(bool computedOnPath);

// The words in angle brackets of a description that look meant as tokens
// ("<p7>", "<Param1>", "<TIME>") but that the player fills in nothing for,
// each once, in order.
std::vector<std::string> deadDescriptionTokens(std::string_view description);

// A picture or sound that a script names by a string literal, as the check
// looks for it beside the project.
struct NamedMedia {
    std::string name;        // as the script writes it (Windows-1251)
    std::string foundPath;   // the file found (UTF-8), empty when there is none
    QuestProblem missing;    // the check's warning when there is none
};

class QuestChecker {
public:
    QuestChecker();
    ~QuestChecker();
    QuestChecker(const QuestChecker&) = delete;
    QuestChecker& operator=(const QuestChecker&) = delete;

    // Every problem of the quest, ordered by location, action and place.
    // folder: where the pictures and sounds named by scripts must lie (the
    // project file's folder); empty skips that check.
    std::vector<QuestProblem> check(const QuestModel& quest, const std::string& folder = {});

    // Every picture and sound the quest's scripts name, in quest order,
    // repeats included; folder as for check.
    std::vector<NamedMedia> namedMedia(const QuestModel& quest, const std::string& folder);
    // What the check finds in one script, code, as action's script of location
    // in quest (which need not hold it yet), media beside the project aside.
    std::vector<QuestProblem> scriptProblems(const QuestModel& quest, int location, int action,
                                             const std::string& code);
    // The first compile error of one script, as the player would meet it.
    std::optional<script::Message> compileError(std::string_view code);

private:
    std::unique_ptr<script::Engine> engine_;
};

}  // namespace kelto::creator
