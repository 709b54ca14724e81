// A program's main window shown offscreen, with a watchdog that fails the
// test and closes any modal box nobody answered in advance.
#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace kelto::testing {

template <class Form>
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        form = std::make_unique<Form>();
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QObject::connect(&modalWatch, &QTimer::timeout, [] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "unexpected modal window: " << box->windowTitle().toStdString();
                box->close();
            }
        });
        modalWatch.start(200);
    }

    // A named control anywhere under the window (its dialogs included).
    template <class T>
    T* child(const char* name) const {
        T* w = form->template findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void click(const char* name) { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }
    // Types text key by key; characters without a key of their own (Cyrillic)
    // arrive as key events that carry only their text.
    void typeInto(QWidget* w, const QString& text) {
        w->setFocus();
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(w, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    QString path(const QString& name) const { return tmp.filePath(name); }

    QTemporaryDir tmp;
    QTimer modalWatch;
    std::unique_ptr<Form> form;
};

}  // namespace kelto::testing
