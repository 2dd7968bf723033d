// SPDX-License-Identifier: MIT
// The focus cue of the bar: a dotted rectangle around the focused header's caption or item
// row, shown only while the bar has the focus and the form shows focus cues, on the plain,
// themed and custom-style paths.
#include "BarTestSupport.h"

#include "platform/ui/StdCtrls.h"
#include "support/Golden.h"

#include <memory>
#include <string>

namespace bartest {
namespace {

std::unique_ptr<TBitmap> Capture(TWinControl* control) {
    const int w = control->ClientWidth();
    const int h = control->ClientHeight();
    auto bitmap = std::make_unique<TBitmap>(w, h, pf32bit);
    HDC dc = GetDC(control->Handle());
    BitBlt(bitmap->Canvas()->Handle(), 0, 0, w, h, dc, 0, 0, SRCCOPY);
    ReleaseDC(control->Handle(), dc);
    return bitmap;
}

// Pixels that differ between two captures of the same size.
int Differences(TBitmap& a, TBitmap& b) {
    int count = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Canvas()->Pixels(x, y) != b.Canvas()->Pixels(x, y)) ++count;
    return count;
}

class FocusCueTest : public BarTest {
protected:
    void Build(bool themed) {
        Bar = MakeShownBar(170, 150);
        Bar->SetSmoothEffect(false);
        Bar->SetCtlXP(themed);
        Other = new TButton(Form());
        Other->SetParent(Form());
        Other->SetBounds(300, 10, 80, 25);
        Section = Bar->Sections()->Add();
        Section->SetCaption("File &Tasks");
        for (const char* caption : {"Make a new folder", "Share this folder"})
            Section->Items()->Add()->SetCaption(caption);
        Pump();
    }

    // Through the keyboard, which makes the form show its focus cues.
    void FocusHeader() {
        Bar->SetFocus();
        Bar->SetFocusedElement(Section);
        KeyPress(VK_UP);
    }
    void FocusFirstItem() {
        Bar->SetFocus();
        Bar->SetFocusedElement(Section);
        KeyPress(VK_DOWN);
    }

    TKivExplorerBar* Bar = nullptr;
    TButton* Other = nullptr;
    TKivExplorerBarSection* Section = nullptr;
};

TEST_F(FocusCueTest, GoldenFocusedHeaderAndItemPlainThemedAndDark) {
    struct TCase {
        const char* Name;
        bool Themed;
        bool Dark;
    };
    for (const TCase& c :
         {TCase{"plain", false, false}, TCase{"themed", true, false}, TCase{"dark", false, true}}) {
        SCOPED_TRACE(c.Name);
        if (c.Dark) ActivateCustomStyle();
        Build(c.Themed);
        ASSERT_EQ(Bar->IsBarThemed(), c.Themed);
        ASSERT_EQ(Bar->IsStyleActive(), c.Dark);
        FocusHeader();
        ASSERT_TRUE(Bar->FocusCueVisible());
        EXPECT_GOLDEN(*Capture(Bar), std::string("bar/focus-header-") + c.Name);
        FocusFirstItem();
        ASSERT_EQ(Bar->FocusedItem(), Section->Items()->GetItems(0));
        EXPECT_GOLDEN(*Capture(Bar), std::string("bar/focus-item-") + c.Name);
        TStyleManager::SetStyle(TStyleManager::SystemStyle());
    }
}

TEST_F(FocusCueTest, TheCueShowsOnlyWithTheFocusAndTheFormsFocusCues) {
    Build(false);
    Bar->SetFocusedElement(Section);
    Pump();
    auto none = Capture(Bar);

    // Focused by the program (or the mouse): the form shows no cues yet.
    Bar->SetFocus();
    Pump();
    EXPECT_FALSE(Form()->FocusCuesShown());
    EXPECT_EQ(Differences(*Capture(Bar), *none), 0);

    KeyPress(VK_UP);
    EXPECT_TRUE(Form()->FocusCuesShown());
    auto header = Capture(Bar);
    const int cue = Differences(*header, *none);
    EXPECT_GT(cue, 40) << "a dotted frame around the caption";

    // Moving on takes the cue from the header to the item; a second cue never shows.
    KeyPress(VK_DOWN);
    auto item = Capture(Bar);
    EXPECT_GT(Differences(*item, *none), 30);
    KeyPress(VK_UP);
    EXPECT_EQ(Differences(*Capture(Bar), *header), 0);

    // Losing the focus takes the cue away; coming back brings it again.
    Other->SetFocus();
    Pump();
    EXPECT_EQ(Differences(*Capture(Bar), *none), 0);
    Bar->SetFocus();
    Pump();
    EXPECT_EQ(Differences(*Capture(Bar), *header), 0);
}

} // namespace
} // namespace bartest
