/*
 * Starts the editor: bootstrap ends the program early with an exit code or leaves an application
 * running, then the word tables are added before the window is built. A recovered quest wins over
 * files from the command line, of which the first is opened.
 */
#include "creator/creator_core.h"
#include "creator/main_form.h"
#include "kelto/common_words.h"
#include "platform/bootstrap.h"
#include "web/publisher.h"

int main(int argc, char** argv) {
    const kelto::platform::ProgramInfo program{
        "kelto-creator", "Kelto Creator", "Kelto Creator: write text quests and compile them into stand-alone games.",
        "FILE.kti", "The project to open."};
    kelto::platform::Started started = kelto::platform::bootstrap(argc, argv, program);
    if (started.exitCode) return *started.exitCode;
    kelto::addTranslations(kelto::creator::creatorWords());
    kelto::addTranslations(kelto::commonWords());
    kelto::addTranslations(kelto::web::publishWords());
    kelto::creator::TForm1 Form1;
    Form1.show();
    const bool recovered = Form1.offerRecovery();
    if (!recovered && !started.files.isEmpty()) Form1.openProjectFile(started.files.first());
    return QApplication::exec();
}
