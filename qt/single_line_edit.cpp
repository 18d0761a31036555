#include "qt/single_line_edit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QValidator>
#include <algorithm>

namespace tallbrio {
namespace {

// Runs at every key over the whole text, which may be megabytes: a plain scan.
qsizetype FirstLineBreak(const QString& text) {
    const qsizetype newline = text.indexOf(u'\n');
    const qsizetype end = newline < 0 ? text.size() : newline;
    const qsizetype ret = QStringView(text).first(end).indexOf(u'\r');
    return ret >= 0 ? ret : newline;
}

// Sees every change to the text, however it came; pastes come cut already, so what it still
// cuts is a drop. The field never holds a line break, so one can only have come with the
// latest insertion, which ends at the caret: the insertion's text from its first line break
// up to the caret goes, and nothing else is filtered. Qt forgets the field's undo steps when
// this changes the text.
class FirstLineOnly final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override {
        const qsizetype first = FirstLineBreak(input);
        if (first < 0)
            return Acceptable;
        input.remove(first, std::max<qsizetype>(pos - first, 0));
        // Only if the caret was not past the break: whatever follows it goes too.
        if (const qsizetype left = FirstLineBreak(input); left >= 0)
            input.truncate(left);
        pos = static_cast<int>(first);
        return Acceptable;
    }
};

} // namespace

SingleLineEdit::SingleLineEdit(QWidget* parent) : QLineEdit(parent) {
    setValidator(new FirstLineOnly(this));
    FixTextDirection();
}

void SingleLineEdit::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LayoutDirectionChange)
        FixTextDirection();
    QLineEdit::changeEvent(event);
}

// Left alone, QLineEdit lets the text decide its direction, and Qt then scans the whole text
// for right-to-left letters at every caret move and paint: a fifth of the time of each key
// in a field of a megabyte. The direction keys are the one way to tell it.
void SingleLineEdit::FixTextDirection() {
    QKeyEvent key(QEvent::KeyPress,
                  layoutDirection() == Qt::RightToLeft ? Qt::Key_Direction_R : Qt::Key_Direction_L,
                  Qt::NoModifier);
    QLineEdit::keyPressEvent(&key);
}

void SingleLineEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) { // Ctrl+V, Shift+Insert
        PasteFirstLine(QClipboard::Clipboard);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// Qt's own menu, its "Lim inn" pasting through here instead.
void SingleLineEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // Known by its text, as Qt names it (with the shortcut after a tab): the entries have
    // no names of their own.
    const QString pasteText = QLineEdit::tr("&Paste");
    for (QAction* action : menu->actions()) {
        if (action->text() == pasteText || action->text().startsWith(pasteText + u'\t')) {
            action->disconnect(this);
            connect(action, &QAction::triggered, this,
                    [this] { PasteFirstLine(QClipboard::Clipboard); });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// X's selection paste: the press has put the caret under the pointer.
void SingleLineEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && !isReadOnly() &&
        QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        PasteFirstLine(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

// As Qt pastes, the text cut at its first line break first.
void SingleLineEdit::PasteFirstLine(QClipboard::Mode mode) {
    QString text = QGuiApplication::clipboard()->text(mode);
    if (const qsizetype end = FirstLineBreak(text); end >= 0)
        text.truncate(end);
    if (text.isEmpty() && !hasSelectedText())
        return;
    // Qt's own paste is an undo step of its own; QLineEdit's insert() joins the typing
    // before it, unless the caret has moved since. Over a selection it is a step already.
    if (!hasSelectedText() && !this->text().isEmpty()) {
        const int caret = cursorPosition();
        setCursorPosition(caret > 0 ? caret - 1 : caret + 1);
        setCursorPosition(caret);
    }
    insert(text);
}

void SingleLineEdit::SetText(const QString& text) {
    setText(text);
    setCursorPosition(0);
}

} // namespace tallbrio
