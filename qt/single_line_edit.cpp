#include "qt/single_line_edit.h"

#include <QKeyEvent>
#include <QValidator>
#include <algorithm>

namespace tallbrio {
namespace {

// Sees every change to the text, however it came (keys, Ctrl+V, the context menu, the middle
// button, a drop). The field never holds a line break, so one can only have come with the
// latest insertion, which ends at the caret: the insertion's text from its first line break
// up to the caret goes, and nothing else is filtered.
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

private:
    // Runs at every key over the whole text, which may be megabytes: a plain scan.
    static qsizetype FirstLineBreak(const QString& text) {
        const qsizetype newline = text.indexOf(u'\n');
        const qsizetype end = newline < 0 ? text.size() : newline;
        const qsizetype ret = QStringView(text).first(end).indexOf(u'\r');
        return ret >= 0 ? ret : newline;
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

void SingleLineEdit::SetText(const QString& text) {
    setText(text);
    setCursorPosition(0);
}

} // namespace tallbrio
