// A Creator main window shown offscreen, with its dialogs answered in advance.
#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "creator/code_editor.h"
#include "creator/main_form.h"
#include "kelto/project_file.h"
#include "kelto/save_file.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/text_codec.h"
#include "stand_in_stub.h"
#include "support/editor_fixture.h"

namespace kelto::creator {

class CreatorWindowTest : public kelto::testing::EditorWindowTest<TForm1> {
protected:
    // The next message box is answered with OK.
    static void answerOk() { platform::MessageBox::setNextAnswer(platform::MessageBox::Ok); }

    QPlainTextEdit* memo() const { return child<QPlainTextEdit>("Memo"); }
    QLineEdit* action(int k) const { return child<QLineEdit>(QStringLiteral("A%1").arg(k).toLatin1().constData()); }
    CodeEditor* code() const { return child<CodeEditor>("MemoCode"); }
    void clickAction(int k) { QTest::mouseClick(action(k), Qt::LeftButton); }
    QuestModel& quest() { return form->document().quest; }

    // A program file carrying bytes as given, made the window's carrier.
    QString writeCarrier(const std::string& bytes) {
        const QString file = path(QStringLiteral("carrier"));
        EXPECT_TRUE(writeFileAtomically(file.toStdString(), bytes, nullptr, true));
        form->setCarrierPath(file);
        return file;
    }

    // A saved quest of n locations whose descriptions read "loc 1", "loc 2", ...
    QString writeQuest(const QString& name, int n) {
        QuestModel q = QuestModel::newQuest();
        q.LocCount = n;
        q.Locations.resize(static_cast<std::size_t>(n) + 1);
        for (int i = 1; i <= n; ++i) q.Locations[static_cast<std::size_t>(i)].Description = "loc " + std::to_string(i);
        std::string error;
        EXPECT_TRUE(SaveProject(path(name).toStdString(), q, &error)) << error;
        return path(name);
    }
};

}  // namespace kelto::creator
