#include "qt/status_line.h"

#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyle>
#include <algorithm>

namespace tallbrio {
namespace {

constexpr std::array<Qt::Alignment, StatusLine::kPanelCount> kAlignments = {
    Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignCenter, Qt::AlignCenter};
constexpr int kTextInset = 3;

} // namespace

StatusLine::StatusLine(QWidget* parent) : QStatusBar(parent) {
    setFont(QApplication::font(this)); // the system's status-bar font, not the window's
    setAttribute(Qt::WA_NoMousePropagation);
    // Placed by hand rather than added to the bar: its layout sets them 2 pixels in and 6
    // apart, where each panel starts where the one before it ends.
    for (int i = 0; i < kPanelCount; ++i) {
        auto* panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i));
        // Fixed in both directions, a new text repaints this panel only, never the whole bar.
        panel->setFixedSize(kPanelWidth, panel->sizeHint().height());
        panel->setAlignment(kAlignments[static_cast<std::size_t>(i)]);
        // The text clear of the panel's edges, as a Win32 panel draws it inside its border;
        // a centred text keeps the panel's centre.
        panel->setContentsMargins(kTextInset, 0, kTextInset, 0);
        panels_[static_cast<std::size_t>(i)] = panel;
    }
    PlacePanels();
}

void StatusLine::resizeEvent(QResizeEvent* event) {
    QStatusBar::resizeEvent(event);
    PlacePanels();
}

void StatusLine::changeEvent(QEvent* event) {
    QStatusBar::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        PlacePanels();
}

// Side by side from the bar's left edge (its right one, right to left), at the height the
// bar's own layout gives its items: 3 pixels down, centred in the 2 pixels less below.
void StatusLine::PlacePanels() {
    constexpr int kTop = 3;
    constexpr int kBottom = 2;
    for (int i = 0; i < kPanelCount; ++i) {
        QLabel* panel = panels_.at(static_cast<std::size_t>(i));
        const int top = kTop + std::max(0, (height() - kTop - kBottom - panel->height()) / 2);
        const QRect place(i * kPanelWidth, top, kPanelWidth, panel->height());
        panel->setGeometry(QStyle::visualRect(layoutDirection(), rect(), place));
    }
}

QString StatusLine::PanelText(int index) const {
    return panels_.at(static_cast<std::size_t>(index))->text();
}

void StatusLine::SetPanelText(int index, const QString& text) {
    QLabel* panel = panels_.at(static_cast<std::size_t>(index));
    if (panel->text() == text)
        return; // the clock caption is rewritten every second; repaint nothing for it
    // A text wider than its centred panel keeps its start in view, as a status bar clips
    // it on the right; centring would cut the hour off a long time.
    const bool fits = panel->fontMetrics().horizontalAdvance(text) <= panel->contentsRect().width();
    panel->setAlignment(fits ? kAlignments[static_cast<std::size_t>(index)]
                             : Qt::AlignLeft | Qt::AlignVCenter);
    panel->setText(text);
    Q_EMIT panelTextChanged(index, text);
}

void StatusLine::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QStatusBar::mousePressEvent(event);
        return;
    }
    // A press that comes while the drag still runs (its loop sees the next press before it
    // ends) would start a second one inside it, which Qt refuses with a warning.
    if (dragging_) {
        event->accept();
        return;
    }
    // Dragged at once, without a threshold; no control accepts the empty payload, so the
    // pointer shows "no drop" until release and nothing changes. Qt deletes the drag.
    dragging_ = true;
    auto* drag = new QDrag(this);
    drag->setMimeData(new QMimeData);
    drag->exec(Qt::MoveAction);
    dragging_ = false;
}

} // namespace tallbrio
