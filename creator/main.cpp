#include <QApplication>
#include <QStringList>

#include "creator/main_form.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelto Creator"));
    kelto::creator::TForm1 Form1;
    Form1.show();
    const QStringList args = QApplication::arguments();
    if (args.size() > 1) Form1.openProjectFile(args.at(1));
    return QApplication::exec();
}
