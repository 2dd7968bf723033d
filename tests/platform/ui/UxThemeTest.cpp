// SPDX-License-Identifier: MIT
// The visual-theme interface and its built-in theme: availability, handles, the parts the
// library draws (each state visibly its own), fonts, colours and metrics.
#include "platform/ui/themes/UxTheme.h"
#include "ThemesTestSupport.h"
#include "platform/graphics/DrawText.h"
#include "platform/graphics/GdiObjects.h"
#include "support/UiTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace vcl::test {
namespace {

// Checks the theme functions from the outside: handles, fonts, colours and metrics by what the
// calls return, drawing by the pixels left in a TPaintBox. The usual path is to open a class list,
// draw a part into a fresh box and compare the result with Magenta, an exact colour or another
// picture. Availability and application properties outlive a test, so this fixture sets both
// before and after each one and closes the handles that Open collected. A table-driven suite
// builds on it, and a separate window fixture covers broadcasts and parent backgrounds.
class UxThemeTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetVisualThemesAvailable(true);
        SetThemeAppProperties(STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS);
    }
    void TearDown() override {
        for (HTHEME t : FOpened)
            CloseThemeData(t);
        SetVisualThemesAvailable(true);
        SetThemeAppProperties(STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS);
    }
    // Null is returned but not recorded, so TearDown closes real handles only. A test that closes
    // a handle itself, or expects null, calls OpenThemeData directly; a recorded handle would be
    // closed a second time in TearDown.
    HTHEME Open(const char* classes) {
        HTHEME t = OpenThemeData(nullptr, classes);
        if (t) FOpened.push_back(t);
        return t;
    }

    std::vector<HTHEME> FOpened;
};

TEST_F(UxThemeTest, SwitchingThemesOffMakesThemDisappear) {
    EXPECT_TRUE(IsThemeActive());
    EXPECT_TRUE(IsAppThemed());
    EXPECT_NE(Open("EXPLORERBAR"), nullptr);

    SetVisualThemesAvailable(false);
    EXPECT_FALSE(VisualThemesAvailable());
    EXPECT_FALSE(IsThemeActive());
    EXPECT_FALSE(IsAppThemed());
    EXPECT_EQ(OpenThemeData(nullptr, "EXPLORERBAR"), nullptr);

    // The handle from before the switch is still in FOpened and is closed in TearDown together
    // with the one opened here.
    SetVisualThemesAvailable(true);
    EXPECT_NE(Open("EXPLORERBAR"), nullptr);
}

TEST_F(UxThemeTest, ApplicationPropertiesDecideWhetherControlsAreThemed) {
    EXPECT_EQ(GetThemeAppProperties(), STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS);
    // With no bits set the application opts out while the theme itself stays active, which
    // separates IsAppThemed from IsThemeActive.
    SetThemeAppProperties(0);
    EXPECT_TRUE(IsThemeActive()); // the user's theme is still there
    EXPECT_FALSE(IsAppThemed());
    EXPECT_EQ(OpenThemeData(nullptr, "BUTTON"), nullptr);
    // Frames alone keep the application themed, but its controls get no theme.
    SetThemeAppProperties(STAP_ALLOW_NONCLIENT);
    EXPECT_TRUE(IsAppThemed());
    EXPECT_EQ(OpenThemeData(nullptr, "BUTTON"), nullptr);
    // Bits outside the valid set are dropped: 0xFF goes in and STAP_VALIDBITS comes back.
    SetThemeAppProperties(0xFF);
    EXPECT_EQ(GetThemeAppProperties(), STAP_VALIDBITS);
}

TEST_F(UxThemeTest, ClassListOpensTheFirstKnownClass) {
    // The list is separated by semicolons. The blank before the second name and its lower case
    // show that neither gets in the way of a match.
    HTHEME t = Open("NoSuchClass; button");
    ASSERT_NE(t, nullptr);
    // A push button part answers: the list fell through to BUTTON.
    EXPECT_TRUE(IsThemePartDefined(t, BP_PUSHBUTTON, PBS_NORMAL));
    EXPECT_FALSE(IsThemePartDefined(t, 99, 1));
    // A list without a known class, an empty list and a null list each give null instead of a
    // default theme.
    EXPECT_EQ(OpenThemeData(nullptr, "NoSuchClass"), nullptr);
    EXPECT_EQ(OpenThemeData(nullptr, ""), nullptr);
    EXPECT_EQ(OpenThemeData(nullptr, nullptr), nullptr);
}

TEST_F(UxThemeTest, ClosedOrForeignHandlesAreRefused) {
    // Opened without the fixture's Open because this test closes the handle itself.
    HTHEME t = OpenThemeData(nullptr, "BUTTON");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(CloseThemeData(t), S_OK);
    // The second close has to recognise the stale handle and report it, and the drawing and colour
    // calls below must do the same.
    EXPECT_EQ(CloseThemeData(t), E_HANDLE);
    TPaintBox box(10, 10);
    TRect r = box.Bounds();
    EXPECT_EQ(DrawThemeBackground(t, box.DC(), BP_PUSHBUTTON, PBS_NORMAL, &r, nullptr), E_HANDLE);
    COLORREF c;
    EXPECT_EQ(GetThemeColor(t, BP_PUSHBUTTON, PBS_NORMAL, TMT_TEXTCOLOR, &c), E_HANDLE);
    // The refusal comes before any painting, so the box is still all Magenta.
    EXPECT_EQ(box.Changed(), 0);
}

// What the explorer bar asks of the theme: header font bold, item font plain, both Tahoma
// 8 pt, and the text colours of the group head and the group background.
TEST_F(UxThemeTest, ExplorerBarFontsAndTextColours) {
    HTHEME t = Open("EXPLORERBAR");
    ASSERT_NE(t, nullptr);
    LOGFONT header, item;
    // The fonts are asked for with state 0, while the text colours below are asked for state by
    // state.
    ASSERT_EQ(GetThemeFont(t, nullptr, EBP_NORMALGROUPHEAD, 0, TMT_FONT, &header), S_OK);
    ASSERT_EQ(GetThemeFont(t, nullptr, EBP_NORMALGROUPBACKGROUND, 0, TMT_FONT, &item), S_OK);
    EXPECT_EQ(header.lfFaceName, "Tahoma");
    // 8 pt at 96 dpi is 8 * 96 / 72 = 10.67, rounded to 11 pixels. The minus sign means character
    // height rather than cell height.
    EXPECT_EQ(header.lfHeight, -11);
    EXPECT_EQ(header.lfWeight, FW_BOLD);
    EXPECT_EQ(item.lfFaceName, "Tahoma");
    EXPECT_EQ(item.lfHeight, -11);
    EXPECT_EQ(item.lfWeight, FW_NORMAL);

    COLORREF headText = 0, itemText = 0, hotItem = 0;
    ASSERT_EQ(GetThemeColor(t, EBP_NORMALGROUPHEAD, 1, TMT_TEXTCOLOR, &headText), S_OK);
    ASSERT_EQ(GetThemeColor(t, EBP_NORMALGROUPBACKGROUND, 1, TMT_TEXTCOLOR, &itemText), S_OK);
    ASSERT_EQ(GetThemeColor(t, EBP_NORMALGROUPBACKGROUND, 2, TMT_TEXTCOLOR, &hotItem), S_OK);
    EXPECT_EQ(headText, RGB(33, 93, 198));
    EXPECT_EQ(itemText, RGB(33, 93, 198));
    // State 2 must change the text colour, otherwise an item would give no sign of being hot.
    EXPECT_NE(hotItem, itemText);

    COLORREF border;
    EXPECT_EQ(GetThemeColor(t, EBP_NORMALGROUPBACKGROUND, 0, TMT_BORDERCOLOR, &border), S_OK);
    EXPECT_EQ(border, RGB(255, 255, 255));
    // The header has no border colour; an unknown property has no value either.
    EXPECT_EQ(GetThemeColor(t, EBP_NORMALGROUPHEAD, 1, TMT_BORDERCOLOR, &border), E_PROP_ID_UNSUPPORTED);
    EXPECT_EQ(GetThemeColor(t, EBP_NORMALGROUPHEAD, 1, 1234, &border), E_PROP_ID_UNSUPPORTED);
}

TEST_F(UxThemeTest, SystemFontsAndColours) {
    // System fonts are asked for by property and not by part, so a handle of one class serves for
    // all of these calls.
    HTHEME t = Open("WINDOW");
    ASSERT_NE(t, nullptr);
    LOGFONT f;
    ASSERT_EQ(GetThemeSysFont(t, TMT_CAPTIONFONT, &f), S_OK);
    EXPECT_EQ(f.lfWeight, FW_BOLD);
    ASSERT_EQ(GetThemeSysFont(t, TMT_MENUFONT, &f), S_OK);
    EXPECT_EQ(f.lfWeight, FW_NORMAL);
    // An unknown font number is an invalid argument here, whereas an unknown colour property of a
    // part gives E_PROP_ID_UNSUPPORTED.
    EXPECT_EQ(GetThemeSysFont(t, 42, &f), E_INVALIDARG);
    EXPECT_EQ(GetThemeSysColor(t, COLOR_BTNFACE), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(GetThemeSysSize(t, SM_CXVSCROLL), 17);
}

// One requested part: a class, a part and the states that must each look different.
struct TStateCase {
    const char* Name;
    const char* Class;
    int Part;
    std::vector<int> States;
    // Size of the paint box and of the rectangle the part is drawn into, so the part is asked to
    // fill the box exactly.
    TSize Size;
};

// GoogleTest finds this function by argument-dependent lookup and then prints the case's name
// instead of its raw bytes.
void PrintTo(const TStateCase& c, std::ostream* os) {
    *os << c.Name;
}

// Takes Open and the reset of the global theme settings from UxThemeTest and adds one TStateCase
// per test.
class UxThemeStates : public UxThemeTest, public ::testing::WithParamInterface<TStateCase> {};

// Draws the states of one part separately, keeps the pictures and compares them pair by pair. The
// test says that states differ, not what they look like, so a theme colour can change without
// breaking it.
TEST_P(UxThemeStates, EveryStateDrawsItsOwnPicture) {
    const TStateCase& c = GetParam();
    HTHEME t = Open(c.Class);
    ASSERT_NE(t, nullptr);
    std::vector<std::vector<std::uint32_t>> pictures;
    for (int state : c.States) {
        // A new box for each state means that all pictures start from the same Magenta ground.
        // Drawn over one another, two states could differ merely by what the earlier one left
        // behind.
        TPaintBox box(c.Size.cx, c.Size.cy);
        TRect r = box.Bounds();
        ASSERT_EQ(DrawThemeBackground(t, box.DC(), c.Part, state, &r, nullptr), S_OK) << "state " << state;
        pictures.push_back(box.Picture());
        // A single state has no partner to be compared with, so the test asks at least that
        // something was drawn. With several states, one that draws nothing passes as long as the
        // others do draw.
        if (c.States.size() == 1) {
            EXPECT_GT(box.Changed(), 0) << "state " << state << " drew nothing";
        }
    }
    // Starting j at i + 1 takes each pair once: the five push button states give 10 comparisons,
    // the sixteen scroll arrow states 120.
    for (std::size_t i = 0; i < pictures.size(); ++i)
        for (std::size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_NE(pictures[i], pictures[j])
                << "states " << c.States[i] << " and " << c.States[j] << " look alike";
}

// Each row becomes one test named after its first field. GoogleTest wants these names unique and
// made of letters, digits and underscores. List a state only if its background differs from that
// of every other state in the row, because a single equal pair fails the test.
INSTANTIATE_TEST_SUITE_P(
    RequestedParts, UxThemeStates,
    ::testing::Values(
        TStateCase{"BarBackground", "EXPLORERBAR", 0, {0}, {40, 30}},
        TStateCase{"Header", "EXPLORERBAR", EBP_HEADERBACKGROUND, {1, 2, 3}, {60, 25}},
        TStateCase{"GroupBackground", "EXPLORERBAR", EBP_NORMALGROUPBACKGROUND, {0}, {40, 30}},
        TStateCase{"CollapseAndExpand", "EXPLORERBAR", EBP_NORMALGROUPCOLLAPSE, {1, 2, 3}, {18, 18}},
        TStateCase{"Expand", "EXPLORERBAR", EBP_NORMALGROUPEXPAND, {1, 2, 3}, {18, 18}},
        TStateCase{"PushButton", "BUTTON", BP_PUSHBUTTON, {1, 2, 3, 4, 5}, {40, 20}},
        TStateCase{"CheckBox", "BUTTON", BP_CHECKBOX, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {13, 13}},
        TStateCase{"RadioButton", "BUTTON", BP_RADIOBUTTON, {1, 2, 3, 4, 5, 6, 7, 8}, {13, 13}},
        TStateCase{"ScrollArrows",
                   "SCROLLBAR",
                   SBP_ARROWBTN,
                   {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
                   {17, 17}},
        TStateCase{"ThumbVert", "SCROLLBAR", SBP_THUMBBTNVERT, {1, 2, 3, 4}, {17, 40}},
        TStateCase{"TrackVert", "SCROLLBAR", SBP_LOWERTRACKVERT, {1, 2, 3, 4}, {17, 20}},
        TStateCase{"GripperVert", "SCROLLBAR", SBP_GRIPPERVERT, {1, 2, 3, 4}, {17, 20}},
        TStateCase{"SizeBox", "SCROLLBAR", SBP_SIZEBOX, {1}, {17, 17}},
        TStateCase{"EditBorder", "EDIT", EP_EDITBORDER_NOSCROLL, {1, 2, 3, 4}, {30, 20}},
        TStateCase{"EditText", "EDIT", EP_EDITTEXT, {1, 2, 3, 4, 5}, {30, 20}},
        TStateCase{"ComboBorder", "COMBOBOX", CP_BORDER, {1, 2, 3, 4}, {30, 20}},
        TStateCase{"ComboButton", "COMBOBOX", CP_DROPDOWNBUTTON, {1, 2, 3, 4}, {17, 20}},
        TStateCase{"TreeGlyph", "TREEVIEW", TVP_GLYPH, {GLPS_CLOSED, GLPS_OPENED}, {9, 9}},
        TStateCase{"ListBoxBorder", "LISTBOX", LBCP_BORDER_NOSCROLL, {1, 2, 3, 4}, {30, 20}},
        TStateCase{"ListViewItem", "LISTVIEW", LVP_LISTITEM, {1, 2, 3, 5, 6}, {30, 16}},
        TStateCase{"HeaderItem", "HEADER", HP_HEADERITEM, {1, 2, 3}, {40, 20}},
        TStateCase{"StatusBar", "STATUS", 0, {0}, {40, 20}},
        TStateCase{"StatusGripper", "STATUS", SP_GRIPPER, {0}, {16, 16}},
        TStateCase{"ToolTip", "TOOLTIP", TTP_STANDARD, {1}, {40, 20}},
        TStateCase{"Tab", "TAB", TABP_TABITEM, {1, 2, 3, 4, 5}, {40, 20}},
        TStateCase{"TabPane", "TAB", TABP_PANE, {0}, {40, 20}},
        TStateCase{"ProgressBar", "PROGRESS", PP_BAR, {0}, {40, 12}},
        TStateCase{"ProgressChunk", "PROGRESS", PP_CHUNK, {0}, {8, 12}},
        TStateCase{
            "MenuItemHighlight", "MENU", MENU_POPUPITEM, {MPI_NORMAL, MPI_HOT, MPI_DISABLEDHOT}, {40, 18}},
        TStateCase{"WindowButtons", "WINDOW", WP_CLOSEBUTTON, {1, 2, 3, 4}, {21, 21}},
        TStateCase{"SpinUp", "SPIN", SPNP_UP, {1, 2, 3, 4}, {16, 10}},
        TStateCase{"TrackBarThumb", "TRACKBAR", TKP_THUMB, {1, 2, 3, 4, 5}, {11, 21}},
        // A disabled tool button differs from a normal one in its text only.
        TStateCase{"ToolBarButton", "TOOLBAR", TP_BUTTON, {1, 2, 3, 5}, {24, 22}}),
    [](const ::testing::TestParamInfo<TStateCase>& info) { return std::string(info.param.Name); });

// Exact pixels of the header: the top corners are rounded away, the gradient runs from
// white at the left to light blue at the right.
TEST_F(UxThemeTest, HeaderIsTopRoundedWithAHorizontalGradient) {
    HTHEME t = Open("EXPLORERBAR");
    TPaintBox box(50, 20);
    TRect r = box.Bounds();
    ASSERT_EQ(DrawThemeBackground(t, box.DC(), EBP_HEADERBACKGROUND, EBHC_NORMAL, &r, nullptr), S_OK);
    // A corner that was not painted keeps the fill colour of the box, which is how the rounding is
    // seen.
    EXPECT_EQ(box.Pixel(0, 0), Magenta);
    EXPECT_EQ(box.Pixel(49, 0), Magenta);
    // The gradient's end colours are read in the bottom row, since the same columns are cut away
    // at the top.
    EXPECT_EQ(box.Pixel(0, 19), RGB(255, 255, 255));
    EXPECT_EQ(box.Pixel(49, 19), RGB(198, 211, 247));
    // Column 25 lies in the middle, clear of both rounded corners, so its top pixel is painted
    // too.
    EXPECT_EQ(box.Pixel(25, 0), box.Pixel(25, 19)); // one colour per column
    // The unpainted corners make the header partially transparent; the group background reports
    // that it is not.
    EXPECT_TRUE(IsThemeBackgroundPartiallyTransparent(t, EBP_HEADERBACKGROUND, EBHC_NORMAL));
    EXPECT_FALSE(IsThemeBackgroundPartiallyTransparent(t, EBP_NORMALGROUPBACKGROUND, 0));
}

// Each column of the header is one colour from where the rounding lets it start down to the
// bottom; moving the rectangle or the DC's origin moves the picture and nothing else.
TEST_F(UxThemeTest, HeaderColumnsAreWholeAndFollowTheOrigin) {
    HTHEME t = Open("EXPLORERBAR");
    // An odd width gives a middle column, x = 30, that is its own mirror image, so the loop up to
    // w / 2 covers the left half and the centre.
    const int w = 61, h = 22;
    TPaintBox reference(w, h);
    TRect r = reference.Bounds();
    ASSERT_EQ(DrawThemeBackground(t, reference.DC(), EBP_HEADERBACKGROUND, EBHC_HOT, &r, nullptr), S_OK);
    // Starting at the full height lets the first column pass whatever its top is.
    int lastTop = h;
    for (int x = 0; x <= w / 2; ++x) {
        int top = 0;
        // Walks down over untouched pixels to the first painted one. The bound is tested first, so
        // an empty column stops at h and fails the assertion below.
        while (top < h && reference.Pixel(x, top) == Magenta)
            ++top;
        ASSERT_LT(top, h) << "column " << x;
        // From the edge towards the middle the outline may rise or stay level but not drop again.
        EXPECT_LE(top, lastTop) << "column " << x;
        lastTop = top;
        for (int y = top; y < h; ++y) {
            ASSERT_EQ(reference.Pixel(x, y), reference.Pixel(x, h - 1)) << x << "," << y;
            // The mirrored column must be painted wherever this one is. Its colour is not
            // compared, because the gradient differs from left to right.
            ASSERT_NE(reference.Pixel(w - 1 - x, y), Magenta) << w - 1 - x << "," << y;
        }
    }
    EXPECT_EQ(reference.Pixel(0, 0), Magenta); // the corner is rounded away
    struct TCase {
        TPoint At, Origin;
    };
    // The cases move the rectangle alone, the origin alone, and both together. In the last, x
    // starts at device column 9 - 4 = 5 and y at row 4 + 6 = 10.
    for (const TCase& c : {TCase{{7, 3}, {0, 0}}, TCase{{0, 0}, {5, 2}}, TCase{{9, 4}, {-4, 6}}}) {
        // The 20 spare pixels each way keep the moved header inside the bitmap: the furthest right
        // edge is 7 + 61 = 68 of 81.
        TPaintBox moved(w + 20, h + 20);
        SetViewportOrgEx(moved.DC(), c.Origin.X, c.Origin.Y, nullptr);
        TRect at{c.At.X, c.At.Y, c.At.X + w, c.At.Y + h};
        ASSERT_EQ(DrawThemeBackground(t, moved.DC(), EBP_HEADERBACKGROUND, EBHC_HOT, &at, nullptr), S_OK);
        // Pixels are read through the same origin.
        int differing = 0;
        // Untouched corner pixels are compared as well, since both boxes start in Magenta; a
        // corner filled by mistake counts as a difference.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (moved.Pixel(c.At.X + x, c.At.Y + y) != reference.Pixel(x, y)) ++differing;
        EXPECT_EQ(differing, 0) << "at " << c.At.X << "," << c.At.Y << " origin " << c.Origin.X << ","
                                << c.Origin.Y;
    }
}

TEST_F(UxThemeTest, CheckBoxIsAThirteenPixelBoxWithItsMark) {
    HTHEME t = Open("BUTTON");
    TPaintBox unchecked(13, 13), checked(13, 13), wide(21, 13);
    TRect r = unchecked.Bounds();
    DrawThemeBackground(t, unchecked.DC(), BP_CHECKBOX, CBS_UNCHECKEDNORMAL, &r, nullptr);
    DrawThemeBackground(t, checked.DC(), BP_CHECKBOX, CBS_CHECKEDNORMAL, &r, nullptr);
    TRect w = wide.Bounds();
    DrawThemeBackground(t, wide.DC(), BP_CHECKBOX, CBS_CHECKEDNORMAL, &w, nullptr);
    const COLORREF border = RGB(28, 81, 128), mark = RGB(33, 161, 33);
    EXPECT_EQ(unchecked.Pixel(0, 0), border);
    EXPECT_EQ(unchecked.Pixel(12, 12), border);
    EXPECT_FALSE(unchecked.Contains(mark));
    EXPECT_TRUE(checked.Contains(mark));
    // In a wider rectangle the box keeps its size, centred.
    EXPECT_EQ(wide.Pixel(3, 6), Magenta);
    // The spare width is split evenly: (21 - 13) / 2 = 4, so the box covers columns 4 to 16 and
    // leaves 3 and 17 untouched.
    EXPECT_EQ(wide.Pixel(4, 6), border);
    EXPECT_EQ(wide.Pixel(16, 6), border);
    EXPECT_EQ(wide.Pixel(17, 6), Magenta);
    TSize size;
    // No rectangle is given, so the answer is the part's own size and not one fitted to a space.
    ASSERT_EQ(GetThemePartSize(t, nullptr, BP_CHECKBOX, CBS_UNCHECKEDNORMAL, nullptr, TS_TRUE, &size), S_OK);
    EXPECT_EQ(size, (TSize{13, 13}));
}

TEST_F(UxThemeTest, ClipRectangleLimitsTheDrawing) {
    HTHEME t = Open("EXPLORERBAR");
    TPaintBox box(20, 20);
    TRect r = box.Bounds();
    TRect clip{5, 5, 10, 10};
    ASSERT_EQ(DrawThemeBackground(t, box.DC(), 0, 0, &r, &clip), S_OK);
    // The right and bottom edges are exclusive: 5 to 10 is 5 pixels each way, 25 in all. Pixel (5,
    // 5) is therefore inside and (10, 10) outside.
    EXPECT_EQ(box.Changed(), 25);
    EXPECT_NE(box.Pixel(5, 5), Magenta);
    EXPECT_EQ(box.Pixel(10, 10), Magenta);
    EXPECT_EQ(box.Pixel(4, 5), Magenta);
}

TEST_F(UxThemeTest, ContentRectLeavesBorderAndPadding) {
    HTHEME t = Open("BUTTON");
    TRect bounds{0, 0, 80, 24}, content;
    ASSERT_EQ(GetThemeBackgroundContentRect(t, nullptr, BP_PUSHBUTTON, PBS_NORMAL, &bounds, &content), S_OK);
    // Three pixels go on each side: 80 - 3 = 77 and 24 - 3 = 21.
    EXPECT_EQ(content, (TRect{3, 3, 77, 21}));
    EXPECT_EQ(GetThemeBackgroundContentRect(t, nullptr, 99, 1, &bounds, &content), E_INVALIDARG);
}

TEST_F(UxThemeTest, ThemeTextUsesThePartsTextColour) {
    HTHEME t = Open("EXPLORERBAR");
    // The white ground keeps black out of the picture, so a black pixel could come only from text
    // drawn in the wrong colour.
    TPaintBox box(60, 30, RGB(255, 255, 255));
    // Large bold strokes are wide enough to hold pixels in the full text colour. Contains compares
    // exactly, so thin strokes that are blended at their edges might not match.
    HFONT font = CreateFont(-24, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "DejaVu Sans");
    HGDIOBJ old = SelectObject(box.DC(), font);
    // Black stands for the caller's colour: it must not show up in the text and must be set again
    // afterwards.
    SetTextColor(box.DC(), RGB(0, 0, 0));
    TRect r = box.Bounds();
    ASSERT_EQ(DrawThemeText(t, box.DC(), EBP_NORMALGROUPHEAD, 1, "MW", -1, DT_SINGLELINE, 0, &r), S_OK);
    EXPECT_TRUE(box.Contains(RGB(33, 93, 198)));
    EXPECT_FALSE(box.Contains(RGB(0, 0, 0)));
    EXPECT_EQ(GetTextColor(box.DC()), RGB(0, 0, 0)); // the DC's colour is given back
    // The font has to leave the DC before it is deleted.
    SelectObject(box.DC(), old);
    DeleteObject(font);
}

// For theme tests that need real windows, which TUiTest provides. It restores availability but
// does not touch the application properties.
class UxThemeWindowTest : public TUiTest {
protected:
    void TearDown() override {
        // Done before the base class tears down, because the broadcast test leaves themes switched
        // off.
        SetVisualThemesAvailable(true);
        TUiTest::TearDown();
    }
};

TEST_F(UxThemeWindowTest, SwitchingAvailabilityBroadcastsThemeChanged) {
    std::vector<HWND> told;
    WNDCLASS wc;
    wc.lpszClassName = "ThemeListener";
    // The procedure holds a reference to told, so the windows must be gone before that vector is;
    // DestroyWindow at the end of the test sees to it.
    wc.lpfnWndProc = [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_THEMECHANGED) told.push_back(h);
        return DefWindowProc(h, m, w, l);
    };
    RegisterClass(wc);
    HWND top = CreateWindowEx(0, "ThemeListener", "", WS_POPUP, 0, 0, 50, 50, nullptr);
    HWND child = CreateWindowEx(0, "ThemeListener", "", WS_CHILD, 0, 0, 10, 10, top);
    SetVisualThemesAvailable(true); // unchanged: nobody is told
    EXPECT_TRUE(told.empty());
    SetVisualThemesAvailable(false);
    // The message reaches child windows as well, the parent before its child, and each of them
    // once.
    EXPECT_EQ(told, (std::vector<HWND>{top, child}));
    DestroyWindow(top);
}

TEST_F(UxThemeWindowTest, ParentBackgroundIsPaintedUnderTheChild) {
    WNDCLASS wc;
    wc.lpszClassName = "StripedParent";
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_ERASEBKGND) {
            // Left half red, right half blue, in the parent's client coordinates.
            HDC dc = reinterpret_cast<HDC>(w);
            HBRUSH red = CreateSolidBrush(RGB(255, 0, 0)), blue = CreateSolidBrush(RGB(0, 0, 255));
            TRect left{0, 0, 50, 100}, right{50, 0, 100, 100};
            FillRect(dc, &left, red);
            FillRect(dc, &right, blue);
            DeleteObject(red);
            DeleteObject(blue);
            // A nonzero result says that the background has been erased.
            return 1;
        }
        return DefWindowProc(h, m, w, l);
    };
    RegisterClass(wc);
    HWND parent = CreateWindowEx(0, "StripedParent", "", WS_POPUP, 0, 0, 100, 100, nullptr);
    // The child lies across the colour seam: its column 10 is parent column 40 + 10 = 50. It
    // shares the parent's class, so if the child were asked to erase itself the box would be red
    // throughout, and column 10 would give that away.
    HWND child = CreateWindowEx(0, "StripedParent", "", WS_CHILD, 40, 10, 20, 20, parent);
    TPaintBox box(20, 20);
    // Without a rectangle the whole child area is painted, using the parent's WM_ERASEBKGND with
    // the origin shifted to the child's position.
    ASSERT_EQ(DrawThemeParentBackground(child, box.DC(), nullptr), S_OK);
    EXPECT_EQ(box.Pixel(9, 5), RGB(255, 0, 0));                                // parent x = 49
    EXPECT_EQ(box.Pixel(10, 5), RGB(0, 0, 255));                               // parent x = 50
    EXPECT_EQ(DrawThemeParentBackground(parent, box.DC(), nullptr), E_HANDLE); // no parent
    DestroyWindow(parent);
}

} // namespace
} // namespace vcl::test
