/*
 * Shows a failure message in a modal error box and returns once the user has closed it.
 */
#include "ui/failure_report.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include "core/application_text.h"
#include "core/float_env.h"
#include "ui/qt_text.h"

namespace tallbrio {

void ReportFailure(const std::string& message) {
    SetStartupFloatingPointMode();
    // A widget still holding the mouse would receive the clicks meant for the box.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();

    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(),
                    FromWindows1252(ErrorBoxText(message)), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace tallbrio
