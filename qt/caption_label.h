#pragma once

#include <QLabel>
#include <string>

namespace tallbrio {

// A label that holds its caption as Windows-1252 bytes and sizes itself to it, as the
// calculator's sign labels do. In the symbol font the root sign's byte is drawn as √.
class CaptionLabel final : public QLabel {
    Q_OBJECT

public:
    explicit CaptionLabel(QWidget* parent = nullptr);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);

    bool SymbolFont() const { return symbolFont_; }
    // `font` is the font of the control whose symbol font this label borrows.
    void SetSymbolFont(bool on, const QFont& font);

private:
    void Refresh();

    std::string caption_;
    bool symbolFont_ = false;
};

} // namespace tallbrio
