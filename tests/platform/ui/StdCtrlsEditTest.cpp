// SPDX-License-Identifier: MIT
// TEdit: typing, the caret and the selection by keys and mouse, the text rules
// (MaxLength, ReadOnly, NumbersOnly, CharCase), OnChange and Modified, undo, the blinking
// caret, selection painting and scrolling.
#include "StdCtrlsTestSupport.h"

#include "platform/rtl/Reader.h"

namespace vcl::test {
namespace {

// Sends keys, characters and mouse input to one focused edit and compares its text, caret,
// selection and change count with what is expected. The fixture starts each test with an empty
// edit that has the focus and a zero change count. Type sends characters, Keys sends bare keys
// under one set of modifiers, and Sel turns the selection into a short string for comparison.
// Mouse tests find their pixels through PositionAt, so they don't depend on exact glyph widths.
class EditTest : public TStdCtrlsTest {
protected:
    TEdit* Edit = nullptr;
    int Changes = 0;

    void SetUp() override {
        TStdCtrlsTest::SetUp();
        MakeForm(300, 200);
        Edit = Make<TEdit>(Bounds(10, 10, 150, 21), "Edit");
        Edit->SetOnChange([this](TObject*) { ++Changes; });
        Edit->SetText("");
        Edit->SetFocus();
        Pump();
        // Reset last, because setting the text in the lines above can itself raise OnChange.
        Changes = 0;
    }
    void Type(const std::string& text) {
        // Each letter goes out as its upper-case key code together with the character as typed.
        // The cast to unsigned char keeps toupper defined for negative char values. Characters are
        // sent byte by byte, so this suits ASCII only.
        for (char ch : text)
            KeyPress(static_cast<WORD>(std::toupper(static_cast<unsigned char>(ch))),
                     static_cast<char32_t>(ch));
    }
    void Keys(std::initializer_list<WORD> keys, unsigned modifiers = 0) {
        // The modifiers apply to all the keys in the list and are cleared afterwards, so that they
        // don't leak into later input.
        Driver().SetModifiers(modifiers);
        for (WORD k : keys)
            KeyPress(k);
        Driver().SetModifiers(0);
    }
    std::string Sel() const {
        // Start, plus sign, length: "8+0" is a bare caret at 8 and "6+5" selects positions 6 to
        // 11. The start is the lower end even when the selection was made leftwards.
        return std::to_string(Edit->SelStart()) + "+" + std::to_string(Edit->SelLength());
    }
};

TEST_F(EditTest, NewEditWritesItsBoundsTabOrderAndText) {
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetName("F");
    auto* e = new TEdit(form.get());
    e->SetName("Edit1");
    e->SetParent(form.get());
    EXPECT_EQ(e->Text(), "Edit1");
    EXPECT_EQ(e->BoundsRect(), Bounds(0, 0, 121, 21));
    EXPECT_EQ(e->Color(), clWindow);
    std::vector<std::string> want{"Left", "Top", "Width", "Height", "TabOrder", "Text"};
    EXPECT_EQ(WrittenProperties(form.get(), e), want);
    // Values other than the defaults, so that both properties are written and the copy read back
    // below can prove the round trip.
    e->SetPasswordChar(U'*');
    e->SetMaxLength(8);
    String text = ComponentToText(form.get());
    EXPECT_NE(text.find("PasswordChar = '*'"), String::npos) << text;
    TOwnedPtr<TForm> copy(new TForm(nullptr));
    ReadRootComponent(copy.get(), text, "copy.dfm");
    auto* e2 = As<TEdit>(copy->FindComponent("Edit1"));
    ASSERT_TRUE(e2);
    EXPECT_EQ(e2->PasswordChar(), U'*');
    EXPECT_EQ(e2->MaxLength(), 8);
    EXPECT_EQ(e2->Text(), "Edit1");
}

TEST_F(EditTest, HeightFollowsTheFont) {
    EXPECT_EQ(Edit->Height(), 21);
    Edit->Font()->SetHeight(-20);
    // While AutoSize is on, the height is the font's line height plus 8; the 21 checked above is
    // 13 + 8.
    EXPECT_EQ(Edit->Height(), FontLineHeight(Edit->Font()) + 8);
    int before = Edit->Height();
    Edit->SetAutoSize(false);
    Edit->Font()->SetHeight(-11);
    EXPECT_EQ(Edit->Height(), before);
}

TEST_F(EditTest, TypingInsertsAtTheCaretAndRaisesOnChange) {
    Type("abc");
    EXPECT_EQ(Edit->Text(), "abc");
    EXPECT_EQ(Edit->CaretPos(), 3);
    // One event for each character typed.
    EXPECT_EQ(Changes, 3);
    EXPECT_TRUE(Edit->Modified());
    Edit->SetText("xyz");
    // Setting a different text from code raises OnChange as well, but clears Modified and puts the
    // caret at 0. Setting the same text again raises nothing.
    EXPECT_EQ(Changes, 4);
    EXPECT_FALSE(Edit->Modified());
    EXPECT_EQ(Edit->CaretPos(), 0);
    Edit->SetText("xyz");
    EXPECT_EQ(Changes, 4);
}

TEST_F(EditTest, KeysMoveSelectAndDelete) {
    // One row of the table: the keys to send and the text and selection expected after them. In
    // "backspace", End puts the caret at 11, two Lefts bring it to 9, and Backspace removes the
    // "r" before it, leaving "hello wold" and 8+0. In "left collapses" the selection runs from 9
    // to 11, and a plain Left goes to its start, 9, not to 8.
    struct Case {
        const char* Name;
        std::vector<std::pair<WORD, unsigned>> Keys; // key, modifiers
        const char* Text;
        const char* Sel;
    } cases[] = {
        {"select to end", {{VK_HOME, 0}, {VK_END, kmShift}}, "hello world", "0+11"},
        {"backspace", {{VK_END, 0}, {VK_LEFT, 0}, {VK_LEFT, 0}, {VK_BACK, 0}}, "hello wold", "8+0"},
        {"delete", {{VK_HOME, 0}, {VK_DELETE, 0}}, "ello world", "0+0"},
        {"word right", {{VK_HOME, 0}, {VK_RIGHT, kmCtrl}}, "hello world", "6+0"},
        {"word left", {{VK_END, 0}, {VK_LEFT, kmCtrl}}, "hello world", "6+0"},
        {"select word left", {{VK_END, 0}, {VK_LEFT, kmCtrl | kmShift}}, "hello world", "6+5"},
        {"left collapses",
         {{VK_END, 0}, {VK_LEFT, kmShift}, {VK_LEFT, kmShift}, {VK_LEFT, 0}},
         "hello world",
         "9+0"},
        {"delete selection",
         {{VK_HOME, 0}, {VK_RIGHT, kmShift}, {VK_RIGHT, kmShift}, {VK_DELETE, 0}},
         "llo world",
         "0+0"},
        {"select all", {{'A', kmCtrl}, {VK_BACK, 0}}, "", "0+0"},
        {"home at start", {{VK_HOME, 0}, {VK_LEFT, 0}, {VK_BACK, 0}}, "hello world", "0+0"},
    };
    for (const Case& c : cases) {
        // Restores the text for the next row. Every row begins with Home, End or Ctrl+A, so the
        // caret left by the row before doesn't matter.
        Edit->SetText("hello world");
        // Keys go out one at a time because each has its own modifiers.
        for (auto [key, mods] : c.Keys)
            Keys({key}, mods);
        EXPECT_EQ(Edit->Text(), c.Text) << c.Name;
        EXPECT_EQ(Sel(), c.Sel) << c.Name;
    }
}

TEST_F(EditTest, TypingReplacesTheSelection) {
    Edit->SetText("hello world");
    Keys({VK_END});
    // Selects the last two characters, 9 to 11; the typed "X" takes their place and the caret ends
    // at 10.
    Keys({VK_LEFT, VK_LEFT}, kmShift);
    Type("X");
    EXPECT_EQ(Edit->Text(), "hello worX");
    EXPECT_EQ(Sel(), "10+0");
}

TEST_F(EditTest, TextRulesLimitWhatTheUserTypes) {
    Edit->SetMaxLength(3);
    Type("abcd");
    EXPECT_EQ(Edit->Text(), "abc");
    // MaxLength holds back typing only; text set from code may be longer.
    Edit->SetText("code may exceed it");
    EXPECT_EQ(Edit->Text(), "code may exceed it");
    Edit->SetText("");
    // Zero lifts the limit, so the next rules are tested on their own.
    Edit->SetMaxLength(0);
    Edit->SetNumbersOnly(true);
    Type("1a2");
    EXPECT_EQ(Edit->Text(), "12");
    Edit->SetNumbersOnly(false);
    Edit->SetCharCase(ecUpperCase);
    EXPECT_EQ(Edit->Text(), "12");
    Type("x");
    EXPECT_EQ(Edit->Text(), "12X");
    // Unlike MaxLength, CharCase applies to text set from code too.
    Edit->SetText("mixed");
    EXPECT_EQ(Edit->Text(), "MIXED");
    Edit->SetReadOnly(true);
    Keys({VK_END});
    Type("y");
    Keys({VK_BACK});
    EXPECT_EQ(Edit->Text(), "MIXED");
    EXPECT_EQ(Edit->CaretPos(), 5); // navigation still works
}

TEST_F(EditTest, PositionsCountCodePoints) {
    Edit->SetText("\xC3\xA9t\xC3\xA9"); // "été"
    // The text is five bytes but three code points, so End gives 3 and selecting one character to
    // the left gives 2+1. Backspace must then remove both bytes of the last letter.
    Keys({VK_END});
    Keys({VK_LEFT}, kmShift);
    EXPECT_EQ(Sel(), "2+1");
    EXPECT_EQ(Edit->SelText(), "\xC3\xA9");
    Keys({VK_BACK});
    EXPECT_EQ(Edit->Text(), "\xC3\xA9t");
}

TEST_F(EditTest, MousePlacesTheCaretDragsAndDoubleClicksSelect) {
    Edit->SetText("alpha beta");
    int x = Edit->PositionAt(0); // nearest boundary to the left edge
    EXPECT_EQ(x, 0);
    // Pixel positions from the edit's own measure: click between "alp" and "ha".
    int betweenP = 1;
    // Walks right one pixel at a time until the nearest boundary is 3, the one after "alp". This
    // keeps the test independent of the font's widths.
    while (Edit->PositionAt(betweenP) < 3)
        ++betweenP;
    ClickOn(Edit, betweenP, 8);
    EXPECT_EQ(Sel(), "3+0");
    Advance(1000); // the next press is not a double click
    MoveOver(Edit, betweenP, 8);
    Press();
    // x = 148 is beyond the end of the text, so the drag selects from 3 to 10.
    MoveOver(Edit, 148, 8);
    Release();
    EXPECT_EQ(Sel(), "3+7");
    EXPECT_EQ(Edit->SelText(), "ha beta");
    // Shift+click extends from the anchor.
    Advance(1000);
    // A plain click at the left edge puts the anchor at 0; the Shift+click then selects up to 3.
    ClickOn(Edit, 1, 8);
    Advance(1000);
    Driver().SetModifiers(kmShift);
    ClickOn(Edit, betweenP, 8);
    Driver().SetModifiers(0);
    EXPECT_EQ(Sel(), "0+3");
    // A double click selects the word under the pointer.
    Advance(1000);
    ClickOn(Edit, 140, 8);
    // No time passes after the first click, so this one makes it a double click.
    Click();
    EXPECT_EQ(Edit->SelText(), "beta");
}

TEST_F(EditTest, TabSelectsAllAClickDoesNot) {
    Edit->SetText("some text");
    auto* other = Make<TButton>(Bounds(10, 50, 75, 25));
    other->SetFocus();
    Pump();
    // The edit was created before the button, so Shift+Tab leads back to it.
    Driver().SetModifiers(kmShift);
    KeyPress(VK_TAB);
    Driver().SetModifiers(0);
    ASSERT_TRUE(Edit->Focused());
    EXPECT_EQ(Sel(), "0+9");
    other->SetFocus();
    Pump();
    // The edit was left with everything selected; the click has to replace that with a bare caret.
    ClickOn(Edit, 1, 8);
    EXPECT_EQ(Sel(), "0+0");
}

TEST_F(EditTest, UndoRestoresTheTextBeforeTheLastChange) {
    Edit->SetText("keep");
    // Text set from code leaves nothing to undo.
    EXPECT_FALSE(Edit->CanUndo());
    Keys({VK_END});
    Type("!");
    EXPECT_TRUE(Edit->CanUndo());
    Keys({'Z'}, kmCtrl);
    EXPECT_EQ(Edit->Text(), "keep");
    // Undo can itself be undone: the second Ctrl+Z brings back "keep!".
    Keys({'Z'}, kmCtrl);
    EXPECT_EQ(Edit->Text(), "keep!");
}

TEST_F(EditTest, CharactersGoToTheEditNotToMnemonics) {
    auto* b = Make<TButton>(Bounds(10, 50, 75, 25));
    // The caption makes plain "a" this button's mnemonic, which would click it if the edit didn't
    // take the character first.
    b->SetCaption("&a");
    int clicks = 0;
    b->SetOnClick([&](TObject*) { ++clicks; });
    Edit->SetFocus();
    Type("a");
    EXPECT_EQ(Edit->Text(), "a");
    EXPECT_EQ(clicks, 0);
}

TEST_F(EditTest, CaretBlinksAndTypingShowsIt) {
    Edit->SetText("abc");
    Keys({VK_END});
    EXPECT_TRUE(Edit->CaretShown());
    Advance(530);
    EXPECT_FALSE(Edit->CaretShown());
    Advance(530);
    EXPECT_TRUE(Edit->CaretShown());
    // Brings the caret into its hidden phase, so that only the typing can account for it being
    // shown again.
    Advance(530);
    Type("d");
    EXPECT_TRUE(Edit->CaretShown());
    auto* other = Make<TButton>(Bounds(10, 50, 75, 25));
    other->SetFocus();
    Pump();
    EXPECT_FALSE(Edit->CaretShown());
}

TEST_F(EditTest, SelectionPaintsInTheHighlightColoursWhileFocused) {
    Edit->SetText("WWWW");
    auto highlighted = [&] {
        Pump();
        for (int x = 0; x < 40; ++x)
            if (Pixel(Edit, x, 8) == static_cast<std::int64_t>(ColorToRGB(clHighlight))) return true;
        return false;
    };
    EXPECT_FALSE(highlighted());
    Edit->SelectAll();
    EXPECT_TRUE(highlighted());
    auto* other = Make<TButton>(Bounds(10, 50, 75, 25));
    other->SetFocus();
    // The selection still exists without the focus but isn't painted; turning HideSelection off
    // makes it visible again.
    EXPECT_FALSE(highlighted());
    Edit->SetHideSelection(false);
    EXPECT_TRUE(highlighted());
}

TEST_F(EditTest, LongTextScrollsToKeepTheCaretInView) {
    Edit->SetWidth(60);
    Edit->SetText("a fairly long line of text that does not fit");
    Keys({VK_END});
    // The text has 44 characters. Finding position 44 just inside the right edge shows that the
    // view has scrolled to the end.
    EXPECT_EQ(Edit->PositionAt(Edit->ClientWidth() - 2), 44);
    Keys({VK_HOME});
    EXPECT_EQ(Edit->PositionAt(1), 0);
}

} // namespace
} // namespace vcl::test
