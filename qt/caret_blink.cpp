/*
 * Watches the whole application's events and restarts a one-shot timer at each key, click, wheel
 * or input-method event; when the timer runs out, the caret's flash time is set to 0.
 */
#include "qt/caret_blink.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>

namespace tallbrio {

CaretBlinkLimit::CaretBlinkLimit(std::chrono::milliseconds idle, QObject* parent)
    : QObject(parent), flashTime_(QGuiApplication::styleHints()->cursorFlashTime()) {
    idleTimer_.setSingleShot(true);
    idleTimer_.setInterval(idle);
    connect(&idleTimer_, &QTimer::timeout, this, &CaretBlinkLimit::StopBlinking);
    idleTimer_.start();
    QCoreApplication::instance()->installEventFilter(this);
}

bool CaretBlinkLimit::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::InputMethod:
        // An inactive timer means the blinking was stopped, so only then is the saved period put
        // back.
        if (!idleTimer_.isActive())
            QGuiApplication::styleHints()->setCursorFlashTime(flashTime_);
        // Restarting moves the deadline: with 10 seconds idle, a key at second 4 puts the stop at
        // 14.
        idleTimer_.start();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void CaretBlinkLimit::StopBlinking() {
    // A flash time of 0 shows the caret steadily.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
}

} // namespace tallbrio
