// SPDX-License-Identifier: MIT
// Element details: for every value of every element enumeration, the theme's part and
// state numbers, and the names of the style and font colours.
//
// Each enumeration is described as runs of consecutive values: Count values of one part
// whose states count up from FirstState (a FirstState of 0 keeps the state 0, "any
// state", for parts without states).
#include "platform/rtl/SysUtils.h"
#include "platform/ui/themes/Themes.h"

#include <span>

namespace vcl {

namespace {

// Translates the enumerators of the themed elements into part and state numbers, and the style
// colours and fonts into names and back. The typed GetElementDetails overloads pass through
// Details, which fetches the run table of the element from RunsOf and lets Lookup walk it; the
// overload with an integer uses the same tables but reports failure. The tables rest on the order
// of the enumerations declared in the header: a value is found by its position alone. The
// static_asserts tie the length of each table to an enumerator. The name arrays work by position
// in the same way. All the data is constant, so calls do not affect one another.
struct TRun {
    // How many consecutive enumerators the run consumes. It also moves the position of every run
    // after it, so a wrong count shifts the rest of the table.
    int Count;
    int Part;
    // State of the first value in the run; later values add their offset to it. It need not be 1:
    // a part can be split into runs that start at a higher state. With 0 the offset is dropped.
    int FirstState;
};

// Being constexpr, the sum can be checked by the static_asserts below at compile time.
constexpr int Total(std::span<const TRun> runs) {
    int n = 0;
    for (const auto& r : runs)
        n += r.Count;
    return n;
}

// Finds the run that holds ordinal by subtracting the counts of the runs before it; what remains
// is the offset into the state numbers. For ButtonRuns and 13, the first three runs take 2, 6 and
// 4, which leaves 1. The next run is {4, 2, 5}, so the result is part 2, state 6. A negative
// ordinal, or one past the last run, returns false and leaves out as it was.
bool Lookup(TThemedElement element, std::span<const TRun> runs, int ordinal, TThemedElementDetails& out) {
    if (ordinal < 0) return false;
    for (const auto& r : runs) {
        if (ordinal < r.Count) {
            // The zero test keeps a part without states at 0 even when its run covers several
            // values. Root depends on it: without the test its second value would get state 1.
            out = {element, r.Part, r.FirstState == 0 ? 0 : r.FirstState + ordinal};
            return true;
        }
        ordinal -= r.Count;
    }
    return false;
}

// Every table begins with this run, so ordinals 0 and 1 give part 0, state 0, and the parts proper
// start at ordinal 2.
constexpr TRun Root{2, 0, 0}; // DontCare and Root

// clang-format off
constexpr TRun ButtonRuns[] = {Root,      {6, 1, 1},  {4, 2, 1}, {4, 2, 5}, {20, 3, 1},
                               {2, 4, 1}, {1, 5, 0},  {6, 6, 1}, {5, 7, 1}};
// Ordinals 2 to 4 become states 1 to 3 of part 1.
constexpr TRun ClockRuns[] = {Root, {3, 1, 1}};
// Part 2 has no states and takes the single ordinal 6. Part 3 therefore starts at 7, and the
// remaining parts follow in steps of four.
constexpr TRun ComboBoxRuns[] = {Root,      {4, 1, 1}, {1, 2, 0}, {4, 3, 1}, {4, 4, 1},
                                 {4, 5, 1}, {4, 6, 1}, {4, 7, 1}, {4, 8, 1}};
// Parts 2 and 4 have no states and sit between parts that do: ordinal 9 is part 2, 10 to 15 are
// the six states of part 3, and 16 is part 4.
constexpr TRun EditRuns[] = {Root,      {7, 1, 1}, {1, 2, 0}, {6, 3, 1}, {1, 4, 0}, {4, 5, 1},
                             {4, 6, 1}, {4, 7, 1}, {4, 8, 1}, {4, 9, 1}};
// Part 3 is the one with six states, at ordinals 8 to 13. Part 4 thus begins at 14, not at 11 as a
// regular step of three would suggest.
constexpr TRun ExplorerBarRuns[] = {Root,      {3, 1, 1},  {3, 2, 1},  {6, 3, 1},  {3, 4, 1},
                                    {1, 5, 0}, {3, 6, 1},  {3, 7, 1},  {1, 8, 0},  {1, 9, 0},
                                    {3, 10, 1}, {3, 11, 1}, {1, 12, 0}};
// Parts 4 and 7 have two states where the others have three. Ordinals 11 and 12 are part 4, and
// part 5 starts at 13.
constexpr TRun HeaderRuns[] = {Root, {3, 1, 1}, {3, 2, 1}, {3, 3, 1}, {2, 4, 1}, {3, 5, 1}, {3, 6, 1}, {2, 7,
1}};
// Parts 6 and 7 have sixteen states each, written as two runs of eight. The second run carries on
// at state 9, so ordinal 19 is part 6, state 8, and ordinal 20 is part 6, state 9.
constexpr TRun ListviewRuns[] = {Root,      {6, 1, 1},  {1, 2, 0}, {1, 3, 0},  {1, 4, 0}, {1, 5, 0},
                                 {8, 6, 1}, {8, 6, 9},  {8, 7, 1}, {8, 7, 9},  {3, 8, 1}, {3, 9, 1},
                                 {1, 10, 0}};
// Parts with and without states alternate here, so positions cannot be worked out by a fixed step.
// The single values of parts 2 to 6 take ordinals 5 to 9, part 7 takes 10 and 11, and the six
// states of part 8 start at 12.
constexpr TRun MenuRuns[] = {Root,       {3, 1, 1},  {1, 2, 0},  {1, 3, 0},  {1, 4, 0},  {1, 5, 0},
                             {1, 6, 0},  {2, 7, 1},  {6, 8, 1},  {1, 9, 0},  {1, 10, 0}, {4, 11, 1},
                             {3, 12, 1}, {1, 13, 0}, {4, 14, 1}, {1, 15, 0}, {2, 16, 1}, {2, 17, 1},
                             {2, 18, 1}, {2, 19, 1}, {2, 20, 1}};
// Four parts with four states each, so the ordinal is 2 + 4 * (part - 1) + (state - 1). Part 3,
// state 2 is at 2 + 8 + 1 = 11.
constexpr TRun PageRuns[] = {Root, {4, 1, 1}, {4, 2, 1}, {4, 3, 1}, {4, 4, 1}};
// Parts 1 to 10 have no states, so ordinals 2 to 11 are simply the part plus one. The last two
// parts take two ordinals each, 12 and 13, then 14 and 15.
constexpr TRun ProgressRuns[] = {Root, {1, 1, 0}, {1, 2, 0}, {1, 3, 0}, {1, 4, 0}, {1, 5, 0}, {1, 6, 0},
                                 {1, 7, 0}, {1, 8, 0}, {1, 9, 0}, {1, 10, 0}, {2, 11, 1}, {2, 12, 1}};
// Part 3 has six states, at ordinals 4 to 9, while parts 4 and 5 have four. Part 6 is a single
// value at 18, and the two parts after it have three states each.
constexpr TRun RebarRuns[] = {Root, {1, 1, 0}, {1, 2, 0}, {6, 3, 1}, {4, 4, 1}, {4, 5, 1}, {1, 6, 0}, {3, 7,
1},
                              {3, 8, 1}};
// Part 1 spans two runs: states 1 to 16 at ordinals 2 to 17, then states 17 to 20 at 18 to 21. The
// second run must keep its first state of 17, or its values would repeat the first four states.
constexpr TRun ScrollBarRuns[] = {Root,      {16, 1, 1}, {4, 1, 17}, {4, 2, 1}, {4, 3, 1}, {5, 4, 1},
                                  {5, 5, 1}, {5, 6, 1},  {5, 7, 1},  {5, 8, 1}, {5, 9, 1}, {8, 10, 1}};
// The layout equals that of PageRuns, with four states for each of four parts.
constexpr TRun SpinRuns[] = {Root, {4, 1, 1}, {4, 2, 1}, {4, 3, 1}, {4, 4, 1}};
// Two parts have three states: part 3 at ordinals 4 to 6 and part 9 at 12 to 14. The others are
// single values with state 0.
constexpr TRun StartPanelRuns[] = {Root,      {1, 1, 0}, {1, 2, 0}, {3, 3, 1}, {1, 4, 0},  {1, 5, 0},
                                   {1, 6, 0}, {1, 7, 0}, {1, 8, 0}, {3, 9, 1}, {1, 10, 0}, {1, 11, 0}};
// No part has states, so ordinals 2 to 4 are parts 1 to 3.
constexpr TRun StatusRuns[] = {Root, {1, 1, 0}, {1, 2, 0}, {1, 3, 0}};
// Eight parts with five states fill ordinals 2 to 41; for example, 7 is part 2, state 1. The three
// parts without states follow at 42 to 44.
constexpr TRun TabRuns[] = {Root,      {5, 1, 1}, {5, 2, 1}, {5, 3, 1}, {5, 4, 1},  {5, 5, 1},
                            {5, 6, 1}, {5, 7, 1}, {5, 8, 1}, {1, 9, 0}, {1, 10, 0}, {1, 11, 0}};
constexpr TRun TaskBandRuns[] = {Root, {1, 1, 0}, {1, 2, 0}, {1, 3, 0}};
// Eight parts without states, at ordinals 2 to 9, each one above its part number.
constexpr TRun TaskBarRuns[] = {Root,      {1, 1, 0}, {1, 2, 0}, {1, 3, 0}, {1, 4, 0},
                                {1, 5, 0}, {1, 6, 0}, {1, 7, 0}, {1, 8, 0}};
// Seven parts with eight states each. Ordinal 10 is part 2, state 1, and the last one, 57, is part
// 7, state 8.
constexpr TRun ToolBarRuns[] = {Root, {8, 1, 1}, {8, 2, 1}, {8, 3, 1}, {8, 4, 1}, {8, 5, 1}, {8, 6, 1}, {8, 7,
1}};
// The runs are out of part order, and part 6 appears three times. Ordinals 10 and 15 both give
// part 6, state 1, and ordinals 11 and 20 both give part 6, state 6. Part and state therefore do
// not lead back to a single enumerator here. Sorting or merging the runs would break the
// positions.
constexpr TRun ToolTipRuns[] = {Root,      {2, 1, 1}, {2, 2, 1}, {2, 3, 1}, {2, 4, 1},
                                {1, 6, 1}, {1, 6, 6}, {3, 5, 1}, {6, 6, 1}, {3, 7, 1}};
// The parts with a single value start at state 1 and not at 0, so ordinal 2 gives part 1, state 1.
// Writing 0 there would ask for any state instead.
constexpr TRun TrackBarRuns[] = {Root,      {1, 1, 1}, {1, 2, 1}, {5, 3, 1}, {5, 4, 1},  {5, 5, 1},
                                 {5, 6, 1}, {5, 7, 1}, {5, 8, 1}, {1, 9, 1}, {1, 10, 1}};
constexpr TRun TrayNotifyRuns[] = {Root, {1, 1, 0}, {1, 2, 0}};
// Part 3 is a single value without states at ordinal 10, between the pairs of part 2 at 8 and 9
// and part 4 at 11 and 12.
constexpr TRun TreeviewRuns[] = {Root, {6, 1, 1}, {2, 2, 1}, {1, 3, 0}, {2, 4, 1}};
// The table falls into four blocks: parts 1 to 6 with three states at ordinals 2 to 19, parts 7 to
// 12 with two at 20 to 31, parts 13 to 28 with four at 32 to 95, and parts 29 to 38 without states
// at 96 to 105.
constexpr TRun WindowRuns[] = {Root, {3, 1, 1}, {3, 2, 1}, {3, 3, 1}, {3, 4, 1}, {3, 5, 1}, {3, 6, 1},
                               {2, 7, 1}, {2, 8, 1}, {2, 9, 1}, {2, 10, 1}, {2, 11, 1}, {2, 12, 1}, {4, 13,
                               1},
                               {4, 14, 1}, {4, 15, 1}, {4, 16, 1}, {4, 17, 1}, {4, 18, 1}, {4, 19, 1}, {4, 20,
                               1},
                               {4, 21, 1}, {4, 22, 1}, {4, 23, 1}, {4, 24, 1}, {4, 25, 1}, {4, 26, 1}, {4, 27,
                               1},
                               {4, 28, 1}, {1, 29, 0}, {1, 30, 0}, {1, 31, 0}, {1, 32, 0}, {1, 33, 0}, {1, 34,
                               0},
                               {1, 35, 0}, {1, 36, 0}, {1, 37, 0}, {1, 38, 0}};
// Part 6 has four states at ordinals 7 to 10 and part 9 has two at 13 and 14. The rest are single
// values with state 0.
constexpr TRun TextStyleRuns[] = {Root,      {1, 1, 0}, {1, 2, 0}, {1, 3, 0}, {1, 4, 0},
                                  {1, 5, 0}, {4, 6, 1}, {1, 7, 0}, {1, 8, 0}, {2, 9, 1}};
constexpr TRun TextLabelRuns[] = {Root, {2, 1, 1}};
// Two parts with one state each, so ordinal 3 is part 2, state 1, and not a second state of part
// 1.
constexpr TRun HintRuns[] = {Root, {1, 1, 1}, {1, 2, 1}};
constexpr TRun CheckListBoxRuns[] = {Root, {2, 1, 1}, {2, 2, 1}};
// Part 3 has three states at ordinals 5 to 7; parts 2, 4 and 5 have two. Part 1 is the single
// value at ordinal 2.
constexpr TRun CategoryButtonsRuns[] = {Root, {1, 1, 0}, {2, 2, 1}, {3, 3, 1}, {2, 4, 1}, {2, 5, 1}};
constexpr TRun ControlBarRuns[] = {Root, {1, 1, 0}};
// Ordinal 2 is part 1 with state 0; ordinals 3 and 4 are the two states of part 2.
constexpr TRun TabSetRuns[] = {Root, {1, 1, 0}, {2, 2, 1}};
constexpr TRun MenuBandRuns[] = {Root, {6, 1, 1}, {6, 2, 1}};

// clang-format on

// Every value of an enumeration has a run.
static_assert(Total(ButtonRuns) == tbCommandLinkGlyphDefaulted + 1);
// The sum must equal the number of enumerators up to the one named: ClockRuns gives 2 + 3 = 5, so
// tcTimePressed has to be 4. Only totals are compared. Two runs in the wrong order, or a wrong
// part number, still compile. A value added after the named enumerator needs both a longer table
// and a new name in the check.
static_assert(Total(ClockRuns) == tcTimePressed + 1);
static_assert(Total(ComboBoxRuns) == tcCueBannerDisabled + 1);
static_assert(Total(EditRuns) == teEditBorderHVScrollDisabled + 1);
static_assert(Total(ExplorerBarRuns) == tebSpecialGroupHead + 1);
static_assert(Total(HeaderRuns) == thHeaderOverflowHot + 1);
static_assert(Total(ListviewRuns) == tlColumnDetail + 1);
static_assert(Total(MenuRuns) == tmSystemRestoreDisabled + 1);
static_assert(Total(PageRuns) == tpDownHorzDisabled + 1);
static_assert(Total(ProgressRuns) == tpTransparentBarVertPartial + 1);
static_assert(Total(RebarRuns) == trSplitterVertPressed + 1);
static_assert(Total(ScrollBarRuns) == tsSizeBoxHalfTopLeftAlign + 1);
static_assert(Total(SpinRuns) == tsDownHorzDisabled + 1);
static_assert(Total(StartPanelRuns) == tspPreview + 1);
static_assert(Total(StatusRuns) == tsGripper + 1);
static_assert(Total(TabRuns) == ttAeroWizardBody + 1);
static_assert(Total(TaskBandRuns) == ttbndFlashButtonGroupMenu + 1);
static_assert(Total(TaskBarRuns) == ttbSizingBarLeft + 1);
static_assert(Total(ToolBarRuns) == ttbDropDownButtonGlyphOtherSideHot + 1);
// The duplicated targets in this table count in full: 2 + 8 + 2 + 3 + 6 + 3 makes 24, because the
// sum goes by enumerators and not by distinct states.
static_assert(Total(ToolTipRuns) == tttWrenchPressed + 1);
static_assert(Total(TrackBarRuns) == ttbThumbTicsVert + 1);
static_assert(Total(TrayNotifyRuns) == ttnAnimBackground + 1);
static_assert(Total(TreeviewRuns) == ttHotGlyphOpen + 1);
static_assert(Total(WindowRuns) == twFrame + 1);
static_assert(Total(TextStyleRuns) == ttsControlLabelDisabled + 1);
static_assert(Total(TextLabelRuns) == ttlTextLabelDisabled + 1);
static_assert(Total(HintRuns) == thHintBalloon + 1);
static_assert(Total(CheckListBoxRuns) == tclHeaderItemDisabled + 1);
static_assert(Total(CategoryButtonsRuns) == tcbCategoryChevronClosed + 1);
static_assert(Total(ControlBarRuns) == tcbGradientItemFrame + 1);
static_assert(Total(TabSetRuns) == tbsTabSelected + 1);
static_assert(Total(MenuBandRuns) == tmbSeparatorNotChecked + 1);

// The span refers to constant tables that live as long as the program, so callers may keep it and
// own nothing.
std::span<const TRun> RunsOf(TThemedElement element) {
    switch (element) {
    case teButton:
        return ButtonRuns;
    case teClock:
        return ClockRuns;
    case teComboBox:
        return ComboBoxRuns;
    case teEdit:
        return EditRuns;
    case teExplorerBar:
        return ExplorerBarRuns;
    case teHeader:
        return HeaderRuns;
    case teListView:
        return ListviewRuns;
    case teMenu:
        return MenuRuns;
    case tePage:
        return PageRuns;
    case teProgress:
        return ProgressRuns;
    case teRebar:
        return RebarRuns;
    case teScrollBar:
        return ScrollBarRuns;
    case teSpin:
        return SpinRuns;
    case teStartPanel:
        return StartPanelRuns;
    case teStatus:
        return StatusRuns;
    case teTab:
        return TabRuns;
    case teTaskBand:
        return TaskBandRuns;
    case teTaskBar:
        return TaskBarRuns;
    case teToolBar:
        return ToolBarRuns;
    case teToolTip:
        return ToolTipRuns;
    case teTrackBar:
        return TrackBarRuns;
    case teTrayNotify:
        return TrayNotifyRuns;
    case teTreeview:
        return TreeviewRuns;
    case teWindow:
        return WindowRuns;
    case teTextStyle:
        return TextStyleRuns;
    case teTextLabel:
        return TextLabelRuns;
    case teHint:
        return HintRuns;
    case teCheckListBox:
        return CheckListBoxRuns;
    case teCategoryButtons:
        return CategoryButtonsRuns;
    case teControlBar:
        return ControlBarRuns;
    case teTabSet:
        return TabSetRuns;
    case teMenuBand:
        return MenuBandRuns;
    // An element without a table gives an empty span. Since every table holds at least Root, empty
    // can mean nothing else.
    default:
        return {};
    }
}

// Shared by the typed overloads below. The result of Lookup is ignored on purpose of the preset:
// an ordinal outside the table, or an element without one, leaves part 0 and state 0 with the
// element still filled in.
template <class TEnum> TThemedElementDetails Details(TThemedElement element, TEnum value) {
    TThemedElementDetails d{element, 0, 0};
    Lookup(element, RunsOf(element), static_cast<int>(value), d);
    return d;
}

// The position of a name is the value of its TStyleColor, so the order must follow that
// enumeration exactly. Too many names fail to compile, but too few just leave empty entries at the
// end, and a swapped pair goes unnoticed.
constexpr std::string_view StyleColorNames[StyleColorCount] = {"scBorder",
                                                               "scButtonDisabled",
                                                               "scButtonFocused",
                                                               "scButtonHot",
                                                               "scButtonNormal",
                                                               "scButtonPressed",
                                                               "scCategoryButtons",
                                                               "scCategoryButtonsGradientBase",
                                                               "scCategoryButtonsGradientEnd",
                                                               "scCategoryPanelGroup",
                                                               "scComboBox",
                                                               "scComboBoxDisabled",
                                                               "scEdit",
                                                               "scEditDisabled",
                                                               "scGrid",
                                                               "scGenericBackground",
                                                               "scGenericGradientBase",
                                                               "scGenericGradientEnd",
                                                               "scHintGradientBase",
                                                               "scHintGradientEnd",
                                                               "scListBox",
                                                               "scListBoxDisabled",
                                                               "scListView",
                                                               "scPanel",
                                                               "scPanelDisabled",
                                                               "scSplitter",
                                                               "scToolBarGradientBase",
                                                               "scToolBarGradientEnd",
                                                               "scTreeView",
                                                               "scWindow"};

// Kept in the order of TStyleFont, under the same rule as the colour names. A font added in the
// middle of the enumeration needs its name at the same place here, or every later font answers to
// its neighbour's name.
constexpr std::string_view StyleFontNames[StyleFontCount] = {"sfButtonTextDisabled",
                                                             "sfButtonTextFocused",
                                                             "sfButtonTextHot",
                                                             "sfButtonTextNormal",
                                                             "sfButtonTextPressed",
                                                             "sfCaptionTextInactive",
                                                             "sfCaptionTextNormal",
                                                             "sfCategoryPanelGroupHeaderHot",
                                                             "sfCategoryPanelGroupHeaderNormal",
                                                             "sfCategoryButtonsCategoryNormal",
                                                             "sfCategoryButtonsCategorySelected",
                                                             "sfCategoryButtonsHot",
                                                             "sfCategoryButtonsNormal",
                                                             "sfCategoryButtonsSelected",
                                                             "sfCheckBoxTextDisabled",
                                                             "sfCheckBoxTextFocused",
                                                             "sfCheckBoxTextHot",
                                                             "sfCheckBoxTextNormal",
                                                             "sfCheckBoxTextPressed",
                                                             "sfComboBoxItemDisabled",
                                                             "sfComboBoxItemFocused",
                                                             "sfComboBoxItemHot",
                                                             "sfComboBoxItemNormal",
                                                             "sfComboBoxItemSelected",
                                                             "sfEditBoxTextDisabled",
                                                             "sfEditBoxTextFocused",
                                                             "sfEditBoxTextHot",
                                                             "sfEditBoxTextNormal",
                                                             "sfEditBoxTextSelected",
                                                             "sfGridItemFixedHot",
                                                             "sfGridItemFixedNormal",
                                                             "sfGridItemFixedPressed",
                                                             "sfGridItemNormal",
                                                             "sfGridItemSelected",
                                                             "sfGroupBoxTextDisabled",
                                                             "sfGroupBoxTextNormal",
                                                             "sfHeaderSectionTextDisabled",
                                                             "sfHeaderSectionTextHot",
                                                             "sfHeaderSectionTextNormal",
                                                             "sfHeaderSectionTextPressed",
                                                             "sfListItemTextDisabled",
                                                             "sfListItemTextFocused",
                                                             "sfListItemTextHot",
                                                             "sfListItemTextNormal",
                                                             "sfListItemTextSelected",
                                                             "sfMenuItemTextDisabled",
                                                             "sfMenuItemTextHot",
                                                             "sfMenuItemTextNormal",
                                                             "sfMenuItemTextSelected",
                                                             "sfPanelTextDisabled",
                                                             "sfPanelTextNormal",
                                                             "sfPopupMenuItemTextDisabled",
                                                             "sfPopupMenuItemTextHot",
                                                             "sfPopupMenuItemTextNormal",
                                                             "sfPopupMenuItemTextSelected",
                                                             "sfRadioButtonTextDisabled",
                                                             "sfRadioButtonTextFocused",
                                                             "sfRadioButtonTextHot",
                                                             "sfRadioButtonTextNormal",
                                                             "sfRadioButtonTextPressed",
                                                             "sfSmCaptionTextInactive",
                                                             "sfSmCaptionTextNormal",
                                                             "sfStatusPanelTextDisabled",
                                                             "sfStatusPanelTextNormal",
                                                             "sfTabTextActiveDisabled",
                                                             "sfTabTextActiveHot",
                                                             "sfTabTextActiveNormal",
                                                             "sfTabTextInactiveDisabled",
                                                             "sfTabTextInactiveHot",
                                                             "sfTabTextInactiveNormal",
                                                             "sfTextLabelDisabled",
                                                             "sfTextLabelFocused",
                                                             "sfTextLabelHot",
                                                             "sfTextLabelNormal",
                                                             "sfToolItemTextDisabled",
                                                             "sfToolItemTextHot",
                                                             "sfToolItemTextNormal",
                                                             "sfToolItemTextSelected",
                                                             "sfTreeItemTextDisabled",
                                                             "sfTreeItemTextFocused",
                                                             "sfTreeItemTextHot",
                                                             "sfTreeItemTextNormal",
                                                             "sfTreeItemTextSelected",
                                                             "sfWindowTextDisabled",
                                                             "sfWindowTextNormal"};

} // namespace

// The type of the argument picks the overload, and the overload supplies the matching element, so
// a caller cannot pair an enumerator with the wrong table. The same holds for the typed overloads
// that follow.
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedButton d) {
    return Details(teButton, d);
}
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedClock d) {
    return Details(teClock, d);
}
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedComboBox d) {
    return Details(teComboBox, d);
}
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedEdit d) {
    return Details(teEdit, d);
}

TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedExplorerBar d) {
    return Details(teExplorerBar, d);
}
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedHeader d) {
    return Details(teHeader, d);
}
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedListview d) {
    return Details(teListView, d);
}
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedMenu d) {
    return Details(teMenu, d);
}
// A worked case: ordinal 6 passes the 2 values of Root and the 4 of part 1, so the details come
// back as tePage, part 2, state 1.
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedPage d) {
    return Details(tePage, d);
}
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedProgress d) {
    return Details(teProgress, d);
}
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedRebar d) {
    return Details(teRebar, d);
}

TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedScrollBar d) {
    return Details(teScrollBar, d);
}
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedSpin d) {
    return Details(teSpin, d);
}

TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedStartPanel d) {
    return Details(teStartPanel, d);
}
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedStatus d) {
    return Details(teStatus, d);
}
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedTab d) {
    return Details(teTab, d);
}
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedTaskBand d) {
    return Details(teTaskBand, d);
}
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedTaskBar d) {
    return Details(teTaskBar, d);
}
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedToolBar d) {
    return Details(teToolBar, d);
}
// Different tool tip enumerators can return equal details, because the table maps some of them to
// the same part and state.
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedToolTip d) {
    return Details(teToolTip, d);
}
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedTrackBar d) {
    return Details(teTrackBar, d);
}

TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedTrayNotify d) {
    return Details(teTrayNotify, d);
}
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedTreeview d) {
    return Details(teTreeview, d);
}
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedWindow d) {
    return Details(teWindow, d);
}

TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedTextStyle d) {
    return Details(teTextStyle, d);
}

TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedTextLabel d) {
    return Details(teTextLabel, d);
}
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedHint d) {
    return Details(teHint, d);
}

TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedCheckListBox d) {
    return Details(teCheckListBox, d);
}

TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedCategoryButtons d) {
    return Details(teCategoryButtons, d);
}

TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedControlBar d) {
    return Details(teControlBar, d);
}
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedTabSet d) {
    return Details(teTabSet, d);
}
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedMenuBand d) {
    return Details(teMenuBand, d);
}
// clang-format on

bool TCustomStyleServices::GetElementDetails(TThemedElement Element, int Detail,
                                             TThemedElementDetails& Details) {
    // Unlike the typed overloads, this one tells the caller about a bad ordinal. On false, Details
    // keeps whatever it held before, with no part 0 and state 0 put in its place.
    auto runs = RunsOf(Element);
    if (runs.empty()) return false;
    return Lookup(Element, runs, Detail, Details);
}

// Color indexes the array directly, so it must lie between 0 and StyleColorCount - 1. The view
// points at a string literal and stays valid for the whole run of the program.
std::string_view StyleColorName(TStyleColor Color) {
    return StyleColorNames[Color];
}
// Takes a font value below StyleFontCount under the same condition, and the result needs no copy
// to outlive the call.
std::string_view StyleFontName(TStyleFont Font) {
    return StyleFontNames[Font];
}

// Reverse of StyleColorName: the index of the first name that SameText accepts is the value of the
// colour. An unknown name gives -1, which must be ruled out before the number is turned into a
// TStyleColor.
int FindStyleColor(std::string_view Name) {
    for (int i = 0; i < StyleColorCount; ++i)
        if (SameText(StyleColorNames[i], Name)) return i;
    return -1;
}

// Searches the font names in the same linear way. Colour and font numbers both start at 0, so a
// result has meaning only together with the function it came from.
int FindStyleFont(std::string_view Name) {
    for (int i = 0; i < StyleFontCount; ++i)
        if (SameText(StyleFontNames[i], Name)) return i;
    return -1;
}

} // namespace vcl
