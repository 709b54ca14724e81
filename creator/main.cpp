#include <QApplication>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

#include "creator/main_form.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelto Creator"));
    // The interface is Russian; Qt's own dialogs (files, colours) follow when
    // the translation is installed.
    QTranslator qtRussian;
    if (qtRussian.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtRussian);
    kelto::creator::TForm1 Form1;
    Form1.show();
    const QStringList args = QApplication::arguments();
    if (args.size() > 1) Form1.openProjectFile(args.at(1));
    return QApplication::exec();
}
