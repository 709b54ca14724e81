// Open and save dialogs for files.
#pragma once

#include <QString>

class QWidget;

namespace kelto::platform {

class FileDialog {
public:
    // A full path, or an empty string when the dialog was cancelled.
    // initialPath may name a folder or a file in a folder.
    static QString getOpenFileName(QWidget* parent, const QString& title, const QString& initialPath,
                                   const QString& filter);
    // defaultSuffix ("kti") is added when the typed name has no extension.
    static QString getSaveFileName(QWidget* parent, const QString& title, const QString& initialPath,
                                   const QString& filter, const QString& defaultSuffix);

    // The next dialog returns this at once; an empty name answers Cancel.
    static void setNextFileName(const QString& fileName);
    static int shownCount();
};

}  // namespace kelto::platform
