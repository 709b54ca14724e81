/*
 * Opens a quest from one of three kinds of file and fills one QuestFile. A .kt2 quest is known by
 * its extension, a compiled one by its first bytes, and the rest is taken for a project. The last
 * two both end with quest and payload filled, one made from the other; a .kt2 file fills kt2Quest
 * and noteUtf8 instead.
 */
#include "tools/quest_file.h"

#include <cctype>
#include <filesystem>

#include "kelto/kt2_file.h"
#include "kelto/language.h"
#include "kelto/payload.h"
#include "kelto/project_file.h"
#include "kelto/read_file.h"

namespace kelto::tools {

namespace {

// A compiled quest is an executable: the player's ELF header comes first.
bool looksCompiled(const std::string& path) {
    std::string magic;
    // The literal is split because E is a hex digit and would be read as part of the \x7F escape.
    // A file that cannot be read counts as not compiled.
    return readFile(path, magic, nullptr, FileSpan{0, 4}) && magic ==
                                                                 "\x7F"
                                                                 "ELF";
}

}  // namespace

bool readQuestFile(const std::string& path, QuestFile& file, std::string* errorUtf8) {
    const auto fail = [errorUtf8](std::string why) {
        if (errorUtf8) *errorUtf8 = std::move(why);
        return false;
    };
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return fail(trArgs("%1: файла нет или это не файл", {path}));
    // Filled apart from file, which is assigned only at the very end, so on failure the caller's
    // object is untouched.
    QuestFile read;
    const std::filesystem::path fsPath(path);
    // A bare name such as quest.kti has no parent, and its folder becomes the current one.
    read.folder = fsPath.has_parent_path() ? fsPath.parent_path().string() : ".";
    read.title = fsPath.filename().string();
    std::string error;
    std::string extension = fsPath.extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".kt2") {
        std::string bytes;
        // The reader's own error names the file and the reason.
        if (!readWholeFile(path, bytes, &error, kLargestQuestFileBytes)) return fail(error);
        if (!kt2::ParseQuestFile(bytes, read.kt2Quest, &error, &read.noteUtf8))
            return fail(trArgs("%1: квест .kt2 повреждён: %2", {path, error}));
        read.firstGeneration = true;
    } else if (looksCompiled(path)) {
        if (!readCompiledPayload(path, read.payload, &error)) return fail(path + ": " + error);
        PayloadResult parsed = ParsePayload(read.payload);
        if (parsed.status == PayloadResult::Status::NoQuest) return fail(trArgs("%1: в файле нет квеста", {path}));
        if (parsed.status == PayloadResult::Status::Damaged)
            return fail(trArgs("%1: квест повреждён: %2", {path, parsed.errorUtf8}));
        read.quest = std::move(parsed.quest);
    } else {
        if (!LoadProject(path, read.quest, &error)) return fail(trArgs("%1: не удалось прочитать проект: %2", {path, error}));
        read.payload = BuildPayload(read.quest);
    }
    file = std::move(read);
    return true;
}

}  // namespace kelto::tools
