#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>

namespace tallbrio {

// Stops the text caret blinking after a spell without keyboard or mouse input, leaving it
// shown, and lets it blink again at the next key or click: an idle window then repaints
// nothing but the clock.
class CaretBlinkLimit final : public QObject {
    Q_OBJECT

public:
    explicit CaretBlinkLimit(std::chrono::milliseconds idle, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StopBlinking();

    QTimer idleTimer_;
    int flashTime_; // the desktop's own blink period, restored on input
};

} // namespace tallbrio
