#include "creator/code_editor.h"

#include <Qsci/qsciabstractapis.h>
#include <Qsci/qscilexerpascal.h>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScreen>

#include "widgets/char_guard.h"

namespace kelto::creator {

namespace {

// QScintilla sizes its styles in points only, so 13 px is converted here.
QFont codeFont(const QWidget* w) {
    QFont f(QStringLiteral("Courier New"));
    if (!QFontInfo(f).fixedPitch()) f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const qreal dpi = w->logicalDpiY() > 0 ? w->logicalDpiY() : 96.0;
    f.setPointSizeF(13.0 * 72.0 / dpi);
    return f;
}

}  // namespace

CodeEditor::CodeEditor(QWidget* parent) : QsciScintilla(parent) {
    setUtf8(true);
    setEolMode(EolWindows);

    const QFont font = codeFont(this);
    QFont bold = font;
    bold.setBold(true);
    QFont italic = font;
    italic.setItalic(true);
    const QColor navy(0, 0, 128);

    auto* lexer = new QsciLexerPascal(this);
    lexer->setDefaultFont(font);
    lexer->setFont(font, -1);
    lexer->setDefaultPaper(Qt::white);
    lexer->setPaper(Qt::white, -1);
    lexer->setDefaultColor(Qt::black);
    lexer->setColor(Qt::black, -1);
    lexer->setFont(bold, QsciLexerPascal::Keyword);
    for (int style : {QsciLexerPascal::Comment, QsciLexerPascal::CommentParenthesis, QsciLexerPascal::CommentLine}) {
        lexer->setFont(italic, style);
        lexer->setColor(navy, style);
    }
    for (int style : {QsciLexerPascal::SingleQuotedString, QsciLexerPascal::UnclosedString, QsciLexerPascal::Character})
        lexer->setColor(navy, style);
    setLexer(lexer);

    // No gutter: every margin is zero wide.
    for (int m = 0; m < 5; ++m) setMarginWidth(m, 0);
    setMarginLineNumbers(0, false);
    setFolding(NoFoldStyle);
    setSelectionBackgroundColor(palette().color(QPalette::Highlight));
    setSelectionForegroundColor(palette().color(QPalette::HighlightedText));
    setCaretLineVisible(false);
    setWrapMode(WrapNone);
    // A horizontal bar only once a line is wider than the editor.
    SendScintilla(SCI_SETSCROLLWIDTH, 1);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setTabWidth(2);

    markIndicator_ = indicatorDefine(SquiggleIndicator);
    setIndicatorForegroundColor(QColor(220, 0, 0), markIndicator_);
    setAnnotationDisplay(AnnotationIndented);
    // The annotation's look is a style of its own, after the lexer's.
    markStyle_ = static_cast<int>(SendScintilla(SCI_ALLOCATEEXTENDEDSTYLES, 1));
    if (SendScintilla(SCI_ANNOTATIONGETSTYLEOFFSET) == 0) SendScintilla(SCI_ANNOTATIONSETSTYLEOFFSET, markStyle_);
    SendScintilla(SCI_STYLESETFORE, markStyle_, QColor(170, 0, 0));
    SendScintilla(SCI_STYLESETBACK, markStyle_, QColor(255, 236, 236));
    SendScintilla(SCI_STYLESETFONT, markStyle_, font.family().toUtf8().constData());
    SendScintilla(SCI_STYLESETSIZEFRACTIONAL, markStyle_, static_cast<long>(font.pointSizeF() * 100));
}

void CodeEditor::showScriptMark(int line, int column, int length, const QString& message) {
    clearScriptMark();
    if (line < 0 || line >= lines()) return;
    // Scintilla counts UTF-8 bytes; the mark counts characters.
    const QString lineText = text(line);
    const long start = static_cast<long>(SendScintilla(SCI_POSITIONFROMLINE, line)) +
                       static_cast<long>(lineText.left(column).toUtf8().size());
    const long bytes = static_cast<long>(lineText.mid(column, length).toUtf8().size());
    SendScintilla(SCI_SETINDICATORCURRENT, markIndicator_);
    if (bytes > 0) SendScintilla(SCI_INDICATORFILLRANGE, start, bytes);
    SendScintilla(SCI_ANNOTATIONSETTEXT, line, message.toUtf8().constData());
    SendScintilla(SCI_ANNOTATIONSETSTYLE, line,
                  markStyle_ - static_cast<int>(SendScintilla(SCI_ANNOTATIONGETSTYLEOFFSET)));
}

void CodeEditor::clearScriptMark() {
    SendScintilla(SCI_SETINDICATORCURRENT, markIndicator_);
    SendScintilla(SCI_INDICATORCLEARRANGE, 0, static_cast<long>(SendScintilla(SCI_GETLENGTH)));
    clearAnnotations();
}

namespace {

// Completion and call tips straight from a short list of signatures. The
// library's own list class prepares its words on a worker thread that could
// still run while the editor is torn down; a few hundred names need none.
class SignatureApis : public QsciAbstractAPIs {
public:
    explicit SignatureApis(QsciLexer* lexer) : QsciAbstractAPIs(lexer) {}

    void setSignatures(const QStringList& signatures) {
        signatures_ = signatures;
        names_.clear();
        for (const QString& s : signatures) names_ << nameOf(s);
        names_.sort(Qt::CaseInsensitive);
        names_.removeDuplicates();
    }

    // context ends with the part of the word typed so far.
    void updateAutoCompletionList(const QStringList& context, QStringList& list) override {
        const QString typed = context.isEmpty() ? QString() : context.last();
        for (const QString& name : names_)
            if (name.startsWith(typed, Qt::CaseInsensitive) && !list.contains(name)) list << name;
    }

    // context names the routine whose bracket was opened, then an empty word.
    QStringList callTips(const QStringList& context, int, QsciScintilla::CallTipsStyle, QList<int>& shifts) override {
        QStringList tips;
        qsizetype at = context.size() - 1;
        while (at >= 0 && context.at(at).isEmpty()) --at;
        if (at < 0) return tips;
        for (const QString& s : signatures_)
            if (nameOf(s).compare(context.at(at), Qt::CaseInsensitive) == 0) {
                tips << s;
                shifts << 0;
            }
        return tips;
    }

private:
    static QString nameOf(const QString& signature) {
        const qsizetype bracket = signature.indexOf(QLatin1Char('('));
        return (bracket < 0 ? signature : signature.left(bracket)).trimmed();
    }

    QStringList signatures_;
    QStringList names_;
};

}  // namespace

void CodeEditor::setCompletions(const QStringList& signatures) {
    auto* apis = dynamic_cast<SignatureApis*>(lexer()->apis());
    if (!apis) {
        if (signatures.isEmpty()) return;
        apis = new SignatureApis(lexer());
    }
    apis->setSignatures(signatures);
    setAutoCompletionSource(AcsAll);
    setAutoCompletionThreshold(2);
    setAutoCompletionCaseSensitivity(false);
    setAutoCompletionReplaceWord(true);
    setCallTipsStyle(CallTipsNoContext);
    setCallTipsVisible(0);
}

QString CodeEditor::wordAtCaret() const {
    int line = 0, index = 0;
    getCursorPosition(&line, &index);
    return wordAtLineIndex(line, index);
}

void CodeEditor::focusOutEvent(QFocusEvent* event) {
    QsciScintilla::focusOutEvent(event);
    emit focusLeft();
}

void CodeEditor::keyPressEvent(QKeyEvent* event) {
    // Tab indents here, so Ctrl+Tab (Ctrl+Shift+Tab back) leaves the editor.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && (event->modifiers() & Qt::ControlModifier)) {
        QWidget::focusNextPrevChild(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        event->accept();
        return;
    }
    const int key = event->key();
    if (!isListActive()) {
        listChosenFrom_ = false;
    } else if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
        listChosenFrom_ = true;
    } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !completionWanted()) {
        // The word is written out already, or the author never looked at the
        // list: Enter ends the line, as it does without a list.
        cancelList();
    }
    const QString ch = widgets::refusedCharacter(event->text());
    if (!ch.isEmpty() && !(event->modifiers() & Qt::ControlModifier)) {
        widgets::showRefusal(this, ch);
        event->accept();
        return;
    }
    QsciScintilla::keyPressEvent(event);
}

bool CodeEditor::completionWanted() {
    if (!listChosenFrom_) return false;
    const long size = SendScintilla(SCI_AUTOCGETCURRENTTEXT, 0UL, static_cast<void*>(nullptr));
    QByteArray current(static_cast<int>(size) + 1, '\0');
    SendScintilla(SCI_AUTOCGETCURRENTTEXT, 0UL, static_cast<void*>(current.data()));
    const QString proposal = QString::fromUtf8(current.constData());
    return proposal.compare(wordAtCaret(), Qt::CaseInsensitive) != 0;
}

void CodeEditor::showText(const QString& text) {
    setText(text);
    // Every text shown starts at its beginning, whatever the last one's long lines scrolled to.
    SendScintilla(SCI_SETXOFFSET, 0L);
    setCursorPosition(0, 0);
}

void CodeEditor::inputMethodEvent(QInputMethodEvent* event) {
    const QString ch = widgets::refusedCharacter(event->commitString());
    if (!ch.isEmpty()) {
        widgets::showRefusal(this, ch);
        event->accept();
        return;
    }
    QsciScintilla::inputMethodEvent(event);
}

QByteArray CodeEditor::fromMimeData(const QMimeData* source, bool& rectangular) const {
    const QString ch = widgets::refusedCharacter(source->text());
    if (!ch.isEmpty()) {
        widgets::showRefusal(const_cast<CodeEditor*>(this), ch);
        rectangular = false;
        return QByteArray();
    }
    return QsciScintilla::fromMimeData(source, rectangular);
}

}  // namespace kelto::creator
