/*
 * Works out the folders, file names and filters the file dialogs start with. dialogFolder prefers
 * a writable folder beside the program; only when it falls back to documents or home does it look
 * for installed examples and copy them there. Asking for a folder can therefore write to disk.
 */
#include "creator/app_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace kelto::creator {

namespace {
const QString kDemoFolderName = QStringLiteral("Kelto demo");
}

QString dialogFolder(const QString& appDir, const QString& besideProgram) {
    const QFileInfo beside(QDir(appDir).filePath(besideProgram));
    if (beside.isDir() && beside.isWritable()) return beside.absoluteFilePath();
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty() || !QFileInfo(docs).isDir()) docs = QDir::homePath();
    const QString examples = installedExamplesFolder(appDir);
    // The result is ignored, so a failed copy does not change the folder returned.
    if (!examples.isEmpty()) copyDemoQuest(examples, QDir(docs).filePath(kDemoFolderName));
    return docs;
}

QString installedExamplesFolder(const QString& appDir) {
    const QString folder = QDir::cleanPath(QDir(appDir).filePath(QStringLiteral("../share/kelto/examples")));
    return QFileInfo(QDir(folder).filePath(QStringLiteral("demo.kti"))).isFile() ? folder : QString();
}

bool copyDemoQuest(const QString& examplesFolder, const QString& target) {
    QDir dir(target);
    // An existing target is left alone, so the author's edits survive later calls of dialogFolder.
    if (dir.exists()) return false;
    if (!QDir().mkpath(target)) return false;
    // One failed copy makes the result false, but the loop still tries the remaining files.
    bool all = true;
    for (const QFileInfo& file : QDir(examplesFolder).entryInfoList(QDir::Files)) {
        const QString copy = dir.filePath(file.fileName());
        // Installed files are read-only; the author's copy must not be.
        all = QFile::copy(file.absoluteFilePath(), copy) && all;
        QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::WriteOwner);
    }
    return all;
}

QString compileStartPath(const QString& projectPath, const QString& defaultFolder) {
    if (projectPath.isEmpty()) return defaultFolder + QStringLiteral("/Quest1");
    const QFileInfo project(projectPath);
    // Only the last ending is dropped: "/q/my.quest.kti" gives "/q/my.quest".
    return project.absolutePath() + QLatin1Char('/') + project.completeBaseName();
}

QString compileFilters() {
    QString filters = QCoreApplication::translate("kelto::creator::TForm1", "Stand-Alone файлы (*.exe)");
#ifdef Q_OS_LINUX
    // Qt separates filters with ";;", so this text starts with it.
    filters += QCoreApplication::translate("kelto::creator::TForm1", ";;Программа без расширения (*)");
#endif
    return filters;
}

}  // namespace kelto::creator
