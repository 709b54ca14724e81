/*
 * Keeps the chosen interface language in the settings and applies it once at start-up.
 * startInterfaceLanguage takes the stored code, or the locale's language without one, and sets up
 * both kelto's own texts and a Qt translator from it. The menu changes only the stored value, so
 * interfaceLanguage() goes on naming the running language while the settings may already hold the
 * other.
 */
#include "platform/interface_language.h"

#include <QActionGroup>
#include <QApplication>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTranslator>

#include "kelto/reader_words.h"
#include "platform/message_box.h"

namespace kelto::platform {

namespace {

QSettings settings() { return QSettings(QStringLiteral("Kelto"), QStringLiteral("Kelto")); }
const QString kKey = QStringLiteral("interfaceLanguage");

}  // namespace

bool chosenLanguage(Language* language) {
    const QString code = settings().value(kKey).toString();
    // A missing key reads as an empty string and is refused here like an unknown code; *language
    // then keeps the caller's value.
    if (code != QLatin1String("ru") && code != QLatin1String("en")) return false;
    *language = code == QLatin1String("en") ? Language::English : Language::Russian;
    return true;
}

void chooseLanguage(Language language) {
    settings().setValue(kKey, language == Language::English ? QStringLiteral("en") : QStringLiteral("ru"));
}

void startInterfaceLanguage(QApplication& app) {
    Language language = localeLanguage();
    // The result can be ignored: without a stored choice, language still holds the locale's.
    chosenLanguage(&language);
    setInterfaceLanguage(language);
    addTranslations(readerWords());
    // installTranslator keeps only a pointer, so the translator must outlive this function; the
    // application owns it.
    auto* translator = new QTranslator(&app);
    // The windows' English is built into the program (translations/); Qt's
    // own dialogs follow in Russian when Qt's translation is installed.
    const bool loaded = language == Language::English
                            ? translator->load(QStringLiteral(":/i18n/kelto_en.qm"))
                            : translator->load(QStringLiteral("qtbase_ru"),
                                               QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (loaded) QApplication::installTranslator(translator);
}

void addLanguageMenu(QMenuBar* bar, QWidget* owner) {
    QMenu* menu = bar->addMenu(QStringLiteral("Язык интерфейса / Interface language"));
    menu->setObjectName(QStringLiteral("LanguageMenu"));
    // An action group is exclusive by default: checking one language unchecks the other.
    auto* group = new QActionGroup(menu);
    const struct {
        const char* name;
        Language language;
    } choices[] = {{"Русский", Language::Russian}, {"English", Language::English}};
    for (const auto& choice : choices) {
        QAction* action = menu->addAction(QString::fromUtf8(choice.name));
        action->setCheckable(true);
        action->setChecked(interfaceLanguage() == choice.language);
        group->addAction(action);
        const Language language = choice.language;
        QObject::connect(action, &QAction::triggered, owner, [owner, language] {
            chooseLanguage(language);
            // Picking the running language is stored all the same, which takes back an earlier
            // pick of the other one; only the message is skipped.
            if (language == interfaceLanguage()) return;
            MessageBox::information(owner, QStringLiteral("Kelto"),
                                    QStringLiteral("Язык интерфейса сменится при следующем запуске.\n"
                                                   "The interface language changes at the next start."));
        });
    }
}

}  // namespace kelto::platform
