#pragma once

#include <QLineEdit>

namespace tallbrio {

// A number field: any text of any length, on one line. A multi-line paste or drop keeps only
// its first line, and a text the program writes shows its beginning, not its end.
class SingleLineEdit final : public QLineEdit {
    Q_OBJECT

public:
    explicit SingleLineEdit(QWidget* parent = nullptr);

    // The program's own write: the caret at the start, so the sign and the leading digits
    // of a long result stay in view. Typing and pasting keep Qt's behaviour.
    void SetText(const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private:
    void FixTextDirection();
};

} // namespace tallbrio
