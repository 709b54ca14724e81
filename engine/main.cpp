/*
 * Starts the editor, offers back unsaved copies and, if none was taken, opens the quest named on
 * the command line.
 */
#include "engine/engine_core.h"
#include "engine/main_form.h"
#include "kelto/common_words.h"
#include "platform/bootstrap.h"

int main(int argc, char** argv) {
    const kelto::platform::ProgramInfo program{"kelto-engine", "Kelto Engine",
                                               "Kelto Engine: write first-generation .kt2 quests.", "FILE.kt2",
                                               "The quest to open."};
    kelto::platform::Started started = kelto::platform::bootstrap(argc, argv, program);
    // A set exitCode means the run ends here, before a window is created.
    if (started.exitCode) return *started.exitCode;
    kelto::addTranslations(kelto::engine::engineWords());
    kelto::addTranslations(kelto::commonWords());
    kelto::engine::TfrmMain frmMain;
    frmMain.show();
    const bool recovered = frmMain.offerRecovery();
    // A recovered quest takes precedence, since opening the file would replace it. Only the first
    // file given is used.
    if (!recovered && !started.files.isEmpty()) frmMain.openQuestFile(started.files.first());
    return QApplication::exec();
}
