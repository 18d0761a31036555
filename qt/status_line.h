#pragma once

#include <QStatusBar>
#include <array>

#include "core/form_description.h"

class QLabel;

namespace tallbrio {

// The window's status bar: three fixed panels (clock caption, time, description of what is
// under the pointer). Pressing the primary button on it starts a drag that nothing accepts.
class StatusLine final : public QStatusBar {
    Q_OBJECT

public:
    static constexpr int kPanelCount = static_cast<int>(tallbrio::kPanelCount);
    static constexpr int kClockCaptionPanel = static_cast<int>(StatusPanel::ClockCaption);
    static constexpr int kTimePanel = static_cast<int>(StatusPanel::Time);
    static constexpr int kDescriptionPanel = static_cast<int>(StatusPanel::Description);

    explicit StatusLine(QWidget* parent = nullptr);

    QString PanelText(int index) const;
    void SetPanelText(int index, const QString& text);

Q_SIGNALS:
    void panelTextChanged(int index, const QString& text);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void PlacePanels();

    std::array<QLabel*, kPanelCount> panels_{};
    bool dragging_ = false;
};

} // namespace tallbrio
