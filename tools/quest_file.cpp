#include "tools/quest_file.h"

#include <cctype>
#include <filesystem>
#include <fstream>

#include "kelto/cp1251.h"
#include "kelto/kt2_file.h"
#include "kelto/payload.h"
#include "kelto/project_file.h"
#include "player/player_core.h"

namespace kelto::tools {

namespace {

// A compiled quest is an executable: the player's ELF header comes first.
bool looksCompiled(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char magic[4] = {};
    in.read(magic, sizeof magic);
    return in.gcount() == 4 && magic[0] == 0x7F && magic[1] == 'E' && magic[2] == 'L' && magic[3] == 'F';
}

}  // namespace

bool readQuestFile(const std::string& path, QuestFile& file, std::string& errorUtf8) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        errorUtf8 = path + ": файла нет или это не файл";
        return false;
    }
    QuestFile read;
    const std::filesystem::path fsPath(path);
    read.folder = fsPath.has_parent_path() ? fsPath.parent_path().string() : ".";
    read.title = fsPath.filename().string();
    std::string error;
    std::string extension = fsPath.extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".kt2") {
        if (!kt2::ReadQuestFile(path, read.kt2Quest, &error)) {
            errorUtf8 = path + ": не удалось прочитать квест .kt2: " + error;
            return false;
        }
        read.firstGeneration = true;
    } else if (looksCompiled(path)) {
        if (!player::readPayloadBytes(path, read.payload, error)) {
            errorUtf8 = path + ": " + error;
            return false;
        }
        PayloadResult parsed = ParsePayload(read.payload);
        if (parsed.status == PayloadResult::Status::NoQuest) {
            errorUtf8 = path + ": в файле нет квеста";
            return false;
        }
        if (parsed.status == PayloadResult::Status::Damaged) {
            errorUtf8 = path + ": квест повреждён: " + cp1251ToUtf8(parsed.error);
            return false;
        }
        read.quest = std::move(parsed.quest);
    } else {
        if (!LoadProject(path, read.quest, &error)) {
            errorUtf8 = path + ": не удалось прочитать проект: " + error;
            return false;
        }
        read.payload = BuildPayload(read.quest);
    }
    file = std::move(read);
    return true;
}

}  // namespace kelto::tools
