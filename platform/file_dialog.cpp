#include "platform/file_dialog.h"

#include <QFileDialog>

namespace kelto::platform {

namespace {
bool g_hasNext = false;
QString g_next;
int g_shownCount = 0;

bool takeNext(QString& out) {
    ++g_shownCount;
    if (!g_hasNext) return false;
    g_hasNext = false;
    out = std::exchange(g_next, QString());
    return true;
}
}  // namespace

void FileDialog::setNextFileName(const QString& fileName) {
    g_hasNext = true;
    g_next = fileName;
}

int FileDialog::shownCount() { return g_shownCount; }

QString FileDialog::getOpenFileName(QWidget* parent, const QString& title, const QString& initialPath,
                                    const QString& filter) {
    QString answer;
    if (takeNext(answer)) return answer;
    return QFileDialog::getOpenFileName(parent, title, initialPath, filter);
}

QString FileDialog::getSaveFileName(QWidget* parent, const QString& title, const QString& initialPath,
                                    const QString& filter, const QString& defaultSuffix) {
    QString answer;
    if (takeNext(answer)) return answer;
    QFileDialog dialog(parent, title, initialPath, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}

}  // namespace kelto::platform
