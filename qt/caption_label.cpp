#include "qt/caption_label.h"

#include "qt/qt_text.h"

namespace tallbrio {

CaptionLabel::CaptionLabel(QWidget* parent) : QLabel(parent) {
    Refresh();
}

void CaptionLabel::SetCaption(const std::string& caption) {
    caption_ = caption;
    Refresh();
}

void CaptionLabel::SetSymbolFont(bool on, const QFont& font) {
    symbolFont_ = on;
    if (on)
        setFont(font);
    else
        setFont(QFont());
    Refresh();
}

void CaptionLabel::Refresh() {
    const QString text = symbolFont_ ? ShownText(caption_) : FromWindows1252(caption_);
    setText(text);
    // Sized to the caption; an empty one is one space wide and one line high.
    const QFontMetrics metrics(font());
    const int width = metrics.horizontalAdvance(text.isEmpty() ? QStringLiteral(" ") : text);
    resize(width, metrics.height());
}

} // namespace tallbrio
