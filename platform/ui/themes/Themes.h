// SPDX-License-Identifier: MIT
// Style services: the themed elements and their details, element, style and font colours,
// and TCustomStyleServices, through which every control draws its chrome in the active
// style. StyleServices() is the active one: the system style "Windows" (the visual theme
// when it is active, the classic look otherwise) or a custom style of the style manager.
//
// Map: elements - element enumerations - details - colours and fonts - services - the
// system style.
#pragma once

#include "platform/graphics/Colors.h"
#include "platform/graphics/GdiTypes.h"
#include "platform/ui/controls/ControlTypes.h" // TStyleElement, TStyleElements
#include "platform/ui/themes/UxTheme.h"

#include <array>
#include <string_view>

namespace vcl {

// clang-format off
// ---- Elements ----------------------------------------------------------------------------------

enum TThemedElement {
    // The numbers count from 0 and TUxThemeStyle indexes its handle arrays with them. The
    // enumerations are unscoped, so prefixes can overlap: teEdit is an element, while
    // teEditTextNormal and teBackgroundNormal are details from TThemedEdit.
    teButton, teClock, teComboBox, teDatePicker, teEdit, teExplorerBar, teFlyOut, teHeader,
    teLink, teListView, teMenu, teMenuBand, teMonthCal, teNavigation, tePage, teProgress,
    teRebar, teScrollBar, teSpin, teStartPanel, teStatus, teTab, teTaskBand, teTaskBar,
    teTaskDialog, teTextStyle, teToolBar, teToolTip, teTrackBar, teTrayNotify, teTreeview, teWindow,
    // Elements of the platform's own controls, drawn only by styles.
    teCategoryButtons, teCategoryPanelGroup, teCheckListBox, teControlBar, teDataNavButtons, teGrid, teHint,
    // teSearchIndicators has to stay last, because TUxThemeStyle sizes its arrays as
    // teSearchIndicators + 1, that is 44 + 1 = 45 entries. An element added after it would index
    // past their end; one added before it makes them grow.
    tePanel, teTabSet, teTextLabel, teMPlayerButtons, teToggleSwitch, teSearchIndicators
};

// ---- Element enumerations ------------------------------------------------------------------

enum TThemedButton {
    // Each detail enumeration starts with a DontCare value (0) and a Root value (1), so the values
    // for parts and states start at 2. The GetElementDetails that takes an int counts the same
    // way: teButton with 3 means tbPushButtonHot. Inserting a value shifts the ordinals of all
    // values after it.
    tbButtonDontCare, tbButtonRoot,
    tbPushButtonNormal, tbPushButtonHot, tbPushButtonPressed,
    tbPushButtonDisabled, tbPushButtonDefaulted, tbPushButtonDefaultedAnimating,
    tbRadioButtonUncheckedNormal, tbRadioButtonUncheckedHot,
    tbRadioButtonUncheckedPressed, tbRadioButtonUncheckedDisabled,
    tbRadioButtonCheckedNormal, tbRadioButtonCheckedHot,
    tbRadioButtonCheckedPressed, tbRadioButtonCheckedDisabled,
    // Radio buttons and check boxes come in runs of four, Normal, Hot, Pressed, Disabled, one run
    // per check state, so an ordinal can be computed. From tbCheckBoxUncheckedNormal (16), checked
    // adds 4 and hot adds 1: 21 is tbCheckBoxCheckedHot. Reordering a run would break such
    // arithmetic without a compile error.
    tbCheckBoxUncheckedNormal, tbCheckBoxUncheckedHot,
    tbCheckBoxUncheckedPressed, tbCheckBoxUncheckedDisabled,
    tbCheckBoxCheckedNormal, tbCheckBoxCheckedHot, tbCheckBoxCheckedPressed, tbCheckBoxCheckedDisabled,
    tbCheckBoxMixedNormal, tbCheckBoxMixedHot, tbCheckBoxMixedPressed, tbCheckBoxMixedDisabled,
    tbCheckBoxImplicitNormal, tbCheckBoxImplicitHot, tbCheckBoxImplicitPressed, tbCheckBoxImplicitDisabled,
    tbCheckBoxExcludedNormal, tbCheckBoxExcludedHot, tbCheckBoxExcludedPressed, tbCheckBoxExcludedDisabled,
    // A group box has two states only, so the offset of 1 that means hot in the runs above means
    // disabled here.
    tbGroupBoxNormal, tbGroupBoxDisabled,
    tbUserButton,
    tbCommandLinkNormal, tbCommandLinkHot, tbCommandLinkPressed,
    tbCommandLinkDisabled, tbCommandLinkDefaulted, tbCommandLinkDefaultedAnimating,
    // The glyph run is one shorter than the command link run before it. Adding 6 to a link value
    // gives its glyph, as 39 + 6 = 45 for Normal, except for tbCommandLinkDefaultedAnimating: 44 +
    // 6 = 50 lies past the last value, 49.
    tbCommandLinkGlyphNormal, tbCommandLinkGlyphHot, tbCommandLinkGlyphPressed,
    tbCommandLinkGlyphDisabled, tbCommandLinkGlyphDefaulted
};

enum TThemedClock { tcClockDontCare, tcClockRoot, tcTimeNormal, tcTimeHot, tcTimePressed };

enum TThemedComboBox {
    tcComboBoxDontCare, tcComboBoxRoot,
    tcDropDownButtonNormal, tcDropDownButtonHot, tcDropDownButtonPressed, tcDropDownButtonDisabled,
    tcBackground,
    tcTransparentBackgroundNormal, tcTransparentBackgroundHot,
    tcTransparentBackgroundDisabled, tcTransparentBackgroundFocused,
    // Borders list Focused before Disabled, while the transparent backgrounds above list Disabled
    // before Focused. An offset worked out for one run therefore picks the wrong state in the
    // other: +2 is focused here and disabled there.
    tcBorderNormal, tcBorderHot, tcBorderFocused, tcBorderDisabled,
    tcReadOnlyNormal, tcReadOnlyHot, tcReadOnlyPressed, tcReadOnlyDisabled,
    tcDropDownButtonRightNormal, tcDropDownButtonRightHot,
    tcDropDownButtonRightPressed, tcDropDownButtonRightDisabled,
    tcDropDownButtonLeftNormal, tcDropDownButtonLeftHot,
    tcDropDownButtonLeftPressed, tcDropDownButtonLeftDisabled,
    tcCueBannerNormal, tcCueBannerHot, tcCueBannerPressed, tcCueBannerDisabled
};

enum TThemedEdit {
    teEditDontCare, teEditRoot,
    teEditTextNormal, teEditTextHot, teEditTextSelected, teEditTextDisabled,
    teEditTextFocused, teEditTextReadOnly, teEditTextAssist,
    teEditCaret,
    // There is no Selected value in this run, so its offsets differ from those of the text run:
    // disabled is +2 here and +3 there.
    teBackgroundNormal, teBackgroundHot, teBackgroundDisabled,
    teBackgroundFocused, teBackgroundReadOnly, teBackgroundAssist,
    tePassword,
    teBackgroundWithBorderNormal, teBackgroundWithBorderHot,
    teBackgroundWithBorderDisabled, teBackgroundWithBorderFocused,
    // Four border runs follow, for no scroll bar, horizontal, vertical and both, each as Normal,
    // Hot, Focused, Disabled. From teEditBorderNoScrollNormal (21), a horizontal bar adds 4 and a
    // vertical one 8, then comes the state: vertical and focused is 21 + 8 + 2 = 31,
    // teEditBorderVScrollFocused.
    teEditBorderNoScrollNormal, teEditBorderNoScrollHot,
    teEditBorderNoScrollFocused, teEditBorderNoScrollDisabled,
    teEditBorderHScrollNormal, teEditBorderHScrollHot,
    teEditBorderHScrollFocused, teEditBorderHScrollDisabled,
    teEditBorderVScrollNormal, teEditBorderVScrollHot,
    teEditBorderVScrollFocused, teEditBorderVScrollDisabled,
    teEditBorderHVScrollNormal, teEditBorderHVScrollHot,
    teEditBorderHVScrollFocused, teEditBorderHVScrollDisabled
};

enum TThemedExplorerBar {
    tebExplorerBarDontCare, tebExplorerBarRoot,
    tebHeaderBackgroundNormal, tebHeaderBackgroundHot, tebHeaderBackgroundPressed,
    tebHeaderCloseNormal, tebHeaderCloseHot, tebHeaderClosePressed,
    tebHeaderPinNormal, tebHeaderPinHot, tebHeaderPinPressed,
    tebHeaderPinSelectedNormal, tebHeaderPinSelectedHot, tebHeaderPinSelectedPressed,
    tebIEBarMenuNormal, tebIEBarMenuHot, tebIEBarMenuPressed,
    // The normal group's eight values are repeated in the same order for the special group, so
    // adding 8 goes from one to the other: tebNormalGroupExpandHot is 22 and
    // tebSpecialGroupExpandHot is 30.
    tebNormalGroupBackground,
    tebNormalGroupCollapseNormal, tebNormalGroupCollapseHot, tebNormalGroupCollapsePressed,
    tebNormalGroupExpandNormal, tebNormalGroupExpandHot, tebNormalGroupExpandPressed,
    tebNormalGroupHead, tebSpecialGroupBackground,
    tebSpecialGroupCollapseNormal, tebSpecialGroupCollapseHot, tebSpecialGroupCollapsePressed,
    tebSpecialGroupExpandNormal, tebSpecialGroupExpandHot, tebSpecialGroupExpandPressed,
    tebSpecialGroupHead
};

enum TThemedHeader {
    thHeaderDontCare, thHeaderRoot,
    thHeaderItemNormal, thHeaderItemHot, thHeaderItemPressed,
    thHeaderItemLeftNormal, thHeaderItemLeftHot, thHeaderItemLeftPressed,
    thHeaderItemRightNormal, thHeaderItemRightHot, thHeaderItemRightPressed,
    thHeaderSortArrowSortedUp, thHeaderSortArrowSortedDown,
    // SoftHot stands between Normal and Hot, so the hot drop-down is +2 from its Normal value, not
    // +1 as for the header items above.
    thHeaderDropDownNormal,
    thHeaderDropDownSoftHot,
    thHeaderDropDownHot,
    thHeaderDropDownFilterNormal,
    thHeaderDropDownFilterSoftHot,
    thHeaderDropDownFilterHot,
    thHeaderOverflowNormal, thHeaderOverflowHot
};

enum TThemedListview {
    tlListviewDontCare, tlListviewRoot,
    tlListItemNormal, tlListItemHot, tlListItemSelected,
    tlListItemDisabled, tlListItemSelectedNotFocus, tlListItemHotSelected,
    // From tlGroupHeaderOpen (12) on there are four runs of eight: header open, header closed,
    // line open, line closed. Closed adds 8 and line adds 16. Within a run, selected adds 2,
    // selected without focus 4, mixed selection 6, and hot 1 more. A closed, selected, hot header
    // is 12 + 8 + 2 + 1 = 23, tlGroupHeaderCloseSelectedHot.
    tlListGroup, tlListDetail, tlListSortDetail, tlEmptyText, tlGroupHeaderOpen,
    tlGroupHeaderOpenHot, tlGroupHeaderOpenSelected,
    tlGroupHeaderOpenSelectedHot,
    tlGroupHeaderOpenSelectedNotFocused,
    tlGroupHeaderOpenSelectedNotFocusedHot,
    tlGroupHeaderOpenMixedSelection,
    tlGroupHeaderOpenMixedSelectionHot,
    tlGroupHeaderClose,
    tlGroupHeaderCloseHot, tlGroupHeaderCloseSelected,
    tlGroupHeaderCloseSelectedHot,
    tlGroupHeaderCloseSelectedNotFocused,
    tlGroupHeaderCloseSelectedNotFocusedHot,
    tlGroupHeaderCloseMixedSelection,
    tlGroupHeaderCloseMixedSelectionHot,
    tlGroupHeaderLineOpen,
    tlGroupHeaderLineOpenHot, tlGroupHeaderLineOpenSelected,
    tlGroupHeaderLineOpenSelectedHot,
    tlGroupHeaderLineOpenSelectedNotFocused,
    tlGroupHeaderLineOpenSelectedNotFocusedHot,
    tlGroupHeaderLineOpenMixedSelection,
    tlGroupHeaderLineOpenMixedSelectionHot,
    tlGroupHeaderLineClose,
    tlGroupHeaderLineCloseHot, tlGroupHeaderLineCloseSelected,
    tlGroupHeaderLineCloseSelectedHot,
    tlGroupHeaderLineCloseSelectedNotFocused,
    tlGroupHeaderLineCloseSelectedNotFocusedHot,
    tlGroupHeaderLineCloseMixedSelection,
    tlGroupHeaderLineCloseMixedSelectionHot,
    tlExpandButtonNormal, tlExpandButtonHover, tlExpandButtonPushed,
    tlCollapseButtonNormal, tlCollapseButtonHover, tlCollapseButtonPushed,
    tlColumnDetail
};

enum TThemedMenu {
    tmMenuDontCare, tmMenuRoot,
    // Two sets of menu values live side by side. Those up to tmSeparator are the older general
    // menu parts; the MenuBar values with a state, the Popup values and the System values name
    // separate parts of bars and popups. tmMenuBarItem belongs to the first set and
    // tmMenuBarItemNormal to the second, so they are not interchangeable.
    tmMenuItemNormal, tmMenuItemSelected,
    tmMenuItemDemoted, tmMenuDropDown, tmMenuBarItem, tmMenuBarDropDown, tmChevron, tmSeparator,
    tmMenuBarBackgroundActive, tmMenuBarBackgroundInactive,
    tmMenuBarItemNormal, tmMenuBarItemHot, tmMenuBarItemPushed, tmMenuBarItemDisabled,
    tmMenuBarItemDisabledHot, tmMenuBarItemDisabledPushed,
    tmPopupBackground, tmPopupBorders,
    // The mark and the field behind it are separate values, so a checked popup item takes two
    // draws: a tmPopupCheckBackground value first, then the check or bullet over it.
    tmPopupCheckNormal, tmPopupCheckDisabled,
    tmPopupBulletNormal, tmPopupBulletDisabled,
    // Disabled comes before Normal here, the reverse of the check and bullet values above, so the
    // two cannot share one enabled/disabled offset.
    tmPopupCheckBackgroundDisabled, tmPopupCheckBackgroundNormal,
    tmPopupCheckBackgroundBitmap, tmPopupGutter,
    tmPopupItemNormal, tmPopupItemHot, tmPopupItemDisabled,
    tmPopupItemDisabledHot,
    tmPopupSeparator,
    tmPopupSubMenuNormal, tmPopupSubMenuDisabled,
    tmSystemCloseNormal, tmSystemCloseDisabled,
    tmSystemMaximizeNormal, tmSystemMaximizeDisabled,
    tmSystemMinimizeNormal, tmSystemMinimizeDisabled,
    tmSystemRestoreNormal, tmSystemRestoreDisabled
};

enum TThemedPage {
    tpPageDontCare, tpPageRoot,
    // Four runs of four: up, down, up horizontal, down horizontal. TThemedSpin has the same layout
    // with the ts prefix, so equal ordinals mean the same direction and state: tpDownHot and
    // tsDownHot are both 7. The types still differ and select different elements.
    tpUpNormal, tpUpHot, tpUpPressed, tpUpDisabled,
    tpDownNormal, tpDownHot, tpDownPressed, tpDownDisabled,
    tpUpHorzNormal, tpUpHorzHot, tpUpHorzPressed, tpUpHorzDisabled,
    tpDownHorzNormal, tpDownHorzHot, tpDownHorzPressed, tpDownHorzDisabled
};

enum TThemedProgress {
    // The tp prefix is shared with TThemedPage. Orientation is part of the value here, so a
    // vertical bar needs the Vert values for the bar, its fill and its overlays alike.
    tpProgressDontCare, tpProgressRoot, tpBar, tpBarVert, tpChunk, tpChunkVert,
    tpFill, tpFillVert, tpPulseOverlay, tpMoveOverlay, tpPulseOverlayVert, tpMoveOverlayVert,
    tpTransparentBarNormal, tpTransparentBarPartial,
    tpTransparentBarVertNormal, tpTransparentBarVertPartial
};

enum TThemedRebar {
    trRebarDontCare, trRebarRoot, trGripper, trGripperVert,
    trBandNormal, trBandHot, trBandPressed, trBandDisabled, trBandChecked,
    trBandHotChecked,
    trChevronNormal, trChevronHot, trChevronPressed, trChevronDisabled,
    trChevronVertNormal, trChevronVertHot, trChevronVertPressed, trChevronVertDisabled,
    trBackground,
    // Splitters have three states and no disabled one. The value after trSplitterPressed is
    // already trSplitterVertNormal, so a disabled offset of 3 would change the orientation.
    trSplitterNormal, trSplitterHot, trSplitterPressed,
    trSplitterVertNormal, trSplitterVertHot, trSplitterVertPressed
};

enum TThemedScrollBar {
    tsScrollBarDontCare, tsScrollBarRoot,
    // Arrow buttons run up, down, left, right with four states each. From tsArrowBtnUpNormal (2),
    // a pressed left arrow is 2 + 2 * 4 + 2 = 12, tsArrowBtnLeftPressed.
    tsArrowBtnUpNormal, tsArrowBtnUpHot, tsArrowBtnUpPressed, tsArrowBtnUpDisabled,
    tsArrowBtnDownNormal, tsArrowBtnDownHot, tsArrowBtnDownPressed, tsArrowBtnDownDisabled,
    tsArrowBtnLeftNormal, tsArrowBtnLeftHot, tsArrowBtnLeftPressed, tsArrowBtnLeftDisabled,
    tsArrowBtnRightNormal, tsArrowBtnRightHot, tsArrowBtnRightPressed, tsArrowBtnRightDisabled,
    // The hover values of the arrows stand apart from the runs above, one per direction in the
    // same order. They are reached from tsArrowBtnUpHover (18) and not by a state offset: left is
    // 18 + 2 = 20.
    tsArrowBtnUpHover,
    tsArrowBtnDownHover,
    tsArrowBtnLeftHover,
    tsArrowBtnRightHover,
    // Thumb buttons have no Hover value, unlike the arrows, tracks and grippers, so code that
    // shows hovering has to choose another state for the thumb.
    tsThumbBtnHorzNormal, tsThumbBtnHorzHot, tsThumbBtnHorzPressed, tsThumbBtnHorzDisabled,
    tsThumbBtnVertNormal, tsThumbBtnVertHot, tsThumbBtnVertPressed, tsThumbBtnVertDisabled,
    // Track and gripper runs are five long, with Hover last. Adding 5 to a horizontal lower track
    // value gives the upper track in the same state, and adding 10 gives the vertical lower track.
    tsLowerTrackHorzNormal, tsLowerTrackHorzHot, tsLowerTrackHorzPressed,
    tsLowerTrackHorzDisabled, tsLowerTrackHorzHover,
    tsUpperTrackHorzNormal, tsUpperTrackHorzHot, tsUpperTrackHorzPressed,
    tsUpperTrackHorzDisabled, tsUpperTrackHorzHover,
    tsLowerTrackVertNormal, tsLowerTrackVertHot, tsLowerTrackVertPressed,
    tsLowerTrackVertDisabled, tsLowerTrackVertHover,
    tsUpperTrackVertNormal, tsUpperTrackVertHot, tsUpperTrackVertPressed,
    tsUpperTrackVertDisabled, tsUpperTrackVertHover,
    tsGripperHorzNormal, tsGripperHorzHot, tsGripperHorzPressed, tsGripperHorzDisabled, tsGripperHorzHover,
    tsGripperVertNormal, tsGripperVertHot, tsGripperVertPressed, tsGripperVertDisabled, tsGripperVertHover,
    tsSizeBoxRightAlign, tsSizeBoxLeftAlign, tsSizeBoxTopRightAlign,
    tsSizeBoxTopLeftAlign, tsSizeBoxHalfBottomRightAlign, tsSizeBoxHalfBottomLeftAlign,
    tsSizeBoxHalfTopRightAlign, tsSizeBoxHalfTopLeftAlign
};

enum TThemedSpin {
    tsSpinDontCare, tsSpinRoot,
    tsUpNormal, tsUpHot, tsUpPressed, tsUpDisabled,
    tsDownNormal, tsDownHot, tsDownPressed, tsDownDisabled,
    tsUpHorzNormal, tsUpHorzHot, tsUpHorzPressed, tsUpHorzDisabled,
    tsDownHorzNormal, tsDownHorzHot, tsDownHorzPressed, tsDownHorzDisabled
};

enum TThemedStartPanel {
    tspStartPanelDontCare, tspStartPanelRoot, tspUserPane, tspMorePrograms,
    tspMoreProgramsArrowNormal, tspMoreProgramsArrowHot, tspMoreProgramsArrowPressed,
    tspProgList, tspProgListSeparator, tspPlacesList, tspPlacesListSeparator, tspLogOff,
    tspLogOffButtonsNormal, tspLogOffButtonsHot, tspLogOffButtonsPressed,
    tspUserPicture, tspPreview
};

// The ts prefix is also used by the scroll bar and spin values. tsGripper here is the status bar's
// grip; the scroll bar's are tsGripperHorz and tsGripperVert with a state.
enum TThemedStatus { tsStatusDontCare, tsStatusRoot, tsPane, tsGripperPane, tsGripper };

enum TThemedTab {
    ttTabDontCare, ttTabRoot,
    // Eight runs of five states: no edge, left, right and both edges for a tab item, then the same
    // four for a top tab item. From ttTabItemNormal (2), top adds 20, the edge 5, 10 or 15, and
    // the state 0 to 4. A selected top item at the right edge is 2 + 20 + 10 + 2 = 34,
    // ttTopTabItemRightEdgeSelected.
    ttTabItemNormal, ttTabItemHot, ttTabItemSelected, ttTabItemDisabled, ttTabItemFocused,
    ttTabItemLeftEdgeNormal, ttTabItemLeftEdgeHot, ttTabItemLeftEdgeSelected,
    ttTabItemLeftEdgeDisabled, ttTabItemLeftEdgeFocused,
    ttTabItemRightEdgeNormal, ttTabItemRightEdgeHot, ttTabItemRightEdgeSelected,
    ttTabItemRightEdgeDisabled, ttTabItemRightEdgeFocused,
    ttTabItemBothEdgeNormal, ttTabItemBothEdgeHot, ttTabItemBothEdgeSelected,
    ttTabItemBothEdgeDisabled, ttTabItemBothEdgeFocused,
    ttTopTabItemNormal, ttTopTabItemHot, ttTopTabItemSelected, ttTopTabItemDisabled, ttTopTabItemFocused,
    ttTopTabItemLeftEdgeNormal, ttTopTabItemLeftEdgeHot, ttTopTabItemLeftEdgeSelected,
    ttTopTabItemLeftEdgeDisabled, ttTopTabItemLeftEdgeFocused,
    ttTopTabItemRightEdgeNormal, ttTopTabItemRightEdgeHot, ttTopTabItemRightEdgeSelected,
    ttTopTabItemRightEdgeDisabled, ttTopTabItemRightEdgeFocused,
    ttTopTabItemBothEdgeNormal, ttTopTabItemBothEdgeHot, ttTopTabItemBothEdgeSelected,
    ttTopTabItemBothEdgeDisabled, ttTopTabItemBothEdgeFocused,
    ttPane, ttBody, ttAeroWizardBody
};

enum TThemedTaskBand { ttbndTaskBandDontCare, ttbndTaskBandRoot, ttbndGroupCount, ttbndFlashButton,
                       ttbndFlashButtonGroupMenu };

enum TThemedTaskBar {
    // Both groups go bottom, right, top, left, so adding 4 to a background gives the sizing bar of
    // the same edge: ttbBackgroundTop is 4 and ttbSizingBarTop is 8.
    ttTaskBarDontCare, ttTaskBarRoot, ttbBackgroundBottom,
    ttbBackgroundRight, ttbBackgroundTop, ttbBackgroundLeft,
    ttbSizingBarBottom, ttbSizingBarRight, ttbSizingBarTop, ttbSizingBarLeft
};

enum TThemedToolBar {
    ttbToolBarDontCare, ttbToolBarRoot,
    // Each of the seven tool bar parts has eight states in this order, so a part is chosen in
    // steps of 8. From ttbButtonNormal (2), the drop-down half of a split button adds 24 and
    // checked hot adds 5: 31 is ttbSplitButtonDropDownCheckedHot. A new state has to be added to
    // all seven runs to keep this.
    ttbButtonNormal, ttbButtonHot, ttbButtonPressed, ttbButtonDisabled, ttbButtonChecked,
    ttbButtonCheckedHot,
    ttbButtonNearHot,
    ttbButtonOtherSideHot,
    ttbDropDownButtonNormal, ttbDropDownButtonHot, ttbDropDownButtonPressed,
    ttbDropDownButtonDisabled, ttbDropDownButtonChecked,
    ttbDropDownButtonCheckedHot,
    ttbDropDownButtonNearHot,
    ttbDropDownButtonOtherSideHot,
    ttbSplitButtonNormal, ttbSplitButtonHot, ttbSplitButtonPressed,
    ttbSplitButtonDisabled, ttbSplitButtonChecked,
    ttbSplitButtonCheckedHot,
    ttbSplitButtonNearHot,
    ttbSplitButtonOtherSideHot,
    ttbSplitButtonDropDownNormal, ttbSplitButtonDropDownHot, ttbSplitButtonDropDownPressed,
    ttbSplitButtonDropDownDisabled, ttbSplitButtonDropDownChecked,
    ttbSplitButtonDropDownCheckedHot,
    ttbSplitButtonDropDownNearHot,
    ttbSplitButtonDropDownOtherSideHot,
    ttbSeparatorNormal, ttbSeparatorHot, ttbSeparatorPressed, ttbSeparatorDisabled, ttbSeparatorChecked,
    ttbSeparatorCheckedHot,
    ttbSeparatorNearHot,
    ttbSeparatorOtherSideHot,
    ttbSeparatorVertNormal, ttbSeparatorVertHot, ttbSeparatorVertPressed,
    ttbSeparatorVertDisabled, ttbSeparatorVertChecked,
    ttbSeparatorVertCheckedHot,
    ttbSeparatorVertNearHot,
    ttbSeparatorVertOtherSideHot,
    // The glyph run repeats the eight button states, so the arrow can follow its drop-down button:
    // a ttbDropDownButton value plus 40 is the glyph in the same state, as 10 + 40 = 50 for
    // Normal.
    ttbDropDownButtonGlyphNormal, ttbDropDownButtonGlyphHot, ttbDropDownButtonGlyphPressed,
    ttbDropDownButtonGlyphDisabled, ttbDropDownButtonGlyphChecked,
    ttbDropDownButtonGlyphCheckedHot,
    ttbDropDownButtonGlyphNearHot,
    ttbDropDownButtonGlyphOtherSideHot
};

enum TThemedToolTip {
    tttToolTipDontCare, tttToolTipRoot,
    tttStandardNormal, tttStandardLink,
    tttStandardTitleNormal, tttStandardTitleLink,
    tttBaloonNormal, tttBaloonLink,
    tttBaloonTitleNormal, tttBaloonTitleLink,
    tttBaloonStemUpLeft, tttBaloonStemDownLeft,
    // The close and wrench buttons have no disabled value. The one after tttClosePressed is a
    // balloon stem, so a state offset must stay within 0 to 2.
    tttCloseNormal, tttCloseHot, tttClosePressed,
    tttBalloonStemUpLeftWall, tttBalloonStemUpCentered, tttBalloonStemUpRightWall,
    tttBalloonStemDownRightWall, tttBalloonStemDownCentered, tttBalloonStemLeftWall,
    tttWrenchNormal, tttWrenchHot, tttWrenchPressed
};

enum TThemedTrackBar {
    ttbTrackBarDontCare, ttbTrackBarRoot, ttbTrack, ttbTrackVert,
    // Focused precedes Disabled in these runs of five, so disabled is +4 and not +3 as for
    // buttons. The three horizontal thumbs (plain, bottom, top) are followed by the three vertical
    // ones (plain, left, right), 15 further on: ttbThumbTopHot is 15 and ttbThumbRightHot is 30.
    ttbThumbNormal, ttbThumbHot, ttbThumbPressed, ttbThumbFocused, ttbThumbDisabled,
    ttbThumbBottomNormal, ttbThumbBottomHot, ttbThumbBottomPressed,
    ttbThumbBottomFocused, ttbThumbBottomDisabled,
    ttbThumbTopNormal, ttbThumbTopHot, ttbThumbTopPressed, ttbThumbTopFocused, ttbThumbTopDisabled,
    ttbThumbVertNormal, ttbThumbVertHot, ttbThumbVertPressed, ttbThumbVertFocused, ttbThumbVertDisabled,
    ttbThumbLeftNormal, ttbThumbLeftHot, ttbThumbLeftPressed, ttbThumbLeftFocused, ttbThumbLeftDisabled,
    ttbThumbRightNormal, ttbThumbRightHot, ttbThumbRightPressed, ttbThumbRightFocused, ttbThumbRightDisabled,
    ttbThumbTics, ttbThumbTicsVert
};

enum TThemedTrayNotify { ttnTrayNotifyDontCare, ttnTrayNotifyRoot, ttnBackground, ttnAnimBackground };

enum TThemedTreeview {
    ttTreeviewDontCare, ttTreeviewRoot,
    // The six item states have the same order and ordinals as TThemedListview's list items, 2 to
    // 7. SelectedNotFocus is the selection of a control without the focus, and HotSelected comes
    // after it.
    ttItemNormal, ttItemHot, ttItemSelected, ttItemDisabled, ttItemSelectedNotFocus, ttItemHotSelected,
    // ttBranch stands between the plain and the hot glyphs, so the hot form of a glyph is +3:
    // ttGlyphClosed is 8 and ttHotGlyphClosed is 11.
    ttGlyphClosed, ttGlyphOpened, ttBranch, ttHotGlyphClosed, ttHotGlyphOpen
};

enum TThemedWindow {
    twWindowDontCare, twWindowRoot,
    // Captions have three states, active, inactive and disabled; the frames below have only active
    // and inactive. Offset 2 on a frame value therefore reaches the next edge instead of a
    // disabled state.
    twCaptionActive, twCaptionInactive, twCaptionDisabled,
    twSmallCaptionActive, twSmallCaptionInactive, twSmallCaptionDisabled,
    twMinCaptionActive, twMinCaptionInactive, twMinCaptionDisabled,
    twSmallMinCaptionActive, twSmallMinCaptionInactive, twSmallMinCaptionDisabled,
    twMaxCaptionActive, twMaxCaptionInactive, twMaxCaptionDisabled,
    twSmallMaxCaptionActive, twSmallMaxCaptionInactive, twSmallMaxCaptionDisabled,
    // There are values for the left, right and bottom edges only, since the caption takes up the
    // top edge of the window. The small frames repeat the six values, +6 from the normal ones.
    twFrameLeftActive, twFrameLeftInactive,
    twFrameRightActive, twFrameRightInactive,
    twFrameBottomActive, twFrameBottomInactive,
    twSmallFrameLeftActive, twSmallFrameLeftInactive,
    twSmallFrameRightActive, twSmallFrameRightInactive,
    twSmallFrameBottomActive, twSmallFrameBottomInactive,
    // Button runs have four states. The MDI form is +4 for the system, minimise, restore and help
    // buttons. The close button has its small form in between, so MDI is +8, and maximise has no
    // MDI form: twMaxButtonHot (49) + 4 is 53, twCloseButtonHot.
    twSysButtonNormal, twSysButtonHot, twSysButtonPushed, twSysButtonDisabled,
    twMDISysButtonNormal, twMDISysButtonHot, twMDISysButtonPushed, twMDISysButtonDisabled,
    twMinButtonNormal, twMinButtonHot, twMinButtonPushed, twMinButtonDisabled,
    twMDIMinButtonNormal, twMDIMinButtonHot, twMDIMinButtonPushed, twMDIMinButtonDisabled,
    twMaxButtonNormal, twMaxButtonHot, twMaxButtonPushed, twMaxButtonDisabled,
    twCloseButtonNormal, twCloseButtonHot, twCloseButtonPushed, twCloseButtonDisabled,
    twSmallCloseButtonNormal, twSmallCloseButtonHot, twSmallCloseButtonPushed, twSmallCloseButtonDisabled,
    twMDICloseButtonNormal, twMDICloseButtonHot, twMDICloseButtonPushed, twMDICloseButtonDisabled,
    twRestoreButtonNormal, twRestoreButtonHot, twRestoreButtonPushed, twRestoreButtonDisabled,
    twMDIRestoreButtonNormal, twMDIRestoreButtonHot, twMDIRestoreButtonPushed, twMDIRestoreButtonDisabled,
    twHelpButtonNormal, twHelpButtonHot, twHelpButtonPushed, twHelpButtonDisabled,
    twMDIHelpButtonNormal, twMDIHelpButtonHot, twMDIHelpButtonPushed, twMDIHelpButtonDisabled,
    twHorzScrollNormal, twHorzScrollHot, twHorzScrollPushed, twHorzScrollDisabled,
    twHorzThumbNormal, twHorzThumbHot, twHorzThumbPushed, twHorzThumbDisabled,
    twVertScrollNormal, twVertScrollHot, twVertScrollPushed, twVertScrollDisabled,
    twVertThumbNormal, twVertThumbHot, twVertThumbPushed, twVertThumbDisabled,
    twDialog, twCaptionSizingTemplate, twSmallCaptionSizingTemplate,
    twFrameLeftSizingTemplate, twSmallFrameLeftSizingTemplate, twFrameRightSizingTemplate,
    twSmallFrameRightSizingTemplate, twFrameBottomSizingTemplate, twSmallFrameBottomSizingTemplate, twFrame
};

enum TThemedTextStyle {
    ttsTextStyleDontCare, ttsTextStyleRoot, ttsMainInstruction, ttsInstruction, ttsBodyTitle, ttsBodyText,
    ttsSecondaryText,
    // Of the text styles only the hyperlink and the control label have states; the others are
    // single values, and adding a state offset to one of them gives a different style.
    ttsHyperLinkTextNormal, ttsHyperLinkTextHot, ttsHyperLinkTextPressed, ttsHyperLinkTextDisabled,
    ttsExpanded, ttsLabel,
    ttsControlLabelNormal, ttsControlLabelDisabled
};

enum TThemedTextLabel { ttlTextLabelDontCare, ttlTextLabelRoot, ttlTextLabelNormal, ttlTextLabelDisabled };

// The th prefix is shared with TThemedHeader. A plain hint and a balloon hint are two values, not
// two states of one look.
enum TThemedHint { thHintDontCare, thHintRoot, thHintNormal, thHintBalloon };

enum TThemedCheckListBox {
    tclCheckListBoxDontCare, tclCheckListBoxRoot,
    // Items and header items each have a normal and a disabled value, so +2 goes from an item to a
    // header in the same state. Selected or hot rows have no value of their own here.
    tclListItemNormal, tclListItemDisabled,
    tclHeaderItemNormal, tclHeaderItemDisabled
};

enum TThemedCategoryButtons {
    tcbCategoryButtonsDontCare, tcbCategoryButtonsRoot, tcbBackground,
    tcbCategoryNormal, tcbCategorySelected,
    tcbButtonNormal, tcbButtonHot, tcbButtonSelected,
    // Glyph and chevron are two sets of expand marks in the same order, opened then closed, so +2
    // goes from a glyph to the matching chevron.
    tcbCategoryGlyphOpened, tcbCategoryGlyphClosed, tcbCategoryChevronOpened, tcbCategoryChevronClosed
};

enum TThemedControlBar { tcbControlBarDontCare, tcbControlBarRoot, tcbGradientItemFrame };

enum TThemedTabSet { tbsDontCare, tbsRoot, tbsBackground, tbsTabNormal, tbsTabSelected };

enum TThemedMenuBand {
    tmbMenuBandDontCare, tmbMenuBandRoot,
    // Two runs of six, with NotChecked as a state of its own after Checked. Adding 6 to an
    // application button value gives the separator in the same state: tmbNewAppButtonChecked is 6
    // and tmbSeparatorChecked is 12.
    tmbNewAppButtonNormal, tmbNewAppButtonHot, tmbNewAppButtonPressed,
    tmbNewAppButtonDisabled, tmbNewAppButtonChecked,
    tmbNewAppButtonNotChecked,
    tmbSeparatorNormal, tmbSeparatorHot, tmbSeparatorPressed, tmbSeparatorDisabled, tmbSeparatorChecked,
    tmbSeparatorNotChecked
};

// clang-format on
// ---- Details -----------------------------------------------------------------------------------

// An element with the theme's part and state numbers for one value of its enumeration.
struct TThemedElementDetails {
    // A default-constructed value reads as teButton with part 0 and state 0, so nothing in it
    // marks "not set". Rely on the return value of the bool GetElementDetails rather than on the
    // contents.
    TThemedElement Element = teButton;
    // Part and State are numbered as in the theme, not by the ordinal of the enumeration.
    // tbCheckBoxCheckedHot has ordinal 21, while the theme knows it as BP_CHECKBOX (3) and
    // CBS_CHECKEDHOT (6).
    int Part = 0;
    int State = 0;
    // All three members are compared, so equal part and state numbers of two different elements
    // are not equal details.
    bool operator==(const TThemedElementDetails&) const = default;
};

// ---- Colours and fonts -------------------------------------------------------------------------

// clang-format off
// In the order of the theme's colour properties TMT_BORDERCOLOR (3801) onward.
enum TElementColor {
    // The ordinal plus 3801 is the theme property: ecTextColor is 2, giving 3803, TMT_TEXTCOLOR,
    // and the last one, ecBodyTextColor, is 26, giving 3827. A value inserted or moved here would
    // make the later names read the wrong property.
    ecBorderColor, ecFillColor, ecTextColor, ecEdgeLightColor, ecEdgeHighLightColor, ecEdgeShadowColor,
    ecEdgeDkShadowColor, ecEdgeFillColor, ecTransparentColor,
    ecGradientColor1, ecGradientColor2, ecGradientColor3,
    ecGradientColor4, ecGradientColor5, ecShadowColor, ecGlowColor, ecTextBorderColor, ecTextShadowColor,
    ecGlyphTextColor, ecGlyphTransparentColor, ecFillColorHint,
    ecBorderColorHint, ecAccentColorHint, ecTextColorHint,
    ecHeading1TextColor, ecHeading2TextColor, ecBodyTextColor
};

// The order matches the theme API's THEMESIZE: TS_MIN, TS_TRUE, TS_DRAW.
enum TElementSize { esMinimum, esActual, esStretch };

enum TStyleColor {
    scBorder,
    // States are in alphabetical order here, Disabled, Focused, Hot, Normal, Pressed, and not in
    // the order of the tbPushButton values. Translate a button state by name; an offset taken from
    // the themed enumeration would pick another colour.
    scButtonDisabled, scButtonFocused, scButtonHot, scButtonNormal, scButtonPressed,
    scCategoryButtons, scCategoryButtonsGradientBase, scCategoryButtonsGradientEnd,
    scCategoryPanelGroup, scComboBox,
    scComboBoxDisabled,
    scEdit,
    scEditDisabled,
    scGrid, scGenericBackground, scGenericGradientBase,
    scGenericGradientEnd, scHintGradientBase, scHintGradientEnd,
    scListBox,
    scListBoxDisabled,
    scListView, scPanel,
    scPanelDisabled,
    scSplitter, scToolBarGradientBase, scToolBarGradientEnd, scTreeView, scWindow
};
// The size for a table indexed by TStyleColor: scWindow is 29, so 30 entries. It stays right only
// while scWindow is the last value, so new colours go before it.
inline constexpr int StyleColorCount = scWindow + 1;

enum TStyleFont {
    // As in TStyleColor, the states within a group are alphabetical, and the groups do not have
    // the same states: buttons have Pressed where edit boxes have Selected, and panels have only
    // Disabled and Normal.
    sfButtonTextDisabled, sfButtonTextFocused, sfButtonTextHot, sfButtonTextNormal, sfButtonTextPressed,
    sfCaptionTextInactive, sfCaptionTextNormal,
    sfCategoryPanelGroupHeaderHot, sfCategoryPanelGroupHeaderNormal,
    sfCategoryButtonsCategoryNormal, sfCategoryButtonsCategorySelected,
    sfCategoryButtonsHot, sfCategoryButtonsNormal, sfCategoryButtonsSelected,
    sfCheckBoxTextDisabled, sfCheckBoxTextFocused, sfCheckBoxTextHot,
    sfCheckBoxTextNormal, sfCheckBoxTextPressed,
    sfComboBoxItemDisabled, sfComboBoxItemFocused, sfComboBoxItemHot,
    sfComboBoxItemNormal, sfComboBoxItemSelected,
    sfEditBoxTextDisabled, sfEditBoxTextFocused, sfEditBoxTextHot, sfEditBoxTextNormal, sfEditBoxTextSelected,
    sfGridItemFixedHot, sfGridItemFixedNormal, sfGridItemFixedPressed,
    sfGridItemNormal, sfGridItemSelected,
    sfGroupBoxTextDisabled, sfGroupBoxTextNormal,
    sfHeaderSectionTextDisabled, sfHeaderSectionTextHot,
    sfHeaderSectionTextNormal, sfHeaderSectionTextPressed,
    sfListItemTextDisabled, sfListItemTextFocused, sfListItemTextHot,
    sfListItemTextNormal, sfListItemTextSelected,
    sfMenuItemTextDisabled, sfMenuItemTextHot, sfMenuItemTextNormal, sfMenuItemTextSelected,
    sfPanelTextDisabled, sfPanelTextNormal,
    sfPopupMenuItemTextDisabled, sfPopupMenuItemTextHot,
    sfPopupMenuItemTextNormal, sfPopupMenuItemTextSelected,
    sfRadioButtonTextDisabled, sfRadioButtonTextFocused, sfRadioButtonTextHot,
    sfRadioButtonTextNormal, sfRadioButtonTextPressed,
    sfSmCaptionTextInactive, sfSmCaptionTextNormal,
    sfStatusPanelTextDisabled, sfStatusPanelTextNormal,
    // Tabs combine two conditions: active or inactive first, then disabled, hot or normal. Adding
    // 3 to an active value gives the inactive one in the same state.
    sfTabTextActiveDisabled, sfTabTextActiveHot, sfTabTextActiveNormal,
    sfTabTextInactiveDisabled, sfTabTextInactiveHot, sfTabTextInactiveNormal,
    sfTextLabelDisabled, sfTextLabelFocused, sfTextLabelHot, sfTextLabelNormal,
    sfToolItemTextDisabled, sfToolItemTextHot, sfToolItemTextNormal, sfToolItemTextSelected,
    sfTreeItemTextDisabled, sfTreeItemTextFocused, sfTreeItemTextHot,
    sfTreeItemTextNormal, sfTreeItemTextSelected,
    sfWindowTextDisabled, sfWindowTextNormal
};
// sfWindowTextNormal is 84, so this is 85. It must remain the last value for the count to cover
// all fonts.
inline constexpr int StyleFontCount = sfWindowTextNormal + 1;
// clang-format on

// The identifiers as written in style files ("scWindow", "sfWindowTextNormal"); -1 when
// unknown (case-insensitive).
std::string_view StyleColorName(TStyleColor Color);
std::string_view StyleFontName(TStyleFont Font);
// Returns an int so that -1 fits. Test for it before casting to TStyleColor; 0 is a valid result,
// scBorder.
int FindStyleColor(std::string_view Name);
// Font and colour ordinals overlap, and both lookups return a plain int, so the compiler does not
// catch a mix-up: 5 is sfCaptionTextInactive here and scButtonPressed in FindStyleColor.
int FindStyleFont(std::string_view Name);

// ---- Services ----------------------------------------------------------------------------------

class TCustomStyleServices {
public:
    TCustomStyleServices() = default;
    // Deleting the copy operations here also makes derived styles non-copyable. TUxThemeStyle
    // holds raw theme handles, and a copy would leave two objects with the same ones.
    TCustomStyleServices(const TCustomStyleServices&) = delete;
    TCustomStyleServices& operator=(const TCustomStyleServices&) = delete;
    // Virtual, so that deleting a style through a TCustomStyleServices pointer also runs the
    // derived destructor.
    virtual ~TCustomStyleServices() = default;

    virtual String Name() const = 0;
    // The style can draw at all (for the system style: a visual theme is installed).
    virtual bool Available() const = 0;
    // The style draws themed elements now (for the system style: the theme is active and
    // the application is themed; the classic look otherwise).
    virtual bool Enabled() const = 0;
    virtual bool IsSystemStyle() const = 0;

    // Details of one value of an element enumeration.
    static TThemedElementDetails GetElementDetails(TThemedButton Detail);
    // The enumeration type of the argument picks the overload, so teEditTextHot finds the
    // TThemedEdit one. A plain int converts to none of these types; a computed ordinal needs a
    // cast or the version below that names the element. Being static, they need no style object.
    static TThemedElementDetails GetElementDetails(TThemedClock Detail);
    static TThemedElementDetails GetElementDetails(TThemedComboBox Detail);
    static TThemedElementDetails GetElementDetails(TThemedEdit Detail);
    static TThemedElementDetails GetElementDetails(TThemedExplorerBar Detail);
    static TThemedElementDetails GetElementDetails(TThemedHeader Detail);
    static TThemedElementDetails GetElementDetails(TThemedListview Detail);
    static TThemedElementDetails GetElementDetails(TThemedMenu Detail);
    static TThemedElementDetails GetElementDetails(TThemedPage Detail);
    static TThemedElementDetails GetElementDetails(TThemedProgress Detail);
    static TThemedElementDetails GetElementDetails(TThemedRebar Detail);
    static TThemedElementDetails GetElementDetails(TThemedScrollBar Detail);
    static TThemedElementDetails GetElementDetails(TThemedSpin Detail);
    static TThemedElementDetails GetElementDetails(TThemedStartPanel Detail);
    static TThemedElementDetails GetElementDetails(TThemedStatus Detail);
    static TThemedElementDetails GetElementDetails(TThemedTab Detail);
    static TThemedElementDetails GetElementDetails(TThemedTaskBand Detail);
    static TThemedElementDetails GetElementDetails(TThemedTaskBar Detail);
    static TThemedElementDetails GetElementDetails(TThemedToolBar Detail);
    static TThemedElementDetails GetElementDetails(TThemedToolTip Detail);
    static TThemedElementDetails GetElementDetails(TThemedTrackBar Detail);
    static TThemedElementDetails GetElementDetails(TThemedTrayNotify Detail);
    static TThemedElementDetails GetElementDetails(TThemedTreeview Detail);
    static TThemedElementDetails GetElementDetails(TThemedWindow Detail);
    static TThemedElementDetails GetElementDetails(TThemedTextStyle Detail);
    static TThemedElementDetails GetElementDetails(TThemedTextLabel Detail);
    static TThemedElementDetails GetElementDetails(TThemedHint Detail);
    static TThemedElementDetails GetElementDetails(TThemedCheckListBox Detail);
    static TThemedElementDetails GetElementDetails(TThemedCategoryButtons Detail);
    static TThemedElementDetails GetElementDetails(TThemedControlBar Detail);
    static TThemedElementDetails GetElementDetails(TThemedTabSet Detail);
    // These overloads cover 32 of the 45 elements. The rest, such as teDatePicker, teGrid, tePanel
    // and teToggleSwitch, have no enumeration here, so details for them cannot be had from a named
    // value.
    static TThemedElementDetails GetElementDetails(TThemedMenuBand Detail);
    // Value Detail (an ordinal) of the enumeration that belongs to Element; false for an
    // element without one or an ordinal out of its range.
    static bool GetElementDetails(TThemedElement Element, int Detail, TThemedElementDetails& Details);

    // Draws the element into R (clipped to ClipRect when given); false when the style
    // cannot draw it.
    virtual bool DrawElement(HDC DC, const TThemedElementDetails& Details, const TRect& R,
                             const TRect* ClipRect = nullptr) = 0;
    // Text in the DC's font: Color, or the element's text colour for clNone. Flags are
    // DrawText's (DT_CALCRECT measures into R).
    virtual bool DrawText(HDC DC, const TThemedElementDetails& Details, std::string_view S, TRect& R,
                          UINT Flags, TColor Color = clNone);
    // The colour comes back through Color and the return value tells whether there is one. A style
    // need not define each property for each element, so test the result before using Color.
    virtual bool GetElementColor(const TThemedElementDetails& Details, TElementColor ElementColor,
                                 TColor& Color) = 0;
    // TUxThemeStyle overrides neither form of GetElementSize nor GetElementContentRect, so the
    // system style takes its geometry from this base class. A style that overrides only one of the
    // two forms hides the other for calls made through its own type, unless it adds a using
    // declaration.
    virtual bool GetElementSize(HDC DC, const TThemedElementDetails& Details, TElementSize ElementSize,
                                TSize& Size);
    // This form also passes the rectangle to be filled, which matters for esStretch, where the
    // size depends on the space available.
    virtual bool GetElementSize(HDC DC, const TThemedElementDetails& Details, const TRect& Rect,
                                TElementSize ElementSize, TSize& Size);
    virtual bool GetElementContentRect(HDC DC, const TThemedElementDetails& Details,
                                       const TRect& BoundingRect, TRect& ContentRect);
    // When this is true, the area behind the element shows through, so its background has to be
    // painted before DrawElement.
    virtual bool HasTransparentParts(const TThemedElementDetails& Details);

    virtual TColor GetStyleColor(TStyleColor Color) = 0;
    // This and GetStyleColor return a TColor, not a COLORREF. Pass the result through ColorToRGB
    // before giving it to GDI.
    virtual TColor GetStyleFontColor(TStyleFont Font) = 0;
    // A custom style maps system colours (clBtnFace ...) to its own; other colours and the
    // system style return Color unchanged.
    virtual TColor GetSystemColor(TColor Color) = 0;
    // A plain RGB value of a colour as this style shows it.
    COLORREF ColorToRGB(TColor Color) { return vcl::ColorToRGB(GetSystemColor(Color)); }

    // The theme handle the style holds for an element (the system style with themes on).
    virtual HTHEME Theme(TThemedElement Element);
    // Reopens the theme handles after a theme change.
    virtual void UpdateThemes() {}

protected:
    // Geometry shared by all styles: the built-in part model's sizes and content rectangles.
    bool LookElementSize(const TThemedElementDetails& Details, const TRect* Rect, TElementSize ElementSize,
                         TSize& Size) const;
    // Neither helper is virtual: a style changes its geometry by overriding the public
    // GetElementSize or GetElementContentRect and can call these from there. In LookElementSize
    // the rectangle is a pointer, so one routine can serve the forms with and without it.
    bool LookContentRectOf(const TThemedElementDetails& Details, const TRect& BoundingRect,
                           TRect& ContentRect) const;
};

// The active style services (the style manager's active style).
TCustomStyleServices* StyleServices();

// ---- The system style ---------------------------------------------------------------------------

// "Windows": the visual theme (UxTheme) while it is active and the application is themed,
// otherwise the classic look drawn with DrawEdge, DrawFrameControl and the system colours.
class TUxThemeStyle : public TCustomStyleServices {
public:
    TUxThemeStyle();
    // FThemes holds plain HTHEME values, which std::array does not release; an open theme handle
    // has to be given back with CloseThemeData.
    ~TUxThemeStyle() override;

    // The name is the same for the visual theme and the classic look, so it cannot tell which one
    // is being drawn; Enabled can.
    String Name() const override { return "Windows"; }
    bool Available() const override;
    // Can be false while Available is true, for example when a theme is installed but the
    // application is not themed. Test this one, not Available, to learn whether the classic look
    // is in use.
    bool Enabled() const override;
    bool IsSystemStyle() const override { return true; }

    // The default for ClipRect repeats the base class's. Default arguments are taken from the
    // static type of the call, so a different value here would make the same call behave
    // differently through a TCustomStyleServices pointer.
    bool DrawElement(HDC DC, const TThemedElementDetails& Details, const TRect& R,
                     const TRect* ClipRect = nullptr) override;
    bool DrawText(HDC DC, const TThemedElementDetails& Details, std::string_view S, TRect& R, UINT Flags,
                  TColor Color = clNone) override;
    bool GetElementColor(const TThemedElementDetails& Details, TElementColor ElementColor,
                         TColor& Color) override;
    bool HasTransparentParts(const TThemedElementDetails& Details) override;
    TColor GetStyleColor(TStyleColor Color) override;
    TColor GetStyleFontColor(TStyleFont Font) override;
    // Nothing is mapped, so the inherited ColorToRGB reduces to vcl::ColorToRGB(Color) for this
    // style.
    TColor GetSystemColor(TColor Color) override { return Color; }
    // The element is the index into FThemes and FOpened, so it must be a valid TThemedElement. The
    // handle stays with the style: callers use it but do not close it, since later calls may
    // return the same one.
    HTHEME Theme(TThemedElement Element) override;
    // Handles obtained from Theme before this call may no longer be valid after it, so fetch them
    // again instead of keeping them across a theme change.
    void UpdateThemes() override;

private:
    // The classic look, for when the visual theme is off.
    static bool DrawClassic(HDC DC, const TThemedElementDetails& Details, const TRect& R,
                            const TRect* ClipRect);
    // Counterpart of DrawClassic for colours. Both are static and so cannot touch the handle
    // arrays; whatever they need has to come in through their arguments.
    static bool ClassicColor(const TThemedElementDetails& Details, TElementColor ElementColor, TColor& Color);

    // One slot per element, indexed by TThemedElement; the braces start all of them as null.
    std::array<HTHEME, teSearchIndicators + 1> FThemes{};
    // Kept beside the handles because null is ambiguous: OpenThemeData also returns null when the
    // theme has no matching class. The flag separates "not tried yet" from "tried, nothing found".
    // Whatever resets a handle must reset its flag too, or the null would be taken for a final
    // answer.
    std::array<bool, teSearchIndicators + 1> FOpened{};
};

// The theme class of an element ("BUTTON" for teButton), or empty for elements the
// visual theme does not draw.
std::string_view ThemedElementClassName(TThemedElement Element);

} // namespace vcl
