#include <QApplication>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

#include "engine/main_form.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelto Engine"));
    // Qt's own dialogs (files, fonts) speak Russian when the translation is installed.
    QTranslator qtRussian;
    if (qtRussian.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtRussian);
    kelto::engine::TfrmMain frmMain;
    frmMain.show();
    const QStringList args = QApplication::arguments();
    if (args.size() > 1) frmMain.openQuestFile(args.at(1));
    return QApplication::exec();
}
