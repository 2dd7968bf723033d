// SPDX-License-Identifier: MIT
// The demo window as it starts and as its buttons, check box and style list change it.
#include "DemoTestSupport.h"

#include "platform/graphics/Resources.h"
#include "platform/rtl/Writer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace demotest {
namespace {

using DemoWindowTest = DemoTest;

// Checks the loaded properties together with what start-up code changes, before any input reaches
// the window.
TEST_F(DemoWindowTest, StartsOnTheFirstStorageWithTheOriginalTheme) {
    EXPECT_EQ(Application->MainForm(), Window);
    EXPECT_EQ(Window->Caption(), "TKivExplorerBar DEMO");
    EXPECT_EQ(Window->ClientWidth(), 819);
    EXPECT_EQ(Window->ClientHeight(), 565);
    // FormCreate replaced the stored caption.
    EXPECT_EQ(Window->Button2->Caption(), "Switch to Second Storage");
    EXPECT_EQ(Window->Button2->Tag(), 0);
    EXPECT_EQ(Bar->SectionStorage(), Window->KivExplorerBarStorage1);
    EXPECT_EQ(Bar->ActiveSections(), Window->KivExplorerBarStorage1->Sections());
    EXPECT_EQ(Bar->ThemeController(), Window->KivExplorerBarControllerOrg);
    EXPECT_EQ(Bar->HeaderStyle(), bhsRect);
    // A TColor keeps red in its lowest byte, so this is red 0x6C, green 0x8E and blue 0xDE.
    EXPECT_EQ(Bar->Color(), TColor(0x00DE8E6C));
    EXPECT_FALSE(Bar->CtlXP());
    EXPECT_FALSE(Window->CheckBox1->Checked());
    // Whether the box is enabled depends on theme support, so it is compared with the
    // application's answer and not with a fixed value.
    EXPECT_EQ(Window->CheckBox1->Enabled(), KivApplication()->XPThemesSupported());
    EXPECT_FALSE(Window->ListBox->DoubleBuffered());
    // Bounds takes left, top, width and height. The three rectangles fit the client area: 258 +
    // 561 gives its width of 819, and 546 + 19 its height of 565.
    EXPECT_EQ(Bar->BoundsRect(), Bounds(0, 0, 250, 546));
    EXPECT_EQ(Window->Panel1->BoundsRect(), Bounds(258, 0, 561, 546));
    EXPECT_EQ(Window->statbar->BoundsRect(), Bounds(0, 546, 819, 19));
    EXPECT_EQ(Window->ImageList1->Count(), 4);
}

// Linking a control to a section also changes its parent: the form still has the field, but the
// control now sits in the section's panel.
TEST_F(DemoWindowTest, TheLinkedControlsMoveIntoTheirSectionsPanels) {
    TKivExplorerBarStorage* storage = Window->KivExplorerBarStorage1;
    ASSERT_EQ(storage->Sections()->Count(), 3);
    EXPECT_EQ(Section(storage, 0)->LinkedControl(), Window->TreeView);
    EXPECT_EQ(Section(storage, 1)->LinkedControl(), Window->ListBox);
    EXPECT_EQ(Window->TreeView->Parent(), Section(storage, 0)->Panel());
    EXPECT_EQ(Window->ListBox->Parent(), Section(storage, 1)->Panel());
    EXPECT_EQ(Window->ListBox->Items()->Count(), 12);
    EXPECT_EQ(Window->ListBox->Items()->Strings(11), "Line 12");
}

// The sections have taken the tree view and the list box into their panels, which the
// window does not own: written back, the window still holds them, and the text reads
// back into the same tree.
TEST_F(DemoWindowTest, WrittenBackAfterLoadingTheWindowReadsBackIntoTheSameTree) {
    const String text = ComponentToText(Window);
    // Describes a window as sorted lines, one per component with its name, class and parent, and
    // one per section with its linked control, such as "KivExplorerBarStorage1[0] TreeView in its
    // panel". Positions and captions are left out, so two equal results mean the same structure
    // and not the same look.
    auto tree = [](TForm1* form) {
        std::vector<String> lines;
        for (int i = 0; i < form->ComponentCount(); ++i) {
            TComponent* c = form->Components(i);
            TComponent* parent = c->GetParentComponent();
            lines.push_back(c->Name() + ": " + c->ClassName() + " in " +
                            (parent ? parent->ClassName() + " " + parent->Name() : "-"));
        }
        for (TKivExplorerBarStorage* storage : {form->KivExplorerBarStorage1, form->KivExplorerBarStorage2})
            for (int i = 0; i < storage->Sections()->Count(); ++i) {
                TKivExplorerBarSection* section = storage->Sections()->GetItems(i);
                TControl* linked = section->LinkedControl();
                // The suffix appears when the control's parent is the section's panel, so a link
                // that was read back without moving the control shows up as a difference.
                lines.push_back(storage->Name() + "[" + IntToStr(i) + "] " + (linked ? linked->Name() : "-") +
                                (linked && linked->Parent() == section->Panel() ? " in its panel" : ""));
            }
        // The order of ownership follows the text, not the tree.
        std::sort(lines.begin(), lines.end());
        return lines;
    };
    const auto stored = FindResourceData("TForm1", RT_RCDATA);
    ASSERT_TRUE(stored);
    // Copied before the resource is unregistered, so that the original can be put back at the end.
    const TBytes original(stored->begin(), stored->end());
    UnregisterResource("TForm1", RT_RCDATA);
    // The new text takes the name under which the form looks up its description, so the next
    // TForm1 is built from it.
    RegisterResource("TForm1", RT_RCDATA, TBytes(text.begin(), text.end()));
    String error;
    // An exception is caught and kept as text so that the original resource is restored in any
    // such case; otherwise later tests in this process would load the altered window.
    try {
        // The form has no owner, so the pointer frees it at the end of this block, before the
        // resource is swapped back.
        TOwnedPtr<TForm1> again(new TForm1(nullptr));
        // Shown and pumped as the first window was, so both trees are taken in the same state.
        again->Show();
        Pump();
        EXPECT_EQ(tree(again.get()), tree(Window));
    } catch (const Exception& e) {
        error = e.Message();
    }
    UnregisterResource("TForm1", RT_RCDATA);
    RegisterResource("TForm1", RT_RCDATA, original);
    // Reported after the restore; an empty text means that reading back raised no such exception.
    EXPECT_EQ(error, "");
}

TEST_F(DemoWindowTest, TheStyleListOffersTheStyleManagersStylesSystemFirst) {
    const std::vector<String> names = TStyleManager::StyleNames();
    ASSERT_GE(names.size(), 2u); // the system style and at least one embedded style
    TStrings* items = Window->ComboBox1->Items();
    // The counts must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(items->Count(), static_cast<int>(names.size()));
    EXPECT_EQ(items->Strings(0), "Windows");
    for (int i = 0; i < items->Count(); ++i)
        EXPECT_EQ(items->Strings(i), names[static_cast<std::size_t>(i)]);
    // Nothing is selected at start, although the system style is in use.
    EXPECT_EQ(Window->ComboBox1->ItemIndex(), -1);
    EXPECT_TRUE(Window->ComboBox1->Visible());
    EXPECT_TRUE(Window->Label1->Visible());
}

TEST_F(DemoWindowTest, ChoosingAStyleActivatesItAndNoSelectionGoesBackToWindows) {
    TComboBox* list = Window->ComboBox1;
    list->SetItemIndex(1);
    // The selection is set from code, so the change handler is called by hand to do what a user's
    // choice would set off.
    list->OnChange()(list);
    EXPECT_TRUE(TStyleManager::IsCustomStyleActive());
    EXPECT_EQ(TStyleManager::ActiveStyle(), TStyleManager::Style(list->Items()->Strings(1)));
    // An index of -1 means no selection, and the handler has to treat it as the system style
    // instead of looking up an entry.
    list->SetItemIndex(-1);
    list->OnChange()(list);
    EXPECT_FALSE(TStyleManager::IsCustomStyleActive());
    EXPECT_EQ(TStyleManager::ActiveStyle(), TStyleManager::SystemStyle());
}

TEST_F(DemoWindowTest, TheStorageButtonTogglesTheStorageAndItsCaption) {
    ClickControl(Window->Button2);
    EXPECT_EQ(Bar->SectionStorage(), Window->KivExplorerBarStorage2);
    EXPECT_EQ(Bar->ActiveSections(), Window->KivExplorerBarStorage2->Sections());
    EXPECT_EQ(Window->Button2->Caption(), "Switch to First Storage");
    EXPECT_EQ(Bar->ThemeController(), Window->KivExplorerBarControllerOrg); // untouched

    ClickControl(Window->Button2);
    EXPECT_EQ(Bar->SectionStorage(), Window->KivExplorerBarStorage1);
    EXPECT_EQ(Window->Button2->Caption(), "Switch to Second Storage");
}

TEST_F(DemoWindowTest, TheThemeButtonTogglesControllersAndTheCheckBoxFollowsEach) {
    TKivExplorerBarController* org = Window->KivExplorerBarControllerOrg;
    TKivExplorerBarController* fresh = Window->KivExplorerBarControllerNew;
    // Gives the two controllers different values, so the check box must change at both switches.
    // With equal values it would look right even if it never followed them.
    fresh->SetCtlXP(true);
    ClickControl(Window->Button3);
    EXPECT_EQ(Bar->ThemeController(), fresh);
    EXPECT_EQ(Bar->Color(), TColor(0x00CEEBEF));
    EXPECT_EQ(Bar->HeaderStartColor(), TColor(0x0001009C));
    EXPECT_TRUE(Window->CheckBox1->Checked());
    EXPECT_TRUE(fresh->CtlXP());
    EXPECT_EQ(Bar->SectionStorage(), Window->KivExplorerBarStorage1); // untouched

    ClickControl(Window->Button3);
    EXPECT_EQ(Bar->ThemeController(), org);
    EXPECT_EQ(Bar->Color(), TColor(0x00DE8E6C));
    EXPECT_FALSE(Window->CheckBox1->Checked());
    EXPECT_FALSE(org->CtlXP());
    EXPECT_TRUE(fresh->CtlXP()); // each controller keeps its own
}

TEST_F(DemoWindowTest, TheCheckBoxWritesIntoTheCurrentControllerOnly) {
    // A disabled box ignores the click, so there would be nothing to check.
    if (!Window->CheckBox1->Enabled()) GTEST_SKIP() << "visual themes are not supported here";
    ClickControl(Window->CheckBox1);
    EXPECT_TRUE(Window->CheckBox1->Checked());
    EXPECT_TRUE(Window->KivExplorerBarControllerOrg->CtlXP());
    EXPECT_TRUE(Bar->CtlXP());
    // The other controller is not in use by the bar and must keep its value.
    EXPECT_FALSE(Window->KivExplorerBarControllerNew->CtlXP());
}

// Adds a section while the second storage is shown, then switches away and back to see that it
// stays there.
TEST_F(DemoWindowTest, ARuntimeSectionJoinsTheCurrentStorageAndSurvivesSwitching) {
    ClickControl(Window->Button2); // storage 2
    TKivExplorerBarSections* second = Window->KivExplorerBarStorage2->Sections();
    ASSERT_EQ(second->Count(), 3);
    ClickControl(Window->Button4);
    ASSERT_EQ(second->Count(), 4);
    TKivExplorerBarSection* added = second->GetItems(3);
    EXPECT_EQ(added->Caption(), "Runtime section");
    EXPECT_EQ(added->Height(), 50);
    EXPECT_EQ(added->Style(), ebsItemList);
    EXPECT_EQ(added->Items()->Count(), 0);
    // The new section is the fourth in its storage, and its generated name carries that number.
    EXPECT_EQ(added->Name(), "Section4");
    EXPECT_EQ(Bar->Sections()->Count(), 0); // not the bar's own collection
    EXPECT_EQ(Window->KivExplorerBarStorage1->Sections()->Count(), 3);

    // Two clicks lead to the first storage and back to the second.
    ClickControl(Window->Button2);
    ClickControl(Window->Button2);
    ASSERT_EQ(Bar->ActiveSections(), second);
    ASSERT_EQ(second->Count(), 4);
    // Compares pointers: switching must keep the very same section, not build a new one with equal
    // properties.
    EXPECT_EQ(second->GetItems(3), added);
    // Shown at the end, below the information section.
    EXPECT_GT(added->SectionRect().Top, second->GetItems(2)->SectionRect().Top);
    EXPECT_GT(added->SectionRect().Height(), 0);
}

TEST_F(DemoWindowTest, CollapseAllAndExpandAllReachEverySection) {
    TKivExplorerBarSections* sections = Bar->ActiveSections();
    // Noted before collapsing, because it is the mark for both later checks: the last section must
    // move up and then return to exactly this place.
    const int expandedBottom = sections->GetItems(2)->SectionRect().Bottom;
    ClickControl(Window->Button5);
    for (int i = 0; i < sections->Count(); ++i)
        EXPECT_FALSE(sections->GetItems(i)->Expanded()) << i;
    EXPECT_LT(sections->GetItems(2)->SectionRect().Bottom, expandedBottom);
    ClickControl(Window->Button1);
    for (int i = 0; i < sections->Count(); ++i)
        EXPECT_TRUE(sections->GetItems(i)->Expanded()) << i;
    EXPECT_EQ(sections->GetItems(2)->SectionRect().Bottom, expandedBottom);
}

// One click on the storage button lays the new sections out as any later arrangement
// would: item lists measured with their own item font, no section scroll bar they do not need.
TEST_F(DemoWindowTest, OneStorageSwitchLeavesTheLayoutThatALaterArrangementKeeps) {
    // The layout as seen on screen, with one entry per section in the storage's order, so two
    // snapshots can be compared as a whole.
    struct TShown {
        std::vector<TRect> Rects;
        std::vector<bool> ScrollBars;
    };
    auto shown = [this] {
        TShown s;
        TKivExplorerBarSections* sections = Bar->ActiveSections();
        for (int i = 0; i < sections->Count(); ++i) {
            s.Rects.push_back(sections->GetItems(i)->SectionRect());
            s.ScrollBars.push_back(sections->GetItems(i)->ScrollBar()->Visible());
        }
        return s;
    };
    // The bar starts on the first storage, so the first click brings up the second and the next
    // click the first; the list follows that order.
    for (TKivExplorerBarStorage* storage : {Window->KivExplorerBarStorage2, Window->KivExplorerBarStorage1}) {
        ClickControl(Window->Button2);
        ASSERT_EQ(Bar->SectionStorage(), storage);
        // Must be taken before the forced arrangement below, which would hide a layout that was
        // wrong right after the click.
        const TShown once = shown();
        // Forces a new arrangement with nothing else changed, so any difference comes from the
        // switch having left the layout unfinished.
        Bar->InvalidateEx();
        Pump();
        const TShown again = shown();
        EXPECT_EQ(once.Rects, again.Rects) << storage->Name();
        EXPECT_EQ(once.ScrollBars, again.ScrollBars) << storage->Name();
    }
    // The loop ended on the first storage, so one more click is needed to show the second.
    ClickControl(Window->Button2);
    TKivExplorerBarSection* first = Section(Window->KivExplorerBarStorage2, 0);
    EXPECT_EQ(first->SectionRect().Height(), 170);
    EXPECT_FALSE(first->ScrollBar()->Visible());
}

} // namespace
} // namespace demotest
