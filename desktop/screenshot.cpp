// kelto-screenshot creator|engine|ktplayer OUT.png [DEMO_FOLDER]: shows one
// program's main window, with a quest open, on whatever screen Qt is given
// (the build gives it the offscreen one) and saves what it shows. The
// software-centre descriptions show these pictures.
#include <cstdio>
#include <memory>
#include <string>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include "creator/main_form.h"
#include "engine/main_form.h"
#include "kelto/cp1251.h"
#include "kelto/kt2_file.h"
#include "ktplayer/main_window.h"

namespace {

int fail(const std::string& text) {
    std::fprintf(stderr, "kelto-screenshot: %s\n", text.c_str());
    return 1;
}

// A first-generation quest of two locations, the first with a picture.
bool writeFirstGenerationQuest(const QString& path, std::string* error) {
    using kelto::utf8ToCp1251;
    kelto::kt2::QuestModel quest = kelto::kt2::QuestModel::newQuest();
    quest.LocCount = 2;
    quest.Locations.resize(3);
    kelto::kt2::TQuest& hall = quest.Locations[1];
    hall.Description = utf8ToCp1251(
        "Старый маяк. Фонарь погас много лет назад, но по винтовой лестнице ещё можно подняться наверх.\r\n"
        "Внизу шумит море, у двери лежит связка ключей.");
    hall.ActionCaption1 = utf8ToCp1251("Подняться по лестнице");
    hall.Target1 = "2";
    hall.ActionCaption2 = utf8ToCp1251("Взять ключи");
    hall.Target2 = "1";
    hall.Picture = "demo_lantern.jpg";
    kelto::kt2::TQuest& top = quest.Locations[2];
    top.Description = utf8ToCp1251("Наверху ветер. Отсюда видно всю бухту.");
    top.ActionCaption1 = utf8ToCp1251("Спуститься");
    top.Target1 = "1";
    return kelto::kt2::WriteQuestFile(path.toStdString(), quest, error);
}

// Lets the window lay itself out and paint before it is grabbed.
void settle() {
    QEventLoop loop;
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return fail("usage: kelto-screenshot creator|engine|ktplayer OUT.png [DEMO_FOLDER]");
    const std::string program = argv[1];
    // The editors remember windows and register file types in the user's
    // folders: here they are throw-away ones.
    QTemporaryDir home;
    if (!home.isValid()) return fail("cannot make a temporary folder");
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, home.path().toUtf8());
    QApplication app(argc, argv);
    const QString out = QString::fromLocal8Bit(argv[2]);
    const QDir demo(argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString());

    std::unique_ptr<QWidget> window;
    if (program == "creator") {
        auto form = std::make_unique<kelto::creator::TForm1>();
        if (!form->openProjectFile(demo.filePath(QStringLiteral("demo.kti")))) return fail("cannot open the demo quest");
        window = std::move(form);
    } else {
        const QString quest = home.filePath(QStringLiteral("lighthouse.kt2"));
        std::string error;
        if (!writeFirstGenerationQuest(quest, &error)) return fail(error);
        QFile::copy(demo.filePath(QStringLiteral("demo_lantern.jpg")), home.filePath(QStringLiteral("demo_lantern.jpg")));
        if (program == "engine") {
            auto form = std::make_unique<kelto::engine::TfrmMain>();
            if (!form->openQuestFile(quest)) return fail("cannot open the quest");
            window = std::move(form);
        } else if (program == "ktplayer") {
            auto form = std::make_unique<kelto::ktplayer::MainWindow>();
            QString why;
            if (!form->openQuest(quest, &why)) return fail(why.toStdString());
            window = std::move(form);
        } else {
            return fail("no program " + program);
        }
    }
    window->show();
    settle();
    if (!window->grab().save(out, "PNG")) return fail("cannot write " + out.toStdString());
    return 0;
}
