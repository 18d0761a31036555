// The window's rules on a view that only records: what a click, a pointer movement and a tick
// read and write, with no toolkit in between.

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/fake_clock.h"
#include "tests/support/row_name.h"

#include "core/form_view.h"

namespace tallbrio {
namespace {

// A window that holds what it shows in a TCalcDisplay and logs every write, in order.
class RecordingView final : public FormView {
public:
    // Stands for the window's fields. Tests set it directly to play the user's typing, which
    // leaves no trace in the log.
    TCalcDisplay shown;
    // One entry per call, such as "Edit1=7" or "Edit3 hidden", made even when the value is the
    // same, so a needless write shows up. Tests clear it after their preparing clicks.
    std::vector<std::string> writes;
    std::vector<std::string> panel; // the description panel's texts, as written

    std::string Text(Control control) const override { return *Field(control); }
    void SetText(Control control, const std::string& text) override {
        writes.push_back(std::string(Describe(control).name) + "=" + text);
        *Field(control) = text;
    }
    // Answers for Edit3 and Label2 only; any other control gets Label2's flag, so it must not be
    // asked about.
    bool Visible(Control control) const override {
        return control == Control::Edit3 ? shown.Edit3Visible : shown.Label2Visible;
    }
    void SetVisible(Control control, bool visible) override {
        writes.push_back(std::string(Describe(control).name) + (visible ? " shown" : " hidden"));
        (control == Control::Edit3 ? shown.Edit3Visible : shown.Label2Visible) = visible;
    }
    bool Label3SymbolFont() const override { return shown.Label3SymbolFont; }
    // The caption is left out of the log, because Label3's text arrives in a SetText of its own.
    void SetLabel3SymbolFont(bool on, const std::string& /*caption*/) override {
        writes.push_back(on ? "Label3 symbol font" : "Label3 window font");
        shown.Label3SymbolFont = on;
    }
    // The number in the entry is the StatusPanel value. Panels are no part of TCalcDisplay, so the
    // log and `panel` are the only places where these texts are kept.
    void SetPanelText(StatusPanel which, const std::string& text) override {
        writes.push_back("panel " + std::to_string(static_cast<int>(which)) + "=" + text);
        if (which == StatusPanel::Description)
            panel.push_back(text);
    }
    // Kept apart from `writes`: what a screen reader is told is no field of the window.
    std::vector<std::string> described; // "Edit1: name | description", in order
    void SetAccessibleTexts(Control control, const AccessibleTexts& texts) override {
        described.push_back(std::string(Describe(control).name) + ": " + Shown(texts.name) + " | " +
                            Shown(texts.description));
    }
    // Building a std::string from a null pointer is undefined, so null gets a marker, which also
    // tells it from an empty text. Public, because the tests build their expected lines with it.
    static std::string Shown(const char* text) { return text == nullptr ? "(null)" : text; }

private:
    // Shared by the const Text and by SetText, hence the const_cast; writing through the result is
    // defined only while the view itself is not a const object. A control without a case gets
    // Label3, so only the edits and labels may be passed.
    std::string* Field(Control control) const {
        auto& display = const_cast<TCalcDisplay&>(shown);
        switch (control) {
        case Control::Edit1:
            return &display.Edit1;
        case Control::Edit2:
            return &display.Edit2;
        case Control::Edit3:
            return &display.Edit3;
        case Control::Label1:
            return &display.Label1;
        case Control::Label2:
            return &display.Label2;
        default:
            return &display.Label3;
        }
    }
};

class FormViewTest : public ::testing::Test {
protected:
    FormViewTest() { formats.DecimalMark = ','; }
    // Runs the same path for each control: RunClick reads the view, computes and writes the
    // changes back, and lets an exception through to the test.
    void Click(Control control) { RunClick(view, control, formats); }
    TRegionalFormats formats;
    RecordingView view;
};

// The sum is written into the hidden Edit3 before the root of -4 fails: the sum stays, and
// the failure still reaches the window for its error box.
TEST_F(FormViewTest, AFailingClickKeepsWhatItWroteBeforeFailing) {
    // The root click comes first because it sets Label1 to "=", which the plus must then replace
    // for the sum to be computed.
    Click(Control::Button7);
    Click(Control::Button1);
    view.shown.Edit1 = "-4";
    view.shown.Edit2 = "9";
    view.writes.clear();
    EXPECT_THROW(Click(Control::Button5), EInvalidOp);
    EXPECT_EQ(view.shown.Edit3, "5");
    EXPECT_EQ(view.shown.Edit2, "9");
    // The one entry shows that the sum -4 + 9 reached the window, and that nothing was written for
    // the root or for unchanged fields.
    EXPECT_EQ(view.writes, std::vector<std::string>{"Edit3=5"});
}

TEST_F(FormViewTest, AFailureBeforeAnyChangeWritesNothing) {
    Click(Control::Button6);
    view.shown.Edit1 = "7";
    view.shown.Edit2 = "0";
    view.writes.clear();
    EXPECT_THROW(Click(Control::Button5), EZeroDivide);
    // The division 7 / 0 fails before Edit3 gets a result, so there is no difference to write
    // back.
    EXPECT_TRUE(view.writes.empty());
}

// Untouched fields are not written: a user's text the calculator cannot read back exactly
// stays as typed.
TEST_F(FormViewTest, OnlyChangedFieldsAreWritten) {
    view.shown.Edit1 = "7";
    view.shown.Edit2 = "2";
    Click(Control::Button1);
    EXPECT_EQ(view.writes, std::vector<std::string>{"Label1=+"});
    view.writes.clear();
    Click(Control::Button5);
    EXPECT_EQ(view.writes, std::vector<std::string>{"Edit3=9"});
    view.writes.clear();
    Click(Control::Button7);
    // The order is part of the check. "Label1==" is Label1 set to "=", and the symbol font is
    // switched on before the root sign is written.
    EXPECT_EQ(view.writes, (std::vector<std::string>{"Edit3 hidden", "Label1==", "Label2 hidden",
                                                     "Label3 symbol font", "Label3=\xD6"}));
}

TEST_F(FormViewTest, ShowDisplayWritesEveryField) {
    ShowDisplay(view, TCalcDisplay{});
    // Six texts, two visibilities and one font choice make nine. The view already shows a default
    // display, so writing only the differences would log nothing here.
    EXPECT_EQ(view.writes.size(), 9u);
    EXPECT_EQ(view.shown, TCalcDisplay{});
}

TEST_F(FormViewTest, ControlsWithoutAClickChangeNothing) {
    view.shown.Edit1 = "1";
    for (Control c :
         {Control::Label1, Control::Edit1, Control::Edit3, Control::StatusBar1, Control::Form1})
        Click(c);
    EXPECT_TRUE(view.writes.empty());
}

struct ButtonCase {
    const char* name;
    Control button;
    // The whole display is compared, so each row also states what the button must leave alone.
    TCalcDisplay after; // from Edit1 "9", Edit2 "3", Label1 "/"
};

class ButtonTest : public FormViewTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonTest, DoesItsOperation) {
    view.shown.Edit1 = "9";
    view.shown.Edit2 = "3";
    // A sign is set beforehand so that the other operators have one to replace. The Divide row
    // therefore ends exactly as it began.
    view.shown.Label1 = "/";
    Click(GetParam().button);
    EXPECT_EQ(view.shown, GetParam().after);
}

// The starting display of ButtonTest with another sign and result: With("/", "3") is what 9 / 3
// leaves behind.
TCalcDisplay With(const char* label1, const char* edit3 = "") {
    TCalcDisplay display;
    display.Edit1 = "9";
    display.Edit2 = "3";
    display.Label1 = label1;
    display.Edit3 = edit3;
    return display;
}

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonTest,
                         ::testing::Values(ButtonCase{"Plus", Control::Button1, With("+")},
                                           ButtonCase{"Minus", Control::Button2, With("-")},
                                           ButtonCase{"Times", Control::Button3, With("*")},
                                           ButtonCase{"Divide", Control::Button6, With("/")},
                                           ButtonCase{"Compute", Control::Button5, With("/", "3")},
                                           ButtonCase{"Clear", Control::Button4, TCalcDisplay{}},
                                           ButtonCase{"Root", Control::Button7,
                                                      [] {
                                                          // Root mode replaces the sign with "=", hides Edit3
                                                          // and Label2 and marks Label3, but computes nothing
                                                          // yet, so Edit2 is still "3".
                                                          TCalcDisplay d = With("=");
                                                          d.Edit3Visible = false;
                                                          d.Label2Visible = false;
                                                          d.Label3 = RootSign;
                                                          d.Label3SymbolFont = true;
                                                          return d;
                                                      }()}),
                         RowName());

struct PointerCase {
    const char* name;
    Control pointed;
    bool squareRootMode;
    std::vector<std::string> written; // into the description panel, in order
};

class PointerTest : public FormViewTest, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(PointerTest, WritesTheDescriptionPanel) {
    // The mode is entered by a real click, so ShowPointerText has to find it in what the view
    // shows.
    if (GetParam().squareRootMode)
        Click(Control::Button7);
    view.writes.clear();
    ShowPointerText(view, GetParam().pointed);
    EXPECT_EQ(view.panel, GetParam().written);
    // rfind from position 0 can match only at the start, so this tests the prefix: pointing may
    // write the description panel, number 2, and no other field.
    for (const std::string& write : view.writes)
        EXPECT_EQ(write.rfind("panel 2=", 0), 0u) << write;
}

using Texts = std::vector<std::string>;
// In root mode Edit1 and Edit2 write twice, first the normal text and then the one for the mode,
// which is the text that stays. The bare form writes an empty text and so clears the panel, while
// labels and the status bar write nothing and leave the last description in place.
INSTANTIATE_TEST_SUITE_P(
    Controls, PointerTest,
    ::testing::Values(PointerCase{"Plus", Control::Button1, false, Texts{"Addere"}},
                      PointerCase{"Minus", Control::Button2, false, Texts{"Substrahere"}},
                      PointerCase{"Times", Control::Button3, false, Texts{"Multiplisere"}},
                      PointerCase{"Divide", Control::Button6, false, Texts{"Dividere"}},
                      PointerCase{"Compute", Control::Button5, true, Texts{"Beregne"}},
                      PointerCase{"Clear", Control::Button4, false, Texts{"Slette tall"}},
                      PointerCase{"Root", Control::Button7, false, Texts{"Kvadratrot"}},
                      PointerCase{"Edit1", Control::Edit1, false, Texts{"Tall 1"}},
                      PointerCase{"Edit1RootMode", Control::Edit1, true, Texts{"Tall 1", "Tall"}},
                      PointerCase{"Edit2", Control::Edit2, false, Texts{"Tall 2"}},
                      PointerCase{"Edit2RootMode", Control::Edit2, true, Texts{"Tall 2", "Svar"}},
                      PointerCase{"Edit3", Control::Edit3, false, Texts{"Svar"}},
                      PointerCase{"Surface", Control::Form1, true, Texts{""}},
                      PointerCase{"Label1", Control::Label1, false, Texts{}},
                      PointerCase{"Label3RootMode", Control::Label3, true, Texts{}},
                      PointerCase{"StatusBar", Control::StatusBar1, false, Texts{}}),
    RowName());

// What a screen reader names and describes each control by, in both modes; "(null)" is the
// control's own text as shown.
struct AccessibleCase {
    const char* name;
    Control control;
    const char* normal;   // "name | description"
    const char* rootMode; // the same in square-root mode
};

class AccessibleTextsTest : public ::testing::TestWithParam<AccessibleCase> {};

TEST_P(AccessibleTextsTest, FollowTheMode) {
    // AccessibleTextsOf takes the mode as an argument, so both are tried without a view or a
    // click.
    for (const bool rootMode : {false, true}) {
        const AccessibleTexts texts = AccessibleTextsOf(GetParam().control, rootMode);
        EXPECT_EQ(RecordingView::Shown(texts.name) + " | " +
                      RecordingView::Shown(texts.description),
                  rootMode ? GetParam().rootMode : GetParam().normal)
            << (rootMode ? "square-root mode" : "normal mode");
    }
}

// Only Edit1 and Edit2 differ between the modes; Edit3 is "Svar" in both. The status bar has an
// empty name and a null description, and the labels have null for both, so the two must not be
// mixed up. Button7's name is the root sign's byte 0xD6.
INSTANTIATE_TEST_SUITE_P(
    Controls, AccessibleTextsTest,
    ::testing::Values(
        AccessibleCase{"Label1", Control::Label1, "(null) | (null)", "(null) | (null)"},
        AccessibleCase{"Label2", Control::Label2, "(null) | (null)", "(null) | (null)"},
        AccessibleCase{"Label3", Control::Label3, "(null) | (null)", "(null) | (null)"},
        AccessibleCase{"Edit1", Control::Edit1, "Tall 1 | Tall 1", "Tall | Tall"},
        AccessibleCase{"Edit2", Control::Edit2, "Tall 2 | Tall 2", "Svar | Svar"},
        AccessibleCase{"Edit3", Control::Edit3, "Svar | Svar", "Svar | Svar"},
        AccessibleCase{"Button1", Control::Button1, "+ | Addere", "+ | Addere"},
        AccessibleCase{"Button2", Control::Button2, "- | Substrahere", "- | Substrahere"},
        AccessibleCase{"Button3", Control::Button3, "* | Multiplisere", "* | Multiplisere"},
        AccessibleCase{"Button5", Control::Button5, "Beregn | Beregne", "Beregn | Beregne"},
        AccessibleCase{"Button4", Control::Button4, "C | Slette tall", "C | Slette tall"},
        AccessibleCase{"Button6", Control::Button6, "/ | Dividere", "/ | Dividere"},
        AccessibleCase{"StatusBar1", Control::StatusBar1, " | (null)", " | (null)"},
        AccessibleCase{"Button7", Control::Button7, "\xD6 | Kvadratrot", "\xD6 | Kvadratrot"}),
    RowName());

TEST_F(FormViewTest, DescribeControlsTellsEveryControlInTheModeShown) {
    Click(Control::Button7);
    // The root click has itself told the view about two fields, and those entries would spoil the
    // count below.
    view.described.clear();
    DescribeControls(view);
    ASSERT_EQ(view.described.size(), kControlCount);
    for (std::size_t i = 0; i < kControlCount; ++i) {
        // The expected texts come from the same function the table above pins, so this checks what
        // the table cannot: each control told once, in the order of kControls, with the mode taken
        // from the view.
        const AccessibleTexts texts = AccessibleTextsOf(kControls[i].control, true);
        EXPECT_EQ(view.described[i], std::string(kControls[i].name) + ": " +
                                         RecordingView::Shown(texts.name) + " | " +
                                         RecordingView::Shown(texts.description));
    }
}

// Entering and leaving square-root mode tells the view only the two fields whose texts
// change, so that a screen reader hears of those; a click that keeps the mode tells nothing.
TEST_F(FormViewTest, AModeChangeRenamesTheFieldsThatFollowIt) {
    // An operator and a computation in normal mode; the empty operands read as 0, so nothing
    // fails.
    Click(Control::Button1);
    Click(Control::Button5);
    EXPECT_TRUE(view.described.empty());
    Click(Control::Button7);
    EXPECT_EQ(view.described,
              (std::vector<std::string>{"Edit1: Tall | Tall", "Edit2: Svar | Svar"}));
    view.described.clear();
    // This writes the root of the empty Edit1 into Edit2: a new field text alone does not make the
    // control be described again.
    Click(Control::Button5);
    EXPECT_TRUE(view.described.empty());
    // Clearing leaves root mode, so the same two fields get their normal names back.
    Click(Control::Button4);
    EXPECT_EQ(view.described,
              (std::vector<std::string>{"Edit1: Tall 1 | Tall 1", "Edit2: Tall 2 | Tall 2"}));
}

// The texts follow the mode the display shows, whatever the window showed before.
TEST_F(FormViewTest, ShowDisplayDescribesInTheModeItShows) {
    TCalcDisplay rootMode;
    // Root mode is set on a separate display while the view is still in normal mode, so texts
    // taken from the view's old state would be "Tall 1".
    Button7Click(rootMode);
    ShowDisplay(view, rootMode);
    ASSERT_EQ(view.described.size(), kControlCount);
    // The entries stand in the order of kControls, so a control's value serves as its index.
    const auto edit1 = static_cast<std::size_t>(Control::Edit1);
    EXPECT_EQ(view.described[edit1], "Edit1: Tall | Tall");
}

TEST_F(FormViewTest, ATickWritesTheTimeThenTheClockCaption) {
    FakeClock clock;
    // Ten minutes past midnight, an hour of 0 that the time text must show as 12 with "am".
    clock.now = {0, 10, 0};
    ShowTime(view, clock, formats);
    // The time goes to panel 1 before the caption goes to panel 0, and a tick writes nothing else.
    EXPECT_EQ(view.writes,
              (std::vector<std::string>{"panel 1=12:10:00 am", "panel 0=Klokka er n\xE5"}));
}

// The description is read by index and by tab position: each row must stand where its
// control's value says, and the tab positions must number the focusable controls once each.
TEST(FormDescription, RowsAndTabPositionsAreConsistent) {
    std::set<std::string> names;
    for (std::size_t i = 0; i < kControlCount; ++i) {
        EXPECT_EQ(static_cast<std::size_t>(kControls[i].control), i) << kControls[i].name;
        // A set keeps a repeated name once, so two rows with the same name make the size check
        // below fail.
        names.insert(kControls[i].name);
    }
    EXPECT_EQ(names.size(), kControlCount);
    std::set<Control> inOrder;
    for (Control c : TabOrder()) {
        inOrder.insert(c);
        const ControlKind kind = Describe(c).kind;
        EXPECT_TRUE(kind == ControlKind::Edit || kind == ControlKind::Button) << Describe(c).name;
    }
    // A control listed at two tab positions would be counted once and leave the set too small.
    EXPECT_EQ(inOrder.size(), kTabStopCount);
    EXPECT_EQ(TabOrder().front(), Control::Edit1); // the focus at start-up
}

} // namespace
} // namespace tallbrio
