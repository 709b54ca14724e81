// Tells the desktop which program opens a file type, in the freedesktop.org
// terms every Linux desktop reads: a shared-mime-info type, a desktop entry
// that opens it, and the user's default for the type. Everything goes into
// $XDG_DATA_HOME and $XDG_CONFIG_HOME (their defaults when unset).
#pragma once

#include <QString>

namespace kelto::platform {

struct FileAssociation {
    QString mimeType;     // "application/x-kelto-kt2"
    QString comment;      // shown by file managers for the type
    QString pattern;      // "*.kt2"
    QString desktopId;    // "kelto-ktplayer.desktop"
    QString programName;  // the entry's Name=
    QString program;      // absolute path of the program that opens the files
};

// Writes (or replaces) the three files and starts the tools that refresh the
// desktop's caches when they are installed, without waiting for them. On
// failure error says which file could not be written.
bool registerFileAssociation(const FileAssociation& association, QString* error);

// The Exec= line of a desktop entry that passes one file to program.
QString desktopExecLine(const QString& program);

}  // namespace kelto::platform
