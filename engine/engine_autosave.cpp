/*
 * Turns the open quest into the bytes of an autosave copy and reads such a copy back for recovery.
 */
#include "engine/engine_autosave.h"

#include "kelto/kt2_file.h"
#include "kelto/language.h"

namespace kelto::engine {

bool Autosave::write(const kt2::QuestModel& quest, const std::string& projectPath) {
    return slot_.write([copy = quest](std::string& bytes) { return kt2::SerializeQuestFile(copy, bytes, nullptr); },
                       projectPath);
}

bool Autosave::load(const AutosaveCopy& copy, kt2::QuestModel& quest, std::string* errorUtf8) {
    kt2::QuestModel loaded;
    if (!kt2::ReadQuestFile(copy.questPath, loaded, errorUtf8)) return false;
    // Recovery shows location 1 at once, so a copy holding none is refused and quest stays
    // untouched.
    if (loaded.LocCount < 1) {
        if (errorUtf8) *errorUtf8 = tr(kEmptyCopyUtf8);
        return false;
    }
    quest = std::move(loaded);
    return true;
}

}  // namespace kelto::engine
