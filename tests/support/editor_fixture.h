// What the two editors' window tests share: both windows name their location
// label "lblLoc" and their location list "ListBox", and both keep quest texts
// in Windows-1251.
#pragma once

#include <QLabel>
#include <QListWidget>
#include <QStringList>
#include <string>

#include "platform/text_codec.h"
#include "support/window_fixture.h"

namespace kelto::testing {

template <class Form>
class EditorWindowTest : public WindowTest<Form> {
protected:
    QString label() const { return this->template child<QLabel>("lblLoc")->text(); }
    QStringList listLines() const {
        QStringList lines;
        auto* list = this->template child<QListWidget>("ListBox");
        // The numbers; the first words the Creator shows after them are tested on their own.
        for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text().section(QLatin1Char(' '), 0, 0);
        return lines;
    }
    // A text as the quest holds it.
    static std::string cp(const QString& s) { return platform::fromQString(s); }
};

}  // namespace kelto::testing
