/*
 * Looks for the places where a first-generation quest leaves its player stuck or short of
 * something. One pass over the locations judges each action by the player's own parseTarget,
 * checks the picture and gathers the links between locations; a second step walks those links from
 * location 1 to find what cannot be reached. The findings are then ordered by location. Picture
 * checks open the files on disk, but read no more than a few bytes from the start and, for a PNG,
 * the end.
 */
#include "tools/kt2_check.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "kelto/cp1251.h"
#include "kelto/language.h"
#include "ktplayer/ktplayer_core.h"

namespace kelto::tools {

using creator::QuestProblem;

bool looksLikePicture(const std::string& pathUtf8) {
    std::ifstream in(pathUtf8, std::ios::binary);
    char head[16] = {};
    in.read(head, sizeof head);
    const auto got = static_cast<std::size_t>(in.gcount());
    const std::string_view h(head, got);
    const auto starts = [&h](std::string_view magic) { return h.substr(0, magic.size()) == magic; };
    // Covers a file that did not open, which gives 0 bytes, and makes h[0] and h[1] below valid.
    if (got < 4) return false;
    if (starts("\x89PNG\r\n\x1a\n")) {
        // A PNG cut short loses its end chunk: "IEND" and its checksum.
        char tail[8] = {};
        // The first read asks for 16 bytes, so a shorter file leaves the stream in a failed state,
        // and seekg would do nothing until that is cleared.
        in.clear();
        in.seekg(-8, std::ios::end);
        in.read(tail, sizeof tail);
        return in.gcount() == 8 && std::string_view(tail, 4) == "IEND";
    }
    // Signatures holding a zero byte are given with their length, or the text would end at that
    // byte and match too much.
    if (starts("BM") || starts("\xff\xd8\xff") || starts("GIF87a") || starts("GIF89a") ||
        starts(std::string_view("\0\0\1\0", 4)) || starts("II*") || starts(std::string_view("MM\0*", 4)) ||
        starts("/* XPM */"))
        return true;
    if (starts("RIFF") && got >= 12 && h.substr(8, 4) == "WEBP") return true;
    return h[0] == 'P' && h[1] >= '1' && h[1] <= '6';
}

std::string missingPictureMessage(const std::string& pictureUtf8) {
    return trArgs("картинки '%1' нет рядом с файлом квеста", {pictureUtf8});
}

std::vector<QuestProblem> checkKt2Quest(const kt2::QuestModel& quest, const std::string& folder,
                                        const std::string& readNoteUtf8) {
    std::vector<QuestProblem> problems;
    const std::int64_t stored = static_cast<std::int64_t>(quest.Locations.size()) - 1;
    // Slot 0 of Locations is skipped, and LocCount may promise more than is stored: with LocCount
    // 5 and 4 slots, stored is 3 and so is count. An empty list gives -1, raised to 0.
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
            // An action without a caption is passed over before its target can become a link, so a
            // location that only such actions lead to counts as unreachable.
            if (loc.actionCaption(a).empty()) {
                if (target.kind != ktplayer::Target::Kind::Empty)
                    add(QuestProblem::Severity::Warning, n, a,
                        tr("у действия есть цель, но нет надписи: игрок его не увидит"));
                continue;
            }
            switch (target.kind) {
            case ktplayer::Target::Kind::Location:
                // parseTarget goes by LocCount, so the number may lie beyond count; keeping it
                // would index past the end of reached below.
                if (target.location <= count) targets[static_cast<std::size_t>(n)].push_back(target.location);
                break;
            case ktplayer::Target::Kind::Empty:
                add(QuestProblem::Severity::Warning, n, a, tr("у действия есть надпись, но нет цели: выбрать его нельзя"));
                break;
            case ktplayer::Target::Kind::OutOfRange:
                add(QuestProblem::Severity::Error, n, a,
                    trArgs("действие ведёт в локацию %1, а в квесте локации с 1 по %2", {written, std::to_string(quest.LocCount)}));
                break;
            case ktplayer::Target::Kind::Unknown:
                add(QuestProblem::Severity::Error, n, a,
                    trArgs("цель «%1» ничего не значит: нужен номер локации, exit, restart или message", {written}));
                break;
            default: break;
            }
        }
        // With ec a failed lookup throws nothing and counts as a missing picture.
        std::error_code ec;
        if (!folder.empty() && !loc.Picture.empty()) {
            const std::filesystem::path picture = std::filesystem::path(folder) / cp1251ToUtf8(loc.Picture);
            if (!std::filesystem::exists(picture, ec))
                add(QuestProblem::Severity::Warning, n, 0, missingPictureMessage(cp1251ToUtf8(loc.Picture)));
            else if (!looksLikePicture(picture.string()))
                add(QuestProblem::Severity::Warning, n, 0,
                    trArgs("картинка '%1' повреждена или это не картинка: плеер её не покажет",
                           {cp1251ToUtf8(loc.Picture)}));
        }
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
                    // Marked before it is queued, so each location enters once and loops end. With
                    // links 1 to 2, 2 to 1 and 3 to 2, only 3 is reported.
                    reached[static_cast<std::size_t>(t)] = true;
                    queue.push_back(t);
                }
        }
        for (int n = 2; n <= count; ++n)
            if (!reached[static_cast<std::size_t>(n)])
                add(QuestProblem::Severity::Warning, n, 0,
                    tr("локация недостижима: сюда не ведёт ни одно действие из локации 1"));
    }
    if (!readNoteUtf8.empty()) add(QuestProblem::Severity::Warning, 0, 0, readNoteUtf8);
    // Stable, so a location's action problems stay ahead of its unreachable warning; the reader's
    // note has location 0 and comes first.
    std::stable_sort(problems.begin(), problems.end(),
                     [](const QuestProblem& a, const QuestProblem& b) { return a.location < b.location; });
    return problems;
}

}  // namespace kelto::tools
