// Handing files to the desktop.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace kelto::platform {

// Opens a document (a help file) with the desktop's viewer. False when nothing opened it.
bool openDocument(const QString& path);
// Starts a program detached, in its own folder; nobody waits for it or watches it.
bool startDetached(const QString& program);
// Starts a program detached with these arguments, each passed as it is (no
// shell, so no quoting), in the caller's working folder. False when it could not start.
bool startDetached(const QString& program, const QStringList& arguments);
// Starts a program detached in folder with exactly this environment.
bool startDetached(const QString& program, const QString& folder, const QProcessEnvironment& environment);

}  // namespace kelto::platform
