/*
 * Hands a copy of the quest to slot_ for writing, and reads such a copy back without touching the
 * caller's quest unless loading succeeds.
 */
#include "creator/autosave.h"

#include "kelto/language.h"
#include "kelto/project_file.h"

namespace kelto::creator {

bool Autosave::write(const QuestModel& quest, const std::string& projectPath) {
    // A copy is all the typing thread pays; the worker serialises.
    return slot_.write([copy = quest](std::string& bytes) { return SerializeProject(copy, bytes, nullptr); },
                       projectPath);
}

bool Autosave::load(const AutosaveCopy& copy, QuestModel& quest, std::string* errorUtf8) {
    QuestModel loaded;
    if (!LoadProject(copy.questPath, loaded, errorUtf8)) return false;
    // A project that loads but has no locations counts as a failure too.
    if (loaded.LocCount < 1) {
        if (errorUtf8) *errorUtf8 = tr(kEmptyCopyUtf8);
        return false;
    }
    quest = std::move(loaded);
    return true;
}

}  // namespace kelto::creator
