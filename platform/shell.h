// Handing files to the desktop.
#pragma once

#include <QString>

namespace kelto::platform {

// Opens a document (a help file) with the desktop's viewer. False when nothing opened it.
bool openDocument(const QString& path);
// Starts a program detached, in its own folder; nobody waits for it or watches it.
bool startDetached(const QString& program);

}  // namespace kelto::platform
