// The error box is a message box: a title and a close button on its frame, nothing to
// minimise or maximise it, and its one button a word, also under a style that puts pictures
// on dialog buttons as the GTK theme does.

#include <QProxyStyle>
#include <QStyleFactory>

#include "tests/qt/window_fixture.h"

using tallbrio::test::BoxWatchdog;
using tallbrio::test::ExpectErrorBox;
using tallbrio::test::Window;

namespace {

class PicturesOnDialogButtons final : public QProxyStyle {
public:
    PicturesOnDialogButtons() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

struct BoxLook {
    Qt::WindowFlags flags;
    bool okHasIcon = true;
    QString okText;
};

BoxLook DivideByZero(Window& w) {
    BoxLook look;
    BoxWatchdog::Instance().whileOpen = [&look](QMessageBox* box) {
        look.flags = box->windowFlags();
        look.okHasIcon = !box->button(QMessageBox::Ok)->icon().isNull();
        look.okText = box->button(QMessageBox::Ok)->text();
    };
    const auto box = ExpectErrorBox([&] { w.Click(5); });
    BoxWatchdog::Instance().whileOpen = nullptr;
    if (!box.shown)
        qFatal("no error box");
    return look;
}

} // namespace

class FailureReportTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void errorBoxLooksLikeAMessageBox() {
        QApplication::setStyle(new PicturesOnDialogButtons);
        Window w;
        w.Type(1, QStringLiteral("7"));
        w.Type(2, QStringLiteral("0"));
        w.Click(6);
        for (int showing = 1; showing <= 2; ++showing) {
            BoxLook look = DivideByZero(w);
            QVERIFY2(!look.okHasIcon, "a picture on the OK button");
            QCOMPARE(look.okText.remove(u'&'), QStringLiteral("OK"));
            QVERIFY(look.flags.testFlag(Qt::WindowTitleHint));
            QVERIFY(look.flags.testFlag(Qt::WindowCloseButtonHint));
            QVERIFY(!look.flags.testFlag(Qt::WindowMinimizeButtonHint));
            QVERIFY(!look.flags.testFlag(Qt::WindowMaximizeButtonHint));
            // The desktop's style changes while the program runs; the box is shown again.
            QApplication::setStyle(new PicturesOnDialogButtons);
        }
    }
};

TALLBRIO_WINDOW_TEST_MAIN(FailureReportTest)
#include "failure_report_test.moc"
