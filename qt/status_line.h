#pragma once

#include <QStatusBar>
#include <array>

class QLabel;

namespace tallbrio {

// The window's status bar: three fixed panels (clock caption, time, description of what is
// under the pointer). Pressing the primary button on it starts a drag that nothing accepts.
class StatusLine final : public QStatusBar {
    Q_OBJECT

public:
    static constexpr int kPanelCount = 3;
    static constexpr int kClockCaptionPanel = 0;
    static constexpr int kTimePanel = 1;
    static constexpr int kDescriptionPanel = 2;

    explicit StatusLine(QWidget* parent = nullptr);

    QString PanelText(int index) const;
    void SetPanelText(int index, const QString& text);

Q_SIGNALS:
    void panelTextChanged(int index, const QString& text);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::array<QLabel*, kPanelCount> panels_{};
};

} // namespace tallbrio
