// Fields that stand out from the window, whatever the desktop's palette gives them.

#include <QPalette>
#include <QTest>

#include "qt/field_colours.h"

namespace {

QPalette Palette(const char* window, const char* base, const char* text) {
    QPalette palette;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, QColor(window));
        palette.setColor(group, QPalette::Base, QColor(base));
        palette.setColor(group, QPalette::Text, QColor(text));
    }
    return palette;
}

} // namespace

class FieldColoursTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fieldsStandOutFromTheWindow_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fields");
        const auto row = [](const char* name, const char* window, const char* base,
                            const char* text, const char* fields) {
            QTest::newRow(name) << QString(window) << QString(base) << QString(text)
                                << QString(fields);
        };
        // Qt 6.8's GTK theme on Debian 13, Adwaita and Adwaita:dark, measured.
        row("GTK light: fields the window's colour", "#faf9f8", "#faf9f8", "#000000", "#e1e0df");
        row("GTK dark: fields the window's colour", "#323232", "#323232", "#ffffff", "#474747");
        // Qt 6.4's on Debian 12, Adwaita:dark: fields of their frame's colour, measured.
        row("GTK 6.4 dark: fields the frame's colour", "#323232", "#242424", "#ffffff", "#474747");
        row("fields 3 steps lighter", "#efefef", "#f2f2f2", "#000000", "#d7d7d7");
        row("Fusion: white on grey, kept", "#efefef", "#ffffff", "#000000", "#ffffff");
        row("Breeze: 14 steps, kept", "#eff0f1", "#ffffff", "#232629", "#ffffff");
        row("dark with fields darker than the frame, kept", "#323232", "#181818", "#ffffff",
            "#181818");
    }
    void fieldsStandOutFromTheWindow() {
        QFETCH(QString, window);
        QFETCH(QString, base);
        QFETCH(QString, text);
        QFETCH(QString, fields);
        const QPalette adjusted = tallbrio::WithVisibleFields(
            Palette(qPrintable(window), qPrintable(base), qPrintable(text)));
        QCOMPARE(adjusted.color(QPalette::Active, QPalette::Base).name(), fields);
        QCOMPARE(adjusted.color(QPalette::Inactive, QPalette::Base).name(), fields);
        QCOMPARE(adjusted.color(QPalette::Active, QPalette::Window).name(), window);
        QCOMPARE(adjusted.color(QPalette::Active, QPalette::Text).name(), text);
    }

    // A window in the background keeps its own text colour in the tint; a disabled field in
    // the window's colour is the desktop's usual look and stays.
    void eachLiveGroupIsTintedFromItsOwnColours() {
        QPalette palette = Palette("#faf9f8", "#faf9f8", "#000000");
        palette.setColor(QPalette::Inactive, QPalette::Text, QColor("#646464"));
        const QPalette adjusted = tallbrio::WithVisibleFields(palette);
        QCOMPARE(adjusted.color(QPalette::Inactive, QPalette::Base).name(), QString("#ebeae9"));
        QCOMPARE(adjusted.color(QPalette::Disabled, QPalette::Base).name(), QString("#faf9f8"));
    }
};

QTEST_GUILESS_MAIN(FieldColoursTest)
#include "field_colours_test.moc"
