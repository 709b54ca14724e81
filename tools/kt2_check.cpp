#include "tools/kt2_check.h"

#include <algorithm>
#include <filesystem>

#include "kelto/cp1251.h"
#include "ktplayer/ktplayer_core.h"

namespace kelto::tools {

using creator::QuestProblem;

std::vector<QuestProblem> checkKt2Quest(const kt2::QuestModel& quest, const std::string& folder) {
    std::vector<QuestProblem> problems;
    const std::int64_t stored = static_cast<std::int64_t>(quest.Locations.size()) - 1;
    const int count = static_cast<int>(std::max<std::int64_t>(0, std::min<std::int64_t>(quest.LocCount, stored)));
    auto add = [&](QuestProblem::Severity severity, int location, int action, std::string message) {
        problems.push_back({severity, location, action, 0, 0, std::move(message)});
    };
    std::vector<std::vector<int>> targets(static_cast<std::size_t>(count) + 1);
    for (int n = 1; n <= count; ++n) {
        const kt2::TQuest& loc = quest.Locations[static_cast<std::size_t>(n)];
        for (int a = 1; a <= kt2::kActionCount; ++a) {
            const ktplayer::Target target = ktplayer::parseTarget(loc.target(a), quest.LocCount);
            const std::string written = cp1251ToUtf8(loc.target(a));
            if (loc.actionCaption(a).empty()) {
                if (target.kind != ktplayer::Target::Kind::Empty)
                    add(QuestProblem::Severity::Warning, n, a,
                        "у действия есть цель, но нет надписи: игрок его не увидит");
                continue;
            }
            switch (target.kind) {
            case ktplayer::Target::Kind::Location:
                if (target.location <= count) targets[static_cast<std::size_t>(n)].push_back(target.location);
                break;
            case ktplayer::Target::Kind::Empty:
                add(QuestProblem::Severity::Warning, n, a, "у действия есть надпись, но нет цели: выбрать его нельзя");
                break;
            case ktplayer::Target::Kind::OutOfRange:
                add(QuestProblem::Severity::Error, n, a,
                    "действие ведёт в локацию " + written + ", а в квесте локации с 1 по " +
                        std::to_string(quest.LocCount));
                break;
            case ktplayer::Target::Kind::Unknown:
                add(QuestProblem::Severity::Error, n, a,
                    "цель «" + written + "» ничего не значит: нужен номер локации, exit, restart или message");
                break;
            default: break;
            }
        }
        std::error_code ec;
        if (!folder.empty() && !loc.Picture.empty() &&
            !std::filesystem::exists(std::filesystem::path(folder) / cp1251ToUtf8(loc.Picture), ec))
            add(QuestProblem::Severity::Warning, n, 0,
                "картинки '" + cp1251ToUtf8(loc.Picture) + "' нет рядом с файлом квеста");
    }
    if (count >= 1) {
        std::vector<bool> reached(static_cast<std::size_t>(count) + 1);
        std::vector<int> queue{1};
        reached[1] = true;
        while (!queue.empty()) {
            const int n = queue.back();
            queue.pop_back();
            for (int t : targets[static_cast<std::size_t>(n)])
                if (!reached[static_cast<std::size_t>(t)]) {
                    reached[static_cast<std::size_t>(t)] = true;
                    queue.push_back(t);
                }
        }
        for (int n = 2; n <= count; ++n)
            if (!reached[static_cast<std::size_t>(n)])
                add(QuestProblem::Severity::Warning, n, 0,
                    "локация недостижима: сюда не ведёт ни одно действие из локации 1");
    }
    std::stable_sort(problems.begin(), problems.end(),
                     [](const QuestProblem& a, const QuestProblem& b) { return a.location < b.location; });
    return problems;
}

}  // namespace kelto::tools
