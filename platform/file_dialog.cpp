/*
 * Answers each request for a file name either from a prepared answer or from a real Qt dialog.
 * Both functions ask g_next first and share it, so one prepared name goes to whichever of them is
 * called next. Only when nothing is prepared does a dialog open, and the call then blocks until
 * the user closes it.
 */
#include "platform/file_dialog.h"

#include <QFileDialog>

#include "platform/next_answer.h"

namespace kelto::platform {

namespace {
NextAnswer<QString> g_next;
}  // namespace

void FileDialog::setNextFileName(const QString& fileName) { g_next.set(fileName); }

int FileDialog::shownCount() { return g_next.shownCount(); }

QString FileDialog::getOpenFileName(QWidget* parent, const QString& title, const QString& initialPath,
                                    const QString& filter) {
    QString answer;
    if (g_next.take(answer)) return answer;
    return QFileDialog::getOpenFileName(parent, title, initialPath, filter);
}

QString FileDialog::getSaveFileName(QWidget* parent, const QString& title, const QString& initialPath,
                                    const QString& filter, const QString& defaultSuffix) {
    QString answer;
    if (g_next.take(answer)) return answer;
    QFileDialog dialog(parent, title, initialPath, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    // A filter of any file takes the name as typed, without the ending.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, defaultSuffix](const QString& chosen) {
        // With "All files (*)" chosen the suffix is cleared, so "notes" stays "notes"; choosing a
        // "(*.kti)" filter afterwards puts defaultSuffix back.
        dialog.setDefaultSuffix(chosen.endsWith(QLatin1String("(*)")) ? QString() : defaultSuffix);
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}

}  // namespace kelto::platform
