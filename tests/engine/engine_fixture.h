// A Kelto Engine main window shown offscreen, with its dialogs answered in advance.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTextEdit>

#include "engine/main_form.h"
#include "kelto/kt2_file.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/text_codec.h"
#include "support/editor_fixture.h"

namespace kelto::engine {

// Adds shortcuts for the main window's widgets and quest to the shared window fixture.
class EngineWindowTest : public kelto::testing::EditorWindowTest<TfrmMain> {
protected:
    // Must be called before the action that raises the question, since the reply is set for the
    // next box.
    static void answer(platform::MessageBox::Answer a) { platform::MessageBox::setNextAnswer(a); }

    template <class T>
    T* named(const QString& name) const {
        // The temporary byte array lives until the end of the full expression, so the pointer
        // stays valid throughout the lookup.
        return child<T>(name.toLatin1().constData());
    }
    QTextEdit* memo() const { return child<QTextEdit>("Memo1"); }
    // k counts from 1, as in the widget names: action(1) finds "Action1".
    QLineEdit* action(int k) const { return named<QLineEdit>(QStringLiteral("Action%1").arg(k)); }
    QLineEdit* where(int k) const { return named<QLineEdit>(QStringLiteral("Where%1").arg(k)); }
    const kt2::QuestModel& quest() { return form->core().quest(); }

    // A saved quest of n locations whose descriptions read "loc 1", "loc 2", ...
    QString writeQuest(const QString& name, int n) {
        kt2::QuestModel q;
        q.LocCount = n;
        q.Locations.resize(static_cast<std::size_t>(n) + 1);
        for (int i = 1; i <= n; ++i) q.Locations[static_cast<std::size_t>(i)].Description = "loc " + std::to_string(i);
        std::string error;
        EXPECT_TRUE(kt2::WriteQuestFile(path(name).toStdString(), q, &error)) << error;
        return path(name);
    }
    // Opens through the form, so the window is filled too. A failed ASSERT leaves just this
    // helper, and the test continues.
    void openQuest(const QString& name, int n) { ASSERT_TRUE(form->openQuestFile(writeQuest(name, n))); }
};

}  // namespace kelto::engine
