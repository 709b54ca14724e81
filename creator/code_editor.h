// The action script editor: Pascal highlighting, no margins, guarded input,
// and a signal when the focus leaves it (the moment the script is stored).
#pragma once

#include <Qsci/qsciscintilla.h>

namespace kelto::creator {

class CodeEditor : public QsciScintilla {
    Q_OBJECT
public:
    explicit CodeEditor(QWidget* parent = nullptr);

    // Function signatures such as "goto(location: Integer)": their names are
    // completed as they are typed, and an opening bracket shows the parameters.
    void setCompletions(const QStringList& signatures);
    QString wordAtCaret() const;
    // Replaces the text and shows it from its first column.
    void showText(const QString& text);

    // The live check's finding: length characters underlined in red at
    // line:column (0-based) and the message on a line of its own under that
    // line. Showing another mark or clearing takes the old one away.
    void showScriptMark(int line, int column, int length, const QString& message);
    void clearScriptMark();
    // The indicator that underlines the mark, for looking at it.
    int markIndicator() const { return markIndicator_; }

signals:
    void focusLeft();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    // Paste and drop both come through here.
    QByteArray fromMimeData(const QMimeData* source, bool& rectangular) const override;

private:
    // Enter takes the list's word only when the author moved in the list and
    // the word chosen is not the one already typed.
    bool completionWanted();
    bool listChosenFrom_ = false;
    int markIndicator_ = -1;
    int markStyle_ = -1;
};

}  // namespace kelto::creator
