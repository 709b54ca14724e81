// The editors' interface language: the one the user chose in the menu
// "Язык интерфейса / Interface language" (kept in the settings), else the
// locale's. The windows' texts come from Qt's translation of them, the
// shared Qt-free messages from kelto::tr's tables.
#pragma once

#include <QString>

#include "kelto/language.h"

class QApplication;
class QMenuBar;
class QWidget;

namespace kelto::platform {

// The language chosen in the menu, if any.
bool chosenLanguage(Language* language);
void chooseLanguage(Language language);

// Sets kelto's interface language and installs the windows' translation
// (and Qt's own dialogs' Russian when Russian) on the application.
void startInterfaceLanguage(QApplication& app);

// The menu, whose title reads the same in both languages so that anyone finds
// it. A choice is kept for the next start.
void addLanguageMenu(QMenuBar* bar, QWidget* owner);

}  // namespace kelto::platform
