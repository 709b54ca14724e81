#include "creator/app_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kelto::creator {

QString dialogFolder(const QString& appDir, const QString& besideProgram) {
    const QFileInfo beside(QDir(appDir).filePath(besideProgram));
    if (beside.isDir() && beside.isWritable()) return beside.absoluteFilePath();
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty() || !QFileInfo(docs).isDir()) docs = QDir::homePath();
    return docs;
}

}  // namespace kelto::creator
