// Where the file dialogs start.
#pragma once

#include <QString>

namespace kelto::creator {

// appDir + besideProgram ("Quests", "Stand-Alone Quests") when that folder
// exists and can be written; an installed program's folder usually cannot, so
// then the user's documents folder (or home).
QString dialogFolder(const QString& appDir, const QString& besideProgram);

}  // namespace kelto::creator
