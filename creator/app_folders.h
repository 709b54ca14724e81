// Where the file dialogs start.
#pragma once

#include <QString>

namespace kelto::creator {

// appDir + besideProgram ("Quests", "Stand-Alone Quests") when that folder
// exists and can be written; an installed program's folder usually cannot, so
// then the user's documents folder (or home). There an installed Creator also
// leaves a copy of its demo quest (see copyDemoQuest) for the author to open.
QString dialogFolder(const QString& appDir, const QString& besideProgram);

// The demo quest's folder installed beside the program (<prefix>/share/kelto/examples
// for <prefix>/bin), or an empty string when the program runs from its build tree.
QString installedExamplesFolder(const QString& appDir);

// Copies the files of examplesFolder into target (made if missing) unless target
// already exists: the demo's scripts name their pictures and sounds relative to
// the quest, so the copy compiles and plays where the author can write.
bool copyDemoQuest(const QString& examplesFolder, const QString& target);

// Where Compile's dialog starts: in the project's folder under the project's
// name, or defaultFolder/Quest1 for a quest never saved.
QString compileStartPath(const QString& projectPath, const QString& defaultFolder);
// Its filters: stand-alone executables first; on Linux also a program file
// without an ending, as programs there are named.
QString compileFilters();

}  // namespace kelto::creator
