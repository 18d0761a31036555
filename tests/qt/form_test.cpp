// The window driven as a user drives it: real clicks and keys on the offscreen platform.

#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QStyleHints>

#include "core/form_description.h"
#include "qt/qt_text.h"
#include "qt/single_line_edit.h"
#include "tests/qt/window_fixture.h"
#include "tests/support/button_presses.h"

using tallbrio::test::ExpectErrorBox;
using tallbrio::test::Window;

namespace {

// One table row a line: its name, then its columns in the order they were added.
template <class... Columns> void Row(const char* name, const Columns&... columns) {
    (QTest::newRow(name) << ... << columns);
}

// Opens the field's context menu as the menu key does and chooses the entry whose text
// starts with `entry`.
void ChooseFromContextMenu(QLineEdit* edit, const QString& entry) {
    // sendEvent does not return until the field has handled the event, so a menu opened with
    // popup() is already on screen on the next line. A menu run with exec() would hold the test
    // here instead.
    QContextMenuEvent open(QContextMenuEvent::Keyboard, edit->rect().center(),
                           edit->mapToGlobal(edit->rect().center()));
    QApplication::sendEvent(edit, &open);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // A failed QVERIFY returns from this helper and not from the test that called it. The failure
    // is recorded, and the caller goes on to its own comparisons.
    QVERIFY(menu != nullptr);
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions()) {
        // An entry's text can go on after its name with a tab and the shortcut, so an exact
        // comparison would miss "&Lim inn" followed by its key. The ampersand is part of the text
        // and has to be given. If several entries matched, the last would be taken.
        if (action->text().startsWith(entry))
            chosen = action;
    }
    QVERIFY2(chosen != nullptr, qPrintable(entry));
    QVERIFY(chosen->isEnabled());
    // trigger() runs the action without a click on the menu, so the menu stays open and has to be
    // closed here. Left open, it would still be the active popup when the next one is looked up.
    chosen->trigger();
    menu->close();
}

} // namespace

// Buttons 1, 2, 3 and 6 choose plus, minus, times and divide, 7 turns on the square root, 5
// computes and 4 clears. Edits 1 and 2 hold the operands and Edit 3 the result, except that a root
// is written into Edit 2. The tests build their own Window on the stack, so none sees the fields
// or the chosen operator of another.
class FormTest : public QObject {
    Q_OBJECT

    tallbrio::TRegionalFormats comma_; // what every window here reads but the settings' one

private Q_SLOTS:
    // Qt Test calls this before every test function and again before every data row. The windows
    // get a pointer to comma_, so the decimal comma expected in texts such as "3,5" does not
    // depend on the machine's locale.
    void init() {
        comma_ = {};
        comma_.DecimalMark = ',';
    }
    // Runs after every test function and data row, when the test's own Window is already gone. A
    // modal box still open would block input to the next window and make later tests fail for the
    // wrong reason.
    void cleanup() {
        QVERIFY2(QApplication::activeModalWidget() == nullptr, "a box was left open");
    }

    // Checks the state that the other tests start from: no operator in Label 1, no root sign in
    // Label 3, and the focus in Edit 1.
    void startsEmptyWithTheCaretInEdit1() {
        Window w(&comma_);
        QCOMPARE(w.form->windowTitle(), QStringLiteral("Tallbrio"));
        QCOMPARE(w.form->size(), QSize(465, 114));
        QCOMPARE(w.form->pos(), QPoint(195, 124));
        for (int i = 1; i <= 3; ++i) {
            QCOMPARE(w.Edit(i)->text(), QString());
            QVERIFY(w.Edit(i)->isVisible());
        }
        QVERIFY(w.Edit(3)->isReadOnly());
        QCOMPARE(w.Label(1)->text(), QString());
        QCOMPARE(w.Label(2)->text(), QStringLiteral("="));
        QVERIFY(w.Label(2)->isVisible());
        QCOMPARE(w.Label(3)->text(), QString());
        for (int i = 0; i < tallbrio::StatusLine::kPanelCount; ++i)
            QCOMPARE(w.Status()->PanelText(i), QString());
        QCOMPARE(QApplication::focusWidget(), w.Edit(1));
        QCOMPARE(w.Button(7)->text(), QStringLiteral("√"));
    }

    // The Designer form draws the window the form description describes: each control by its
    // name, kind, caption, place, font and tab position.
    void formAgreesWithTheDescription() {
        Window w(&comma_);
        QCOMPARE(w.form->objectName(), QLatin1String(tallbrio::kForm1.name));
        QCOMPARE(w.form->windowTitle(), QLatin1String(tallbrio::kForm1.caption));
        QCOMPARE(w.form->pos(), QPoint(tallbrio::kForm1.left, tallbrio::kForm1.top));
        QCOMPARE(w.form->size(),
                 QSize(tallbrio::kForm1.clientWidth, tallbrio::kForm1.clientHeight));
        // Goes through the description table, so a control that is added there is checked here
        // without a new test. The switch holds what differs by kind, and the checks after it are
        // shared.
        for (const tallbrio::ControlDescription& c : tallbrio::kControls) {
            const QByteArray name(c.name);
            QWidget* control = w.Find(c.name);
            // Mapped to the form and not read from pos(), which is relative to the control's
            // direct parent and would differ for a control inside another widget.
            const QRect at(control->mapTo(w.form.get(), QPoint(0, 0)), control->size());
            const auto& b = c.bounds;
            // The root sign's byte is drawn as the radical sign in its symbol font.
            QString caption = tallbrio::FromWindows1252(c.caption);
            if (c.font == tallbrio::FontRole::Symbol)
                caption.replace(tallbrio::FromWindows1252(tallbrio::RootSign), QChar(0x221A));
            switch (c.kind) {
            case tallbrio::ControlKind::Label: {
                auto* label = qobject_cast<tallbrio::CaptionLabel*>(control);
                QVERIFY2(label != nullptr, name);
                // A label is compared by its stored bytes, undecoded, whereas edits and buttons
                // are compared by the decoded caption with the radical sign put in.
                QCOMPARE(label->Caption(), std::string(c.caption));
                QCOMPARE(at.topLeft(), QPoint(b.left, b.top)); // sized to the caption
                QCOMPARE(bool(label->alignment() & Qt::AlignHCenter), c.centred);
                break;
            }
            case tallbrio::ControlKind::Edit: {
                auto* edit = qobject_cast<tallbrio::SingleLineEdit*>(control);
                QVERIFY2(edit != nullptr, name);
                QCOMPARE(edit->text(), caption);
                QCOMPARE(edit->isReadOnly(), c.readOnly);
                break;
            }
            case tallbrio::ControlKind::Button: {
                auto* button = qobject_cast<QPushButton*>(control);
                QVERIFY2(button != nullptr, name);
                QCOMPARE(button->text(), caption);
                break;
            }
            case tallbrio::ControlKind::StatusBar:
                QVERIFY2(qobject_cast<tallbrio::StatusLine*>(control) != nullptr, name);
                // The status bar is held to the application's font for that widget, not to the
                // form's font, which is why the font check after the switch leaves it out.
                QCOMPARE(control->font().family(), QApplication::font(control).family());
                QCOMPARE(control->font().pointSizeF(), QApplication::font(control).pointSizeF());
                break;
            }
            // Labels take their size from the caption and the font, so just their top left corner
            // is held to the description, in the switch above.
            if (c.kind != tallbrio::ControlKind::Label)
                QCOMPARE(at, QRect(b.left, b.top, b.width, b.height));
            if (c.font != tallbrio::FontRole::StatusBar)
                QCOMPARE(control->font(), w.form->font());
            // A negative tab position marks a control that must not take the focus at all. Zero is
            // a valid position, the first.
            QCOMPARE(control->focusPolicy() != Qt::NoFocus, c.tabPosition >= 0);
        }
    }

    void labelsSizeThemselvesToTheirCaptions() {
        Window w(&comma_);
        const QFontMetrics metrics(w.Label(2)->font());
        // With no operator chosen, Label 1 reads as empty but is still as wide as one space.
        QCOMPARE(w.Label(1)->geometry(),
                 QRect(144, 16, metrics.horizontalAdvance(' '), metrics.height()));
        QCOMPARE(w.Label(2)->geometry(),
                 QRect(304, 24, metrics.horizontalAdvance('='), metrics.height()));
        QCOMPARE(w.Label(3)->pos(), QPoint(0, 24));
        w.Click(3);
        // Choosing an operator changes the caption, and the label must take its new width at once:
        // here from a space to "*".
        QCOMPARE(w.Label(1)->size(), QSize(metrics.horizontalAdvance('*'), metrics.height()));
    }

    // The layout was made for an 11-pixel font with 13-pixel lines at 96 DPI; whatever family
    // stands in for "MS Sans Serif" must measure so, or the captions no longer fit.
    void windowFontMeasuresAsTheLayoutExpects() {
        Window w(&comma_);
        QCOMPARE(w.form->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(w.Button(5)->font(), w.form->font());
        // The DPI is checked because a font size in points depends on it: 8.25 points are 11
        // pixels at 96 DPI, but more on a denser screen.
        QCOMPARE(w.form->logicalDpiY(), 96);
        QCOMPARE(QFontInfo(w.form->font()).pixelSize(), 11);
        QCOMPARE(QFontMetrics(w.form->font()).height(), 13);
    }

    void tabVisitsTheControlsInOrder() {
        Window w(&comma_);
        const auto order = tallbrio::TabOrder();
        // The window opens with the focus on the first control of the order, so the first Tab must
        // reach index 1. In the last round i equals the size, the remainder is 0, and Tab must
        // have wrapped round to the start.
        for (std::size_t i = 1; i <= order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(),
                     QLatin1String(tallbrio::Describe(order[i % order.size()]).name));
        }
    }

    void computesThroughTheControls_data() {
        QTest::addColumn<QString>("edit1");
        QTest::addColumn<QString>("edit2");
        QTest::addColumn<QList<int>>("buttons");
        QTest::addColumn<QString>("edit2After");
        QTest::addColumn<QString>("edit3After");
        Row("sum", "7", "2", QList<int>{1, 5}, "2", "9");
        Row("difference", "2", "7", QList<int>{2, 5}, "7", "-5");
        Row("product", "7", "2", QList<int>{3, 5}, "2", "14");
        Row("quotient", "7", "2", QList<int>{6, 5}, "2", "3,5");
        Row("third", "1", "3", QList<int>{6, 5}, "3", "0,333333333333333");
        // The quotient is one more than the largest 32-bit integer, so this row fails if the
        // division is done in 32-bit integers.
        Row("min over minus one", "-2147483648", "-1", QList<int>{6, 5}, "-1", "2147483648");
        // Addition does stay within 32 bits: 2147483647 + 1 wraps round to the smallest value,
        // unlike the division above.
        Row("wrapping sum", "2147483647", "1", QList<int>{1, 5}, "1", "-2147483648");
        // The "x" ends the number, and the minus sign is lost with it: the field counts as 5, and
        // 5 + 0 gives 5.
        Row("malformed sign dropped", "-5x", "0", QList<int>{1, 5}, "0", "5");
        // The root goes into Edit 2, over whatever was there, and Edit 3 stays empty because no
        // operator was chosen. To 15 significant digits the root of 2 is 1,41421356237310, and the
        // final zero is dropped.
        Row("root", "2", "anything", QList<int>{7, 5}, "1,4142135623731", "");
        // The sum is taken before the root replaces Edit 2: 9 + 1 = 10 goes to Edit 3, then the
        // root 3 to Edit 2. In the other order Edit 3 would show 12.
        Row("root then plus", "9", "1", QList<int>{7, 1, 5}, "3", "10");
        Row("no operator", "5", "5", QList<int>{5}, "5", "");
        // Reading stops at the root sign: "4√" counts as 4 and "√4" as 0, so the sum is 4.
        Row("letter without a byte", "4√", "√4", QList<int>{1, 5}, "√4", "4");
        Row("clear", "1", "2", QList<int>{1, 5, 4}, "", "");
    }
    void computesThroughTheControls() {
        QFETCH(QString, edit1);
        QFETCH(QString, edit2);
        QFETCH(QList<int>, buttons);
        QFETCH(QString, edit2After);
        QFETCH(QString, edit3After);
        Window w(&comma_);
        w.Type(1, edit1);
        w.Type(2, edit2);
        for (int button : buttons)
            w.Click(button);
        QCOMPARE(w.Edit(2)->text(), edit2After);
        QCOMPARE(w.Edit(3)->text(), edit3After);
        // Button 4 empties Edit 1, so rows that press it are left out of this check.
        if (!buttons.contains(4))
            QCOMPARE(w.Edit(1)->text(), edit1); // untouched, even its "√"
    }

    void squareRootModeAndClear() {
        Window w(&comma_);
        // In root mode the result belongs in Edit 2. Label 1, between Edits 1 and 2, therefore
        // turns into the equals sign, while Edit 3 and its own equals sign in Label 2 are hidden.
        w.Click(7);
        QCOMPARE(w.Label(3)->text(), QStringLiteral("√"));
        QVERIFY(w.Label(3)->isVisible());
        QCOMPARE(w.Label(3)->pos(), QPoint(0, 24));
        QCOMPARE(w.Label(3)->font(), w.Button(7)->font());
        QCOMPARE(w.Label(1)->text(), QStringLiteral("="));
        QVERIFY(!w.Edit(3)->isVisible());
        QVERIFY(!w.Label(2)->isVisible());
        w.Click(2); // an operator keeps the mode
        QCOMPARE(w.Label(1)->text(), QStringLiteral("-"));
        QVERIFY(!w.Edit(3)->isVisible());
        w.Type(1, "16");
        w.Click(5);
        QCOMPARE(w.Edit(2)->text(), QStringLiteral("4"));
        // Clearing has to undo the mode as well as the texts: Edit 3 and Label 2 come back, and
        // the root sign leaves Label 3.
        w.Click(4);
        QVERIFY(w.Edit(3)->isVisible());
        QVERIFY(w.Label(2)->isVisible());
        QCOMPARE(w.Label(2)->text(), QStringLiteral("="));
        QCOMPARE(w.Label(1)->text(), QString());
        QCOMPARE(w.Label(3)->text(), QString());
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(w.Edit(i)->text(), QString());
    }

    void failuresShowOneErrorBoxAndTheWindowCarriesOn_data() {
        QTest::addColumn<QString>("edit1");
        QTest::addColumn<QString>("edit2");
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("message");
        Row("division by zero", "7", "0", 6, "Floating point division by zero.");
        // An empty field counts as 0, so this is 0 / 0, which is reported as an invalid operation
        // and not as a division by zero.
        Row("zero over zero", "0", "", 6, "Invalid floating point operation.");
        // The 9 takes no part in the root. It is there to show that a failed root leaves Edit 2 as
        // it was.
        Row("root of negative", "-4", "9", 7, "Invalid floating point operation.");
    }
    void failuresShowOneErrorBoxAndTheWindowCarriesOn() {
        QFETCH(QString, edit1);
        QFETCH(QString, edit2);
        QFETCH(int, operation);
        QFETCH(QString, message);
        Window w(&comma_);
        w.Type(1, edit1);
        w.Type(2, edit2);
        w.Click(operation);
        // A known text in the result field makes the later check mean something: an empty field
        // would look the same whether it had been left alone or cleared.
        w.Edit(3)->setText(QStringLiteral("old"));
        // The click does not return until the modal box it opens has been closed, so the box is
        // examined through what ExpectErrorBox hands back afterwards.
        const auto box = ExpectErrorBox([&] { w.Click(5); });
        QVERIFY(box.shown);
        QCOMPARE(box.title, QStringLiteral("Form_tests")); // this executable's title
        QCOMPARE(box.text, message);
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttonCount, 1);
        QVERIFY(box.applicationModal);
        QCOMPARE(box.parent, w.form.get());
        // The copied text has the title, the message and the button's word between lines of
        // dashes, with OK written without a shortcut ampersand.
        QCOMPARE(box.copied, QStringLiteral("---------------------------\nForm_tests\n"
                                            "---------------------------\n") +
                                 message +
                                 QStringLiteral("\n---------------------------\nOK\n"
                                                "---------------------------\n"));
        QCOMPARE(w.Edit(3)->text(), QStringLiteral("old"));
        QCOMPARE(w.Edit(2)->text(), edit2);
        // The box opens from inside a button's click. A widget that still held the mouse
        // afterwards would take the clicks meant for others.
        QVERIFY(QWidget::mouseGrabber() == nullptr);

        // A good division right after works as if nothing had failed.
        w.Click(4);
        // The clear just before this also ends the root mode that the third row turned on, so the
        // division starts from the same state in every row.
        w.Type(1, "7");
        w.Type(2, "2");
        w.Click(6);
        w.Click(5);
        QCOMPARE(w.Edit(3)->text(), QStringLiteral("3,5"));
    }

    // "Beregn" writes the sum into the hidden Edit3, then fails on the root of -4: the sum
    // stays, and the error box shows.
    void aFailingRootKeepsTheSumItWrote() {
        Window w(&comma_);
        w.Click(7);
        // An operator chosen in root mode does not end the mode, so Button 5 now has two things to
        // do: -4 + 9 = 5, then the root of -4.
        w.Click(1);
        w.Type(1, "-4");
        w.Type(2, "9");
        const auto box = ExpectErrorBox([&] { w.Click(5); });
        QVERIFY(box.shown);
        QCOMPARE(box.text, QStringLiteral("Invalid floating point operation."));
        QCOMPARE(w.Edit(3)->text(), QStringLiteral("5"));
        // isHidden() is true when the field itself was hidden, while isVisible() would also be
        // false just because its window was not shown.
        QVERIFY(w.Edit(3)->isHidden());
        QCOMPARE(w.Edit(2)->text(), QStringLiteral("9"));
    }

    void enterPressesTheFocusedButtonAndNothingElse() {
        Window w(&comma_);
        w.Type(1, "7");
        w.Type(2, "2");
        // Plus is chosen before the keys are tried, so a key that wrongly pressed Button 5 would
        // put 9 into Edit 3 and be noticed.
        w.Click(1);
        QTest::keyClick(w.Edit(2), Qt::Key_Return); // a field has no use for Enter
        QTest::keyClick(w.Edit(2), Qt::Key_Escape);
        QCOMPARE(w.Edit(3)->text(), QString());
        w.Button(5)->setFocus();
        QTest::keyClick(w.Button(5), Qt::Key_Escape);
        QCOMPARE(w.Edit(3)->text(), QString());
        QTest::keyClick(w.Button(5), Qt::Key_Return);
        QCOMPARE(w.Edit(3)->text(), QStringLiteral("9"));
        w.Button(3)->setFocus();
        // The keypad's Enter has a key code of its own, Key_Enter, and arrives with the keypad
        // modifier, so it needs a test apart from Return.
        QTest::keyClick(w.Button(3), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(w.Label(1)->text(), QStringLiteral("*"));
        w.Button(5)->setFocus();
        QTest::keyClick(w.Button(5), Qt::Key_Space);
        QCOMPARE(w.Edit(3)->text(), QStringLiteral("14"));
        // Escape was pressed twice above, and in a QDialog it would by default have closed the
        // window.
        QVERIFY(w.form->isVisible());
        // In a dialog, a default or auto-default button is pressed by Enter even while a field has
        // the focus, so neither property may be set on these buttons.
        for (int i = 1; i <= 7; ++i)
            QVERIFY(!w.Button(i)->autoDefault() && !w.Button(i)->isDefault());
    }

    // Enter, keypad Enter and Space each press the focused button, every button with its
    // own effect: the rows the Win32 window's test presses too.
    void keysPressTheFocusedButton_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("key");
        const std::pair<const char*, int> keys[] = {
            {"Enter", Qt::Key_Return}, {"keypad Enter", Qt::Key_Enter}, {"Space", Qt::Key_Space}};
        // The rows are every button press in the table combined with each of the three keys. A row
        // carries just the index into the table, and the test looks the entry up again.
        for (int row = 0; row < static_cast<int>(std::size(tallbrio::test::kButtonPresses));
             ++row) {
            for (const auto& [keyName, key] : keys) {
                const QByteArray name =
                    QByteArray(tallbrio::test::kButtonPresses[row].name) + " by " + keyName;
                QTest::newRow(name.constData()) << row << key;
            }
        }
    }
    void keysPressTheFocusedButton() {
        QFETCH(int, row);
        QFETCH(int, key);
        const tallbrio::test::ButtonPress& press =
            tallbrio::test::kButtonPresses[static_cast<std::size_t>(row)];
        Window w(&comma_);
        w.Type(1, "7");
        w.Type(2, "2");
        // Form1 is not a button, and in this table it stands for no press beforehand. Any other
        // value is a control to click first, such as an operator before a calculation.
        if (press.before != tallbrio::Control::Form1)
            QTest::mouseClick(w.Find(tallbrio::Describe(press.before).name), Qt::LeftButton);
        QWidget* button = w.Find(tallbrio::Describe(press.button).name);
        button->setFocus();
        // keyClick sends the key straight to the widget it is given, so without this check the
        // test could pass for a button that cannot take the focus.
        QCOMPARE(QApplication::focusWidget(), button);
        QTest::keyClick(button, static_cast<Qt::Key>(key),
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(w.Label(1)->text(), QLatin1String(press.label1));
        QCOMPARE(w.Edit(1)->text(), QLatin1String(press.edit1));
        QCOMPARE(w.Edit(2)->text(), QLatin1String(press.edit2));
        QCOMPARE(w.Edit(3)->text(), QLatin1String(press.edit3));
        QCOMPARE(w.Edit(3)->isVisible(), press.edit3Visible);
    }

    // What the program writes shows its beginning; what the user types keeps the caret.
    void writtenResultsShowTheirBeginning_data() {
        QTest::addColumn<QString>("edit1");
        QTest::addColumn<QString>("edit2");
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("result");
        // Leading zeros do not count towards the 15 significant digits, so this text is two
        // characters longer than that of one third.
        Row("small quotient", "1", "300", 6, 3, "0,00333333333333333");
        Row("negative third", "-1", "3", 6, 3, "-0,333333333333333");
        // A very small quotient is written with an exponent. At 21 characters it is the longest
        // result here.
        Row("exponent", "1", "-2147483648", 6, 3, "-4,65661287307739E-10");
        Row("root", "2", "7", 7, 2, "1,4142135623731");
    }
    void writtenResultsShowTheirBeginning() {
        QFETCH(QString, edit1);
        QFETCH(QString, edit2);
        QFETCH(int, operation);
        QFETCH(int, field);
        QFETCH(QString, result);
        Window w(&comma_);
        w.Type(1, edit1);
        w.Type(2, edit2);
        // Typing leaves the caret behind the last character. That is the opposite of what the
        // program's own writing must do, checked below.
        QCOMPARE(w.Edit(2)->cursorPosition(), edit2.size());
        w.Click(operation);
        w.Click(5);
        QLineEdit* shown = w.Edit(field);
        QCOMPARE(shown->text(), result);
        QCOMPARE(shown->cursorPosition(), 0);
        // The first character is drawn at the field's left edge, not scrolled away.
        QVERIFY(shown->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < 10);
        QCOMPARE(w.Edit(1)->text(), edit1);
    }

    void pastedTextKeepsItsFirstLine_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("caretAfter");
        Row("newline at the end", "", 0, "-42\n", "-42", 3);
        Row("CRLF and more lines", "", 0, "-42\r\n7\r\n", "-42", 3);
        // The caret stands between 2 and 3, so the "5" goes in there and the caret ends up behind
        // it, at 3. The lines "6" and "7" are dropped.
        Row("into the middle", "1234", 2, "5\n6\n7", "12534", 3);
        // The first line is empty, so nothing is inserted and the caret stays where it was. The 8
        // after the break must not be taken instead.
        Row("starts with a break", "9", 1, "\n8", "9", 1);
        // Without a line break nothing is filtered: the spaces at both ends and the tab stay,
        // which makes seven characters.
        Row("one line unfiltered", "", 0, " x\t$ff ", " x\t$ff ", 7);
    }
    void pastedTextKeepsItsFirstLine() {
        QFETCH(QString, before);
        QFETCH(int, caret);
        QFETCH(QString, clipboard);
        QFETCH(QString, after);
        QFETCH(int, caretAfter);
        Window w(&comma_);
        w.Type(1, before);
        // Set after the typing, which would otherwise leave the caret at the end.
        w.Edit(1)->setCursorPosition(caret);
        QApplication::clipboard()->setText(clipboard);
        QTest::keyClick(w.Edit(1), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.Edit(1)->text(), after);
        QCOMPARE(w.Edit(1)->cursorPosition(), caretAfter);
    }

    // A paste over a selection, of one line or cut to its first, undoes to the text it
    // replaced and keeps the typing before it, whichever way it came and went.
    void pasteUndoesToTheTextItReplaced_data() {
        QTest::addColumn<QString>("paste");
        QTest::addColumn<QString>("undo");
        QTest::addColumn<QString>("clipboard");
        // Three ways to paste, two ways to undo and three clipboards give 18 rows. The texts with
        // an ampersand are entries of the context menu, the others are keys.
        for (const char* paste : {"Ctrl+V", "Shift+Insert", "&Lim inn"}) {
            for (const char* undo : {"Ctrl+Z", "&Angre"}) {
                for (const char* clipboard : {"56\n78", "56\r\n", "56"}) {
                    // Line breaks are spelled out in the row's name, so that the name stays on one
                    // line and two rows that differ just in their breaks can be told apart.
                    const QByteArray name =
                        QByteArray(paste) + ", " + undo + ", " +
                        QByteArray(clipboard).replace('\n', "\\n").replace('\r', "\\r");
                    QTest::newRow(name.constData())
                        << QString(paste) << QString(undo) << QString::fromLatin1(clipboard);
                }
            }
        }
    }
    void pasteUndoesToTheTextItReplaced() {
        QFETCH(QString, paste);
        QFETCH(QString, undo);
        QFETCH(QString, clipboard);
        Window w(&comma_);
        QLineEdit* edit = w.Edit(1);
        w.Type(1, "1234");
        // Selects two characters from position 1, the "23" of "1234". Pasting 56 over them gives
        // 1564.
        edit->setSelection(1, 2);
        QApplication::clipboard()->setText(clipboard);
        // A command that is not one of the three key combinations is taken as the beginning of a
        // menu entry.
        const auto command = [edit](const QString& how) {
            if (how == QLatin1String("Ctrl+V"))
                QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            else if (how == QLatin1String("Shift+Insert"))
                QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
            else if (how == QLatin1String("Ctrl+Z"))
                QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
            else
                ChooseFromContextMenu(edit, how);
        };
        command(paste);
        QCOMPARE(edit->text(), QStringLiteral("1564"));
        QVERIFY(edit->isUndoAvailable());
        // A single undo must be enough. If removing the selection and inserting the text were
        // separate steps, the field would stop at a text in between.
        command(undo);
        QCOMPARE(edit->text(), QStringLiteral("1234"));
        // Undo brings back the selection along with the text, so the user can paste again over the
        // same characters.
        QCOMPARE(edit->selectedText(), QStringLiteral("23"));
    }

    // Straight after typing, with nothing selected: the paste undoes alone.
    void pasteAfterTypingUndoesAlone() {
        Window w(&comma_);
        QLineEdit* edit = w.Edit(1);
        w.Type(1, "12");
        QApplication::clipboard()->setText(QStringLiteral("34\n"));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), QStringLiteral("1234"));
        // Just the pasted 34 may go. If the paste had been joined to the typing in one undo step,
        // the field would be empty here.
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(edit->text(), QStringLiteral("12"));
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(edit->text(), QStringLiteral("1234"));
    }

    void pastedLineBreakDoesNotHideASign() {
        Window w(&comma_);
        // A stray character after a number costs it its sign, as "-5x" counting as 5 shows, so a
        // line break kept in the field could turn -42 into 42.
        QApplication::clipboard()->setText(QStringLiteral("-42\n"));
        w.Edit(1)->setFocus();
        QTest::keyClick(w.Edit(1), Qt::Key_V, Qt::ControlModifier);
        w.Type(2, "0");
        w.Click(1);
        w.Click(5);
        QCOMPARE(w.Edit(3)->text(), QStringLiteral("-42"));
    }

    void contextMenuIsNorwegianWithItsShortcuts_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QStringList>("entries");
        // Builds the expected text by the same platform setting that decides whether menus show
        // shortcuts, so the test holds on desktops with and without them. The tab separates the
        // name from the key.
        const auto shortcut = [](QKeySequence::StandardKey key) {
            if (!QGuiApplication::styleHints()->showShortcutsInContextMenus())
                return QString();
            return u'\t' + QKeySequence(key).toString(QKeySequence::NativeText);
        };
        QTest::newRow("number field")
            << 1 << QStringList{"&Angre" + shortcut(QKeySequence::Undo),
                                "&Gjør om" + shortcut(QKeySequence::Redo),
                                "Klipp &ut" + shortcut(QKeySequence::Cut),
                                "&Kopier" + shortcut(QKeySequence::Copy),
                                "&Lim inn" + shortcut(QKeySequence::Paste),
                                "&Slett",
                                "&Merk alt" + shortcut(QKeySequence::SelectAll)};
        // A read-only field offers no entry that would change its text, which leaves copying and
        // selecting.
        QTest::newRow("result field")
            << 3
            << QStringList{"&Kopier" + shortcut(QKeySequence::Copy),
                           "&Merk alt" + shortcut(QKeySequence::SelectAll)};
    }
    void contextMenuIsNorwegianWithItsShortcuts() {
        QFETCH(int, field);
        QFETCH(QStringList, entries);
        Window w(&comma_);
        // createStandardContextMenu() hands the menu over to the caller, who has to delete it. It
        // is examined here without being shown.
        const std::unique_ptr<QMenu> menu(w.Edit(field)->createStandardContextMenu());
        QStringList texts;
        for (const QAction* action : menu->actions()) {
            // Separators have no text to compare, and submenus are left out of the list, so the
            // expected entries name just the plain commands.
            if (!action->isSeparator() && action->menu() == nullptr)
                texts.append(action->text());
        }
        QCOMPARE(texts, entries);
    }

    void resultFieldIsSelectableButNotTypable() {
        Window w(&comma_);
        w.Type(1, "6");
        w.Type(2, "3");
        w.Click(3);
        w.Click(5);
        QTest::mouseClick(w.Edit(3), Qt::LeftButton);
        // The keys go straight to the field, so the 18 stays because the field refuses typing and
        // not because the keys went elsewhere.
        QTest::keyClicks(w.Edit(3), "99");
        QCOMPARE(w.Edit(3)->text(), QStringLiteral("18"));
        w.Edit(3)->selectAll();
        QCOMPARE(w.Edit(3)->selectedText(), QStringLiteral("18"));
    }

    void editsTakeLongTexts() {
        Window w(&comma_);
        // These 100001 characters are well over QLineEdit's default limit of 32767, at which
        // setText() would cut the text.
        const QString longText = QStringLiteral("1") + QString(100000, QLatin1Char('0'));
        w.Edit(1)->setText(longText);
        QCOMPARE(w.Edit(1)->text().size(), longText.size());
        w.Type(2, "1");
        w.Click(1);
        w.Click(5);
        QCOMPARE(w.Edit(3)->text(), QStringLiteral("1000000001")); // read stops at ten digits
    }

    // A field is laid out left to right whatever it holds, so that Qt need not read the
    // whole of a long text for its direction at every key and paint.
    void fieldsAreLeftToRightWhateverTheirText() {
        Window w(&comma_);
        for (int field = 1; field <= 3; ++field) {
            QLineEdit* edit = w.Edit(field);
            // Hebrew makes the text right-to-left: left to Qt, its start would be drawn at the
            // field's right end.
            edit->setText(QStringLiteral("12 \u05D0\u05D1\u05D2"));
            // With the caret before the first character, its rectangle tells where the text
            // begins. Digits have no strong direction, so the Hebrew letters would otherwise
            // decide it for the whole line.
            edit->setCursorPosition(0);
            QVERIFY2(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < 10,
                     qPrintable(edit->objectName()));
        }
    }

    void resizingMovesOnlyTheStatusBar() {
        Window w(&comma_);
        const QRect button = w.Button(5)->geometry();
        w.form->resize(700, 300);
        // The status bar keeps its height of 19 and follows the bottom edge: 300 - 19 = 281. The
        // comparison is retried because the new layout may arrive with a later event.
        TALLBRIO_TRY_COMPARE(w.Status()->geometry(), QRect(0, 281, 700, 19));
        QCOMPARE(w.Button(5)->geometry(), button);
        QCOMPARE(w.Edit(1)->geometry(), QRect(16, 16, 121, 21));
    }

    void pressingTheStatusBarChangesNothing() {
        Window w(&comma_);
        w.Type(1, "5");
        // The button is released 10 pixels from where it was pressed, so this is a small drag
        // along the bar as well as a click.
        QTest::mousePress(w.Status(), Qt::LeftButton, {}, QPoint(50, 9));
        QTest::mouseRelease(w.Status(), Qt::LeftButton, {}, QPoint(60, 9));
        QCOMPARE(w.Edit(1)->text(), QStringLiteral("5"));
        QCOMPARE(w.Status()->PanelText(2), QString());
    }

    void settingsChangeAltersTheNextDivision() {
        // LC_ALL overrides the other locale variables. Changing it is not enough: the posted event
        // tells the application, and processEvents() delivers it before the window is used.
        qputenv("LC_ALL", "C");
        QCoreApplication::postEvent(qApp, new QEvent(QEvent::LocaleChange));
        QCoreApplication::processEvents();
        Window w; // reading the application's formats
        w.Type(1, "7");
        w.Type(2, "2");
        w.Click(6);
        w.Click(5);
        QCOMPARE(w.Edit(3)->text(), QStringLiteral("3.5"));

        qputenv("LC_ALL", "nb_NO.UTF-8");
        QCoreApplication::postEvent(qApp, new QEvent(QEvent::LocaleChange));
        QCoreApplication::processEvents();
        // Unset once the event has been delivered, so that the variable does not reach later
        // tests. The application is not told of this, and the next division still uses the comma.
        qunsetenv("LC_ALL");
        QCOMPARE(w.Edit(3)->text(), QStringLiteral("3.5")); // shown texts stay
        w.Click(5);
        QCOMPARE(w.Edit(3)->text(), QStringLiteral("3,5"));
    }

    void applicationTitleAndIcon() {
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Form_tests"));
        QVERIFY(QFile::exists(QStringLiteral(":/MAINICON")));
        const QImage image(QStringLiteral(":/MAINICON"));
        QCOMPARE(image.size(), QSize(32, 32));
        // A colour count above zero means that the image has a palette, since it is 0 for images
        // that store colours directly. The palette may hold up to 16 colours.
        QVERIFY(image.colorCount() > 0 && image.colorCount() <= 16);
        // Both sides are converted to one format, so the comparison is about the pixels and not
        // about how each image stores them.
        QCOMPARE(QApplication::windowIcon().pixmap(32, 32).toImage().convertToFormat(
                     QImage::Format_ARGB32),
                 image.convertToFormat(QImage::Format_ARGB32));
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the code that moc
// generates has to be included below it.
TALLBRIO_WINDOW_TEST_MAIN(FormTest)
#include "form_test.moc"
