#pragma once

#include <QClipboard>
#include <QLineEdit>

namespace tallbrio {

// A number field: any text of any length, on one line. A multi-line paste or drop keeps only
// its first line, and a text the program writes shows its beginning, not its end. A paste
// (the shortcut, the context menu, the middle button) is cut before it goes in, so that it
// undoes as any other edit.
class SingleLineEdit final : public QLineEdit {
    Q_OBJECT

public:
    explicit SingleLineEdit(QWidget* parent = nullptr);

    // The program's own write: the caret at the start, so the sign and the leading digits
    // of a long result stay in view. Typing and pasting keep Qt's behaviour.
    void SetText(const QString& text);

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void FixTextDirection();
    void PasteFirstLine(QClipboard::Mode mode);
};

} // namespace tallbrio
