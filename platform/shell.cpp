/*
 * Hands files and programs to the desktop through Qt without waiting for them to finish, so a
 * result speaks of the start alone.
 */
#include "platform/shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace kelto::platform {

bool openDocument(const QString& path) {
    if (!QFileInfo::exists(path)) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool startDetached(const QString& program) {
    // The name is resolved against the current folder, not searched for in PATH: "tool" in
    // /opt/kelto starts /opt/kelto/tool, with /opt/kelto as its working folder.
    QFileInfo info(program);
    return QProcess::startDetached(info.absoluteFilePath(), {}, info.absolutePath());
}

bool startDetached(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

bool startDetached(const QString& program, const QString& folder, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProgram(program);
    process.setWorkingDirectory(folder);
    process.setProcessEnvironment(environment);
    return process.startDetached();
}

}  // namespace kelto::platform
