// The whole-quest check: what would go wrong in the player, found before the
// reader finds it. Scripts are compiled by the real engine against the
// player's "MyUnit", so the check and the game never disagree.
#pragma once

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
    int location = 0;   // 1..LocCount; 0 for the parameter block
    int action = 0;     // 1..6; 0 for the location itself or its description
    int line = 0;       // 1-based place in the action's script; 0 when none
    int column = 0;
    std::string messageUtf8;   // Russian, for the author

    bool operator==(const QuestProblem&) const = default;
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

    // The first compile error of one script, as the player would meet it.
    std::optional<script::Message> compileError(std::string_view code);

private:
    std::unique_ptr<script::Engine> engine_;
};

}  // namespace kelto::creator
