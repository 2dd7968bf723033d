// SPDX-License-Identifier: MIT
// The visual-theme interface (uxtheme): theme handles, background and text drawing,
// theme colours, fonts and metrics, the application's theme properties, and the part,
// state and property numbers of the theme classes.
//
// Linux has no theme library, so these calls are served by a built-in theme that draws
// every part the library asks for in a blue task-pane look. The built-in theme can be
// switched off (SetVisualThemesAvailable(false), or KIV_NO_THEMES=1 in the environment at
// start): IsThemeActive is then false and OpenThemeData fails, as on a system without
// visual styles.
//
// Map: handles and return codes - application properties - drawing - colours, fonts and
// metrics - theme classes with their parts and states - property identifiers.
#pragma once

#include "platform/graphics/GdiTypes.h"
#include "platform/ui/window/Messages.h"

#include <cstdint>

namespace vcl {

// ---- Handles and return codes -------------------------------------------------------------

struct TThemeData;
using HTHEME = TThemeData*;
using HRESULT = std::int32_t;

// Success codes are zero or positive and errors are negative; SUCCEEDED and FAILED look at the
// sign alone.
inline constexpr HRESULT S_OK = 0;
// Positive, so SUCCEEDED accepts it although it differs from S_OK.
inline constexpr HRESULT S_FALSE = 1;
// The literal does not fit a signed 32-bit value; the cast keeps its bits and so sets the sign.
// 0x80004001 becomes -2147467263, which FAILED recognises.
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
// Returned when a required DC, rectangle, text or result pointer is null. An invalid handle is
// reported ahead of it.
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
// Returned for a handle that is null or already closed, and by DrawThemeParentBackground when the
// window is not a child with a parent.
inline constexpr HRESULT E_HANDLE = static_cast<HRESULT>(0x80070006u);
// Returned by the drawing and metric calls for an undefined part, and by GetThemeSysFont for an
// identifier it does not serve. GetThemeColor and GetThemeFont report a missing property as
// E_PROP_ID_UNSUPPORTED instead.
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
// The part, state or property is not defined by the theme.
inline constexpr HRESULT E_PROP_ID_UNSUPPORTED = static_cast<HRESULT>(0x80070490u);

// True for S_FALSE too, so it is not the same test as comparing with S_OK.
constexpr bool SUCCEEDED(HRESULT hr) {
    return hr >= 0;
}
// The exact opposite of SUCCEEDED: a code satisfies one or the other.
constexpr bool FAILED(HRESULT hr) {
    return hr < 0;
}

// ---- Availability and application properties ------------------------------------------------

inline constexpr DWORD STAP_ALLOW_NONCLIENT = 1;
// OpenThemeData requires this bit; STAP_ALLOW_NONCLIENT alone is not enough to get a handle.
inline constexpr DWORD STAP_ALLOW_CONTROLS = 2;
// Stored and returned like the others, but it does not by itself make IsAppThemed true.
inline constexpr DWORD STAP_ALLOW_WEBCONTENT = 4;
// The mask SetThemeAppProperties applies: 1 | 2 | 4 = 7. A new flag has to be added here or it is
// silently dropped.
inline constexpr DWORD STAP_VALIDBITS = STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS | STAP_ALLOW_WEBCONTENT;

// The stand-in for "the theme library is installed and a visual style is selected". The
// first answer comes from the environment (KIV_NO_THEMES=1 switches themes off). A change
// reaches every window as WM_THEMECHANGED.
void SetVisualThemesAvailable(bool Value);
// The first call reads the environment and remembers the answer. Changing the variable afterwards
// has no effect; SetVisualThemesAvailable does.
bool VisualThemesAvailable();

// A visual style is active for the user.
BOOL IsThemeActive();
// The application's windows are themed: the style is active and the application allows
// themes for its controls or its frames.
BOOL IsAppThemed();
// Replaces all flags instead of adding to them; to add one, combine it with
// GetThemeAppProperties(). Passing 0 makes IsAppThemed false and OpenThemeData return null, while
// handles already open keep working.
void SetThemeAppProperties(DWORD flags);
DWORD GetThemeAppProperties(); // STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS at start

// ---- Handles -----------------------------------------------------------------------------------

// classList holds theme class names separated by ';' (case-insensitive); the first one the
// theme knows is opened. Null when themes are off, the application does not allow themed
// controls, or no class is known.
HTHEME OpenThemeData(HWND hwnd, const char* classList);
// Takes a handle from OpenThemeData that has not been closed yet; anything else gives E_HANDLE.
// The window's remembered handle goes with it: after opening A and then B for one window, closing
// B leaves GetWindowTheme null even though A is still open.
HRESULT CloseThemeData(HTHEME theme);
// The theme handle opened last for the window (OpenThemeData remembers it), or null.
HTHEME GetWindowTheme(HWND hwnd);

// ---- Drawing -----------------------------------------------------------------------------------

// Draws the part in the state over rect, clipped to clip when given.
HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int partId, int stateId, const TRect* rect,
                            const TRect* clip);

// DrawThemeText textFlags2
inline constexpr DWORD DTT_GRAYED = 0x00000001;

// The text in the DC's font, in the part's text colour (grey with DTT_GRAYED); textFlags
// are DrawText's. count -1: up to the terminating NUL.
HRESULT DrawThemeText(HTHEME theme, HDC dc, int partId, int stateId, const char* text, int count,
                      DWORD textFlags, DWORD textFlags2, const TRect* rect);
// The edge of DrawEdge in the part's colours; content receives the rectangle inside it.
HRESULT DrawThemeEdge(HTHEME theme, HDC dc, int partId, int stateId, const TRect* destRect, UINT edge,
                      UINT flags, TRect* contentRect);
// Paints, under a child window, the part of its parent that the child covers: the parent
// erases and paints into the child's DC with the origin moved to the parent's client area.
HRESULT DrawThemeParentBackground(HWND hwnd, HDC dc, const TRect* rect);

// Also FALSE for a null or closed handle, so FALSE alone does not prove that the part is opaque.
BOOL IsThemeBackgroundPartiallyTransparent(HTHEME theme, int partId, int stateId);
// The same test guards the drawing calls: where this is FALSE for an open handle,
// DrawThemeBackground returns E_INVALIDARG. A null or closed handle gives FALSE as well.
BOOL IsThemePartDefined(HTHEME theme, int partId, int stateId);

// ---- Colours, fonts, metrics -------------------------------------------------------------------

enum THEMESIZE { TS_MIN = 0, TS_TRUE = 1, TS_DRAW = 2 };

// propId is one of the TMT_ colour identifiers below. The result is written only together with
// S_OK, so a default stored beforehand survives a failure.
HRESULT GetThemeColor(HTHEME theme, int partId, int stateId, int propId, COLORREF* color);
// TMT_FONT gives the part's own font, bold or normal; any other propId is passed on to
// GetThemeSysFont. The DC is not used: the height follows the screen's resolution.
HRESULT GetThemeFont(HTHEME theme, HDC dc, int partId, int stateId, int propId, LOGFONT* font);
// A system colour (COLOR_* index) as the theme sees it.
COLORREF GetThemeSysColor(HTHEME theme, int colorId);
// TMT_CAPTIONFONT ... TMT_ICONTITLEFONT.
HRESULT GetThemeSysFont(HTHEME theme, int fontId, LOGFONT* font);
// SM_CXVSCROLL and the other sizes of GetSystemMetrics.
int GetThemeSysSize(HTHEME theme, int sizeId);
// TS_TRUE gives the part's own size, TS_DRAW fits that size to rect, and TS_MIN falls back to
// padding and border when the part's own width is zero. rect may be null and matters for TS_DRAW
// alone; the DC is not used.
HRESULT GetThemePartSize(HTHEME theme, HDC dc, int partId, int stateId, const TRect* rect, THEMESIZE size,
                         TSize* result);
// Both rectangles are required, and the result is written only on S_OK. The DC is not used.
HRESULT GetThemeBackgroundContentRect(HTHEME theme, HDC dc, int partId, int stateId,
                                      const TRect* boundingRect, TRect* contentRect);
// The width and height of the text in the DC's font (the bounding rectangle's origin).
HRESULT GetThemeTextExtent(HTHEME theme, HDC dc, int partId, int stateId, const char* text, int count,
                           DWORD textFlags, const TRect* boundingRect, TRect* extentRect);

// ---- Theme classes, parts and states ---------------------------------------------------------
// The numbers are the platform's (vssym32).

// "EXPLORERBAR"
inline constexpr int EBP_HEADERBACKGROUND = 1;
// Part numbers have meaning only with a handle of their own class: 2 is this part here but
// BP_RADIOBUTTON for "BUTTON".
inline constexpr int EBP_HEADERCLOSE = 2;
inline constexpr int EBP_HEADERPIN = 3;
inline constexpr int EBP_IEBARMENU = 4;
inline constexpr int EBP_NORMALGROUPBACKGROUND = 5;
inline constexpr int EBP_NORMALGROUPCOLLAPSE = 6;
inline constexpr int EBP_NORMALGROUPEXPAND = 7;
inline constexpr int EBP_NORMALGROUPHEAD = 8;
// The special group repeats the normal group's four parts in the same order, 4 higher:
// EBP_NORMALGROUPHEAD 8 becomes EBP_SPECIALGROUPHEAD 12.
inline constexpr int EBP_SPECIALGROUPBACKGROUND = 9;
inline constexpr int EBP_SPECIALGROUPCOLLAPSE = 10;
inline constexpr int EBP_SPECIALGROUPEXPAND = 11;
inline constexpr int EBP_SPECIALGROUPHEAD = 12;
// State numbers start at 1 in each set. Apart from EBHP_, the sets of this class are all normal 1,
// hot 2, pressed 3, so one computed state serves any of them.
inline constexpr int EBHC_NORMAL = 1, EBHC_HOT = 2, EBHC_PRESSED = 3;
// Selected states lie 3 above the plain ones: EBHP_HOT 2 becomes EBHP_SELECTEDHOT 5.
inline constexpr int EBHP_NORMAL = 1, EBHP_HOT = 2, EBHP_PRESSED = 3, EBHP_SELECTEDNORMAL = 4,
                     EBHP_SELECTEDHOT = 5, EBHP_SELECTEDPRESSED = 6;
inline constexpr int EBM_NORMAL = 1, EBM_HOT = 2, EBM_PRESSED = 3;
inline constexpr int EBNGC_NORMAL = 1, EBNGC_HOT = 2, EBNGC_PRESSED = 3;
inline constexpr int EBNGE_NORMAL = 1, EBNGE_HOT = 2, EBNGE_PRESSED = 3;
inline constexpr int EBSGC_NORMAL = 1, EBSGC_HOT = 2, EBSGC_PRESSED = 3;
inline constexpr int EBSGE_NORMAL = 1, EBSGE_HOT = 2, EBSGE_PRESSED = 3;

// "BUTTON"
inline constexpr int BP_PUSHBUTTON = 1;
inline constexpr int BP_RADIOBUTTON = 2;
inline constexpr int BP_CHECKBOX = 3;
inline constexpr int BP_GROUPBOX = 4;
inline constexpr int BP_USERBUTTON = 5;
inline constexpr int BP_COMMANDLINK = 6;
inline constexpr int BP_COMMANDLINKGLYPH = 7;
// Disabled comes before defaulted, so a range test such as "at least PBS_DISABLED" would also
// catch default buttons.
inline constexpr int PBS_NORMAL = 1, PBS_HOT = 2, PBS_PRESSED = 3, PBS_DISABLED = 4, PBS_DEFAULTED = 5,
                     PBS_DEFAULTED_ANIMATING = 6;
// Checked states lie 4 above the unchecked ones: RBS_UNCHECKEDHOT 2 becomes RBS_CHECKEDHOT 6.
inline constexpr int RBS_UNCHECKEDNORMAL = 1, RBS_UNCHECKEDHOT = 2, RBS_UNCHECKEDPRESSED = 3,
                     RBS_UNCHECKEDDISABLED = 4, RBS_CHECKEDNORMAL = 5, RBS_CHECKEDHOT = 6,
                     RBS_CHECKEDPRESSED = 7, RBS_CHECKEDDISABLED = 8;
// Five blocks of four, each in the order normal, hot, pressed, disabled. A state is 4 * block + 1
// to 4: mixed is block 2, so mixed pressed is 4 * 2 + 3 = 11.
inline constexpr int CBS_UNCHECKEDNORMAL = 1, CBS_UNCHECKEDHOT = 2, CBS_UNCHECKEDPRESSED = 3,
                     CBS_UNCHECKEDDISABLED = 4, CBS_CHECKEDNORMAL = 5, CBS_CHECKEDHOT = 6,
                     CBS_CHECKEDPRESSED = 7, CBS_CHECKEDDISABLED = 8, CBS_MIXEDNORMAL = 9, CBS_MIXEDHOT = 10,
                     CBS_MIXEDPRESSED = 11, CBS_MIXEDDISABLED = 12, CBS_IMPLICITNORMAL = 13,
                     CBS_IMPLICITHOT = 14, CBS_IMPLICITPRESSED = 15, CBS_IMPLICITDISABLED = 16,
                     CBS_EXCLUDEDNORMAL = 17, CBS_EXCLUDEDHOT = 18, CBS_EXCLUDEDPRESSED = 19,
                     CBS_EXCLUDEDDISABLED = 20;
// Disabled is 2 here, the number that means hot for a push button, so a PBS_ state cannot be
// passed on for a group box.
inline constexpr int GBS_NORMAL = 1, GBS_DISABLED = 2;
// Numbered exactly like PBS_, up to the animating state 6.
inline constexpr int CMDLS_NORMAL = 1, CMDLS_HOT = 2, CMDLS_PRESSED = 3, CMDLS_DISABLED = 4,
                     CMDLS_DEFAULTED = 5, CMDLS_DEFAULTED_ANIMATING = 6;
// Stops at 5: CMDLS_DEFAULTED_ANIMATING has no counterpart for the glyph and must be mapped to
// another state first.
inline constexpr int CMDLGS_NORMAL = 1, CMDLGS_HOT = 2, CMDLGS_PRESSED = 3, CMDLGS_DISABLED = 4,
                     CMDLGS_DEFAULTED = 5;

// "SCROLLBAR"
inline constexpr int SBP_ARROWBTN = 1;
inline constexpr int SBP_THUMBBTNHORZ = 2;
inline constexpr int SBP_THUMBBTNVERT = 3;
// For the tracks, lower comes before upper in each direction, and the vertical number is the
// horizontal one plus 2.
inline constexpr int SBP_LOWERTRACKHORZ = 4;
inline constexpr int SBP_UPPERTRACKHORZ = 5;
inline constexpr int SBP_LOWERTRACKVERT = 6;
inline constexpr int SBP_UPPERTRACKVERT = 7;
inline constexpr int SBP_GRIPPERHORZ = 8;
inline constexpr int SBP_GRIPPERVERT = 9;
inline constexpr int SBP_SIZEBOX = 10;
// Blocks of four for up, down, left and right, each normal, hot, pressed, disabled. The hover
// states were given their own block at the end, in the same direction order, so down hover is 17 +
// 1 = 18 and not part of the block 5 to 8.
inline constexpr int ABS_UPNORMAL = 1, ABS_UPHOT = 2, ABS_UPPRESSED = 3, ABS_UPDISABLED = 4,
                     ABS_DOWNNORMAL = 5, ABS_DOWNHOT = 6, ABS_DOWNPRESSED = 7, ABS_DOWNDISABLED = 8,
                     ABS_LEFTNORMAL = 9, ABS_LEFTHOT = 10, ABS_LEFTPRESSED = 11, ABS_LEFTDISABLED = 12,
                     ABS_RIGHTNORMAL = 13, ABS_RIGHTHOT = 14, ABS_RIGHTPRESSED = 15, ABS_RIGHTDISABLED = 16,
                     ABS_UPHOVER = 17, ABS_DOWNHOVER = 18, ABS_LEFTHOVER = 19, ABS_RIGHTHOVER = 20;
// Hover is a separate state from hot and sits after disabled, not beside SCRBS_HOT.
inline constexpr int SCRBS_NORMAL = 1, SCRBS_HOT = 2, SCRBS_PRESSED = 3, SCRBS_DISABLED = 4, SCRBS_HOVER = 5;
// The half-size variants follow the four full ones in the same corner order, 4 higher:
// SZB_TOPLEFTALIGN 4 becomes SZB_HALFTOPLEFTALIGN 8.
inline constexpr int SZB_RIGHTALIGN = 1, SZB_LEFTALIGN = 2, SZB_TOPRIGHTALIGN = 3, SZB_TOPLEFTALIGN = 4,
                     SZB_HALFBOTTOMRIGHTALIGN = 5, SZB_HALFBOTTOMLEFTALIGN = 6, SZB_HALFTOPRIGHTALIGN = 7,
                     SZB_HALFTOPLEFTALIGN = 8;

// "EDIT"
inline constexpr int EP_EDITTEXT = 1;
inline constexpr int EP_CARET = 2;
inline constexpr int EP_BACKGROUND = 3;
inline constexpr int EP_PASSWORD = 4;
inline constexpr int EP_BACKGROUNDWITHBORDER = 5;
// The four border parts can be computed: 6, plus 1 for a horizontal and 2 for a vertical scroll
// bar, so both together give 9.
inline constexpr int EP_EDITBORDER_NOSCROLL = 6;
inline constexpr int EP_EDITBORDER_HSCROLL = 7;
inline constexpr int EP_EDITBORDER_VSCROLL = 8;
inline constexpr int EP_EDITBORDER_HVSCROLL = 9;
// Selected takes number 3 here, which moves disabled, focused, read-only and assist one above
// their EBS_ numbers.
inline constexpr int ETS_NORMAL = 1, ETS_HOT = 2, ETS_SELECTED = 3, ETS_DISABLED = 4, ETS_FOCUSED = 5,
                     ETS_READONLY = 6, ETS_ASSIST = 7, ETS_CUEBANNER = 8;
// No selected state, so disabled is 3 where ETS_DISABLED is 4. Passing an ETS_ number with an EBS_
// part would pick the wrong state.
inline constexpr int EBS_NORMAL = 1, EBS_HOT = 2, EBS_DISABLED = 3, EBS_FOCUSED = 4, EBS_READONLY = 5,
                     EBS_ASSIST = 6;
// Disabled is 3 and focused 4, the reverse of the four border sets that follow.
inline constexpr int EBWBS_NORMAL = 1, EBWBS_HOT = 2, EBWBS_DISABLED = 3, EBWBS_FOCUSED = 4;
// This set and EPSH_, EPSV_ and EPSHV_ share one numbering, so the state can be chosen before the
// border part is known.
inline constexpr int EPSN_NORMAL = 1, EPSN_HOT = 2, EPSN_FOCUSED = 3, EPSN_DISABLED = 4;
inline constexpr int EPSH_NORMAL = 1, EPSH_HOT = 2, EPSH_FOCUSED = 3, EPSH_DISABLED = 4;
inline constexpr int EPSV_NORMAL = 1, EPSV_HOT = 2, EPSV_FOCUSED = 3, EPSV_DISABLED = 4;
inline constexpr int EPSHV_NORMAL = 1, EPSHV_HOT = 2, EPSHV_FOCUSED = 3, EPSHV_DISABLED = 4;

// "COMBOBOX"
inline constexpr int CP_DROPDOWNBUTTON = 1;
inline constexpr int CP_BACKGROUND = 2;
inline constexpr int CP_TRANSPARENTBACKGROUND = 3;
inline constexpr int CP_BORDER = 4;
inline constexpr int CP_READONLY = 5;
// Right is 6 and left is 7, the opposite of the usual left-to-right order.
inline constexpr int CP_DROPDOWNBUTTONRIGHT = 6;
inline constexpr int CP_DROPDOWNBUTTONLEFT = 7;
inline constexpr int CP_CUEBANNER = 8;
// CBRO_, CBXSR_, CBXSL_ and CBCB_ use these same four numbers; CBTBS_ and CBB_ do not.
inline constexpr int CBXS_NORMAL = 1, CBXS_HOT = 2, CBXS_PRESSED = 3, CBXS_DISABLED = 4;
// Disabled 3, focused 4. CBB_ has these two the other way round, so background and border need
// separate state mappings.
inline constexpr int CBTBS_NORMAL = 1, CBTBS_HOT = 2, CBTBS_DISABLED = 3, CBTBS_FOCUSED = 4;
inline constexpr int CBB_NORMAL = 1, CBB_HOT = 2, CBB_FOCUSED = 3, CBB_DISABLED = 4;
inline constexpr int CBRO_NORMAL = 1, CBRO_HOT = 2, CBRO_PRESSED = 3, CBRO_DISABLED = 4;
inline constexpr int CBXSR_NORMAL = 1, CBXSR_HOT = 2, CBXSR_PRESSED = 3, CBXSR_DISABLED = 4;
inline constexpr int CBXSL_NORMAL = 1, CBXSL_HOT = 2, CBXSL_PRESSED = 3, CBXSL_DISABLED = 4;
inline constexpr int CBCB_NORMAL = 1, CBCB_HOT = 2, CBCB_PRESSED = 3, CBCB_DISABLED = 4;

// "LISTBOX"
inline constexpr int LBCP_BORDER_HSCROLL = 1;
// The borders are not in the order of the edit ones: both scroll bars is 2 and none is 3, so the
// sum used for EP_EDITBORDER_ does not work here.
inline constexpr int LBCP_BORDER_HVSCROLL = 2;
inline constexpr int LBCP_BORDER_NOSCROLL = 3;
inline constexpr int LBCP_BORDER_VSCROLL = 4;
inline constexpr int LBCP_ITEM = 5;
// Focused comes before hot, unlike the edit border sets, where hot is 2 and focused 3.
inline constexpr int LBPSN_NORMAL = 1, LBPSN_FOCUSED = 2, LBPSN_HOT = 3, LBPSN_DISABLED = 4;
// There is no normal state: 1 already means hot. An item that is neither hot nor selected has no
// number in this set.
inline constexpr int LBPSI_HOT = 1, LBPSI_HOTSELECTED = 2, LBPSI_SELECTED = 3, LBPSI_SELECTEDNOTFOCUS = 4;

// "LISTVIEW"
inline constexpr int LVP_LISTITEM = 1;
inline constexpr int LVP_LISTGROUP = 2;
inline constexpr int LVP_LISTDETAIL = 3;
inline constexpr int LVP_LISTSORTEDDETAIL = 4;
inline constexpr int LVP_EMPTYTEXT = 5;
inline constexpr int LVP_GROUPHEADER = 6;
inline constexpr int LVP_GROUPHEADERLINE = 7;
inline constexpr int LVP_EXPANDBUTTON = 8;
inline constexpr int LVP_COLLAPSEBUTTON = 9;
inline constexpr int LVP_COLUMNDETAIL = 10;
// Same numbering as TREIS_ in "TREEVIEW". Hot and selected together is a state of its own, 6, and
// not a combination of 2 and 3.
inline constexpr int LISS_NORMAL = 1, LISS_HOT = 2, LISS_SELECTED = 3, LISS_DISABLED = 4,
                     LISS_SELECTEDNOTFOCUS = 5, LISS_HOTSELECTED = 6;
// Hover and pushed carry the numbers 2 and 3 that other sets call hot and pressed; LVCB_ is
// identical.
inline constexpr int LVEB_NORMAL = 1, LVEB_HOVER = 2, LVEB_PUSHED = 3;
inline constexpr int LVCB_NORMAL = 1, LVCB_HOVER = 2, LVCB_PUSHED = 3;

// "TREEVIEW"
inline constexpr int TVP_TREEITEM = 1;
inline constexpr int TVP_GLYPH = 2;
inline constexpr int TVP_BRANCH = 3;
// A hot glyph is a different part, not a state of TVP_GLYPH. The state sets of both merely tell
// closed (1) from opened (2).
inline constexpr int TVP_HOTGLYPH = 4;
inline constexpr int TREIS_NORMAL = 1, TREIS_HOT = 2, TREIS_SELECTED = 3, TREIS_DISABLED = 4,
                     TREIS_SELECTEDNOTFOCUS = 5, TREIS_HOTSELECTED = 6;
inline constexpr int GLPS_CLOSED = 1, GLPS_OPENED = 2;
inline constexpr int HGLPS_CLOSED = 1, HGLPS_OPENED = 2;

// "HEADER"
inline constexpr int HP_HEADERITEM = 1;
inline constexpr int HP_HEADERITEMLEFT = 2;
inline constexpr int HP_HEADERITEMRIGHT = 3;
inline constexpr int HP_HEADERSORTARROW = 4;
inline constexpr int HP_HEADERDROPDOWN = 5;
inline constexpr int HP_HEADERDROPDOWNFILTER = 6;
inline constexpr int HP_HEADEROVERFLOW = 7;
// No disabled state exists for header items; 4 is not defined in this set.
inline constexpr int HIS_NORMAL = 1, HIS_HOT = 2, HIS_PRESSED = 3;
inline constexpr int HSAS_SORTEDUP = 1, HSAS_SORTEDDOWN = 2;
// Soft hot takes number 2, which moves hot to 3, whereas HIS_HOT and HOFS_HOT are 2.
inline constexpr int HDDS_NORMAL = 1, HDDS_SOFTHOT = 2, HDDS_HOT = 3;
inline constexpr int HDDFS_NORMAL = 1, HDDFS_SOFTHOT = 2, HDDFS_HOT = 3;
inline constexpr int HOFS_NORMAL = 1, HOFS_HOT = 2;

// "STATUS"
inline constexpr int SP_PANE = 1;
// The pane that holds the grip and the grip itself are two parts. No states are listed for this
// class.
inline constexpr int SP_GRIPPERPANE = 2;
inline constexpr int SP_GRIPPER = 3;

// "TOOLTIP"
inline constexpr int TTP_STANDARD = 1;
inline constexpr int TTP_STANDARDTITLE = 2;
inline constexpr int TTP_BALLOON = 3;
inline constexpr int TTP_BALLOONTITLE = 4;
inline constexpr int TTP_CLOSE = 5;
inline constexpr int TTP_BALLOONSTEM = 6;
inline constexpr int TTP_WRENCH = 7;
// TTBS_ uses the same two numbers, so standard and balloon tips can share one state value.
inline constexpr int TTSS_NORMAL = 1, TTSS_LINK = 2;
inline constexpr int TTBS_NORMAL = 1, TTBS_LINK = 2;
inline constexpr int TTCS_NORMAL = 1, TTCS_HOT = 2, TTCS_PRESSED = 3;
// Upward stems run left, centre, right and downward stems right, centre, left. Flipping a stem
// vertically is therefore 7 minus the state: up-left 1 becomes down-left 6, and centred 2 becomes
// 5.
inline constexpr int TTBSS_POINTINGUPLEFTWALL = 1, TTBSS_POINTINGUPCENTERED = 2,
                     TTBSS_POINTINGUPRIGHTWALL = 3, TTBSS_POINTINGDOWNRIGHTWALL = 4,
                     TTBSS_POINTINGDOWNCENTERED = 5, TTBSS_POINTINGDOWNLEFTWALL = 6;
inline constexpr int TTWS_NORMAL = 1, TTWS_HOT = 2, TTWS_PRESSED = 3;

// "WINDOW"
inline constexpr int WP_CAPTION = 1;
// Captions come in pairs, the small one being the normal number plus 1: 1 and 2, 3 and 4, 5 and 6.
inline constexpr int WP_SMALLCAPTION = 2;
inline constexpr int WP_MINCAPTION = 3;
inline constexpr int WP_SMALLMINCAPTION = 4;
inline constexpr int WP_MAXCAPTION = 5;
inline constexpr int WP_SMALLMAXCAPTION = 6;
inline constexpr int WP_FRAMELEFT = 7;
inline constexpr int WP_FRAMERIGHT = 8;
inline constexpr int WP_FRAMEBOTTOM = 9;
// The small frame sides repeat left, right, bottom 3 higher than the normal ones.
inline constexpr int WP_SMALLFRAMELEFT = 10;
inline constexpr int WP_SMALLFRAMERIGHT = 11;
inline constexpr int WP_SMALLFRAMEBOTTOM = 12;
inline constexpr int WP_SYSBUTTON = 13;
// An MDI button is its normal button plus 1, with two exceptions: the close button has its small
// version in between, so MDI close is 18 + 2 = 20, and the maximise button has no MDI part.
inline constexpr int WP_MDISYSBUTTON = 14;
inline constexpr int WP_MINBUTTON = 15;
inline constexpr int WP_MDIMINBUTTON = 16;
inline constexpr int WP_MAXBUTTON = 17;
inline constexpr int WP_CLOSEBUTTON = 18;
inline constexpr int WP_SMALLCLOSEBUTTON = 19;
inline constexpr int WP_MDICLOSEBUTTON = 20;
inline constexpr int WP_RESTOREBUTTON = 21;
inline constexpr int WP_MDIRESTOREBUTTON = 22;
inline constexpr int WP_HELPBUTTON = 23;
inline constexpr int WP_MDIHELPBUTTON = 24;
inline constexpr int WP_HORZSCROLL = 25;
inline constexpr int WP_HORZTHUMB = 26;
inline constexpr int WP_VERTSCROLL = 27;
inline constexpr int WP_VERTTHUMB = 28;
inline constexpr int WP_DIALOG = 29;
// The sizing templates run from 30 to 37 in pairs of normal and small, so here too small is the
// normal number plus 1.
inline constexpr int WP_CAPTIONSIZINGTEMPLATE = 30;
inline constexpr int WP_SMALLCAPTIONSIZINGTEMPLATE = 31;
inline constexpr int WP_FRAMELEFTSIZINGTEMPLATE = 32;
inline constexpr int WP_SMALLFRAMELEFTSIZINGTEMPLATE = 33;
inline constexpr int WP_FRAMERIGHTSIZINGTEMPLATE = 34;
inline constexpr int WP_SMALLFRAMERIGHTSIZINGTEMPLATE = 35;
inline constexpr int WP_FRAMEBOTTOMSIZINGTEMPLATE = 36;
inline constexpr int WP_SMALLFRAMEBOTTOMSIZINGTEMPLATE = 37;
inline constexpr int WP_FRAME = 38;
// Frames, in the FS_ set, have no disabled state; CS_DISABLED 3 must not be passed for them.
inline constexpr int CS_ACTIVE = 1, CS_INACTIVE = 2, CS_DISABLED = 3;
inline constexpr int FS_ACTIVE = 1, FS_INACTIVE = 2;
// Shares its prefix with the check box states of "BUTTON" but belongs to window buttons:
// CBS_PUSHED is 3, and so is CBS_UNCHECKEDPRESSED. The compiler cannot tell the two sets apart,
// since both are plain int.
inline constexpr int CBS_NORMAL = 1, CBS_HOT = 2, CBS_PUSHED = 3, CBS_DISABLED = 4;
inline constexpr int MINBS_NORMAL = 1, MINBS_HOT = 2, MINBS_PUSHED = 3, MINBS_DISABLED = 4;
inline constexpr int MAXBS_NORMAL = 1, MAXBS_HOT = 2, MAXBS_PUSHED = 3, MAXBS_DISABLED = 4;
// The same prefix clash exists here with the radio button states above.
inline constexpr int RBS_NORMAL = 1, RBS_HOT = 2, RBS_PUSHED = 3, RBS_DISABLED = 4;
inline constexpr int HBS_NORMAL = 1, HBS_HOT = 2, HBS_PUSHED = 3, HBS_DISABLED = 4;
inline constexpr int SBS_NORMAL = 1, SBS_HOT = 2, SBS_PUSHED = 3, SBS_DISABLED = 4;

// "TAB"
inline constexpr int TABP_TABITEM = 1;
inline constexpr int TABP_TABITEMLEFTEDGE = 2;
inline constexpr int TABP_TABITEMRIGHTEDGE = 3;
inline constexpr int TABP_TABITEMBOTHEDGE = 4;
inline constexpr int TABP_TOPTABITEM = 5;
// The top tab items repeat the four plain ones in the same order, 4 higher: TABP_TABITEMBOTHEDGE 4
// becomes TABP_TOPTABITEMBOTHEDGE 8.
inline constexpr int TABP_TOPTABITEMLEFTEDGE = 6;
inline constexpr int TABP_TOPTABITEMRIGHTEDGE = 7;
inline constexpr int TABP_TOPTABITEMBOTHEDGE = 8;
inline constexpr int TABP_PANE = 9;
inline constexpr int TABP_BODY = 10;
inline constexpr int TABP_AEROWIZARDBODY = 11;
// Focused follows disabled here; TUS_ in "TRACKBAR" has focused 4 and disabled 5.
inline constexpr int TIS_NORMAL = 1, TIS_HOT = 2, TIS_SELECTED = 3, TIS_DISABLED = 4, TIS_FOCUSED = 5;

// "PROGRESS"
inline constexpr int PP_BAR = 1;
inline constexpr int PP_BARVERT = 2;
inline constexpr int PP_CHUNK = 3;
inline constexpr int PP_CHUNKVERT = 4;
inline constexpr int PP_FILL = 5;
inline constexpr int PP_FILLVERT = 6;
inline constexpr int PP_PULSEOVERLAY = 7;
inline constexpr int PP_MOVEOVERLAY = 8;
// The vertical overlays lie 2 above the horizontal ones, whereas bar, chunk, fill and transparent
// bar have their vertical form at plus 1.
inline constexpr int PP_PULSEOVERLAYVERT = 9;
inline constexpr int PP_MOVEOVERLAYVERT = 10;
inline constexpr int PP_TRANSPARENTBAR = 11;
inline constexpr int PP_TRANSPARENTBARVERT = 12;
inline constexpr int PBBS_NORMAL = 1, PBBS_PARTIAL = 2;
// Partial is 4 here but 2 in PBBS_, where 2 in this set means error.
inline constexpr int PBFS_NORMAL = 1, PBFS_ERROR = 2, PBFS_PAUSED = 3, PBFS_PARTIAL = 4;

// "TRACKBAR"
inline constexpr int TKP_TRACK = 1;
inline constexpr int TKP_TRACKVERT = 2;
inline constexpr int TKP_THUMB = 3;
inline constexpr int TKP_THUMBBOTTOM = 4;
inline constexpr int TKP_THUMBTOP = 5;
// The vertical thumbs lie 3 above the horizontal ones, in the order plain, bottom and left, top
// and right.
inline constexpr int TKP_THUMBVERT = 6;
inline constexpr int TKP_THUMBLEFT = 7;
inline constexpr int TKP_THUMBRIGHT = 8;
inline constexpr int TKP_TICS = 9;
inline constexpr int TKP_TICSVERT = 10;
inline constexpr int TUS_NORMAL = 1, TUS_HOT = 2, TUS_PRESSED = 3, TUS_FOCUSED = 4, TUS_DISABLED = 5;
inline constexpr int TRS_NORMAL = 1;
inline constexpr int TRVS_NORMAL = 1;

// "SPIN"
inline constexpr int SPNP_UP = 1;
inline constexpr int SPNP_DOWN = 2;
// The horizontal pair is the vertical pair plus 2.
inline constexpr int SPNP_UPHORZ = 3;
inline constexpr int SPNP_DOWNHORZ = 4;
// All four arrow sets of this class use the same numbers, so one state value fits any of the
// parts.
inline constexpr int UPS_NORMAL = 1, UPS_HOT = 2, UPS_PRESSED = 3, UPS_DISABLED = 4;
inline constexpr int DNS_NORMAL = 1, DNS_HOT = 2, DNS_PRESSED = 3, DNS_DISABLED = 4;
inline constexpr int UPHZS_NORMAL = 1, UPHZS_HOT = 2, UPHZS_PRESSED = 3, UPHZS_DISABLED = 4;
inline constexpr int DNHZS_NORMAL = 1, DNHZS_HOT = 2, DNHZS_PRESSED = 3, DNHZS_DISABLED = 4;

// "TOOLBAR"
inline constexpr int TP_BUTTON = 1;
inline constexpr int TP_DROPDOWNBUTTON = 2;
inline constexpr int TP_SPLITBUTTON = 3;
inline constexpr int TP_SPLITBUTTONDROPDOWN = 4;
inline constexpr int TP_SEPARATOR = 5;
inline constexpr int TP_SEPARATORVERT = 6;
inline constexpr int TP_DROPDOWNBUTTONGLYPH = 7;
// The TS_ prefix is also used by THEMESIZE: TS_DRAW and TS_HOT are both 2. An enum value converts
// to int unasked, so a size passed by mistake as a stateId still compiles.
inline constexpr int TS_NORMAL = 1, TS_HOT = 2, TS_PRESSED = 3, TS_DISABLED = 4, TS_CHECKED = 5,
                     TS_HOTCHECKED = 6, TS_NEARHOT = 7, TS_OTHERSIDEHOT = 8;

// "MENU"
inline constexpr int MENU_MENUITEM_TMSCHEMA = 1;
// Numbers 1 to 6 carry the _TMSCHEMA suffix; the parts from MENU_BARBACKGROUND on continue the
// same sequence from 7.
inline constexpr int MENU_MENUDROPDOWN_TMSCHEMA = 2;
inline constexpr int MENU_MENUBARITEM_TMSCHEMA = 3;
inline constexpr int MENU_MENUBARDROPDOWN_TMSCHEMA = 4;
inline constexpr int MENU_CHEVRON_TMSCHEMA = 5;
inline constexpr int MENU_SEPARATOR_TMSCHEMA = 6;
inline constexpr int MENU_BARBACKGROUND = 7;
inline constexpr int MENU_BARITEM = 8;
inline constexpr int MENU_POPUPBACKGROUND = 9;
inline constexpr int MENU_POPUPBORDERS = 10;
inline constexpr int MENU_POPUPCHECK = 11;
inline constexpr int MENU_POPUPCHECKBACKGROUND = 12;
inline constexpr int MENU_POPUPGUTTER = 13;
inline constexpr int MENU_POPUPITEM = 14;
inline constexpr int MENU_POPUPSEPARATOR = 15;
inline constexpr int MENU_POPUPSUBMENU = 16;
inline constexpr int MENU_SYSTEMCLOSE = 17;
inline constexpr int MENU_SYSTEMMAXIMIZE = 18;
inline constexpr int MENU_SYSTEMMINIMIZE = 19;
inline constexpr int MENU_SYSTEMRESTORE = 20;
inline constexpr int MS_NORMAL = 1, MS_SELECTED = 2, MS_DEMOTED = 3;
inline constexpr int MB_ACTIVE = 1, MB_INACTIVE = 2;
// Disabled is 4 for bar items but 3 for popup items (MPI_), which have no pushed state, so the two
// need separate mappings.
inline constexpr int MBI_NORMAL = 1, MBI_HOT = 2, MBI_PUSHED = 3, MBI_DISABLED = 4, MBI_DISABLEDHOT = 5,
                     MBI_DISABLEDPUSHED = 6;
// Bullet states lie 2 above the check mark ones: disabled check mark 2 becomes disabled bullet 4.
inline constexpr int MC_CHECKMARKNORMAL = 1, MC_CHECKMARKDISABLED = 2, MC_BULLETNORMAL = 3,
                     MC_BULLETDISABLED = 4;
// Disabled comes first: 1 is disabled and 2 is normal, so the habit of passing 1 for a normal
// state fails for this set.
inline constexpr int MCB_DISABLED = 1, MCB_NORMAL = 2, MCB_BITMAP = 3;
inline constexpr int MPI_NORMAL = 1, MPI_HOT = 2, MPI_DISABLED = 3, MPI_DISABLEDHOT = 4;
inline constexpr int MSM_NORMAL = 1, MSM_DISABLED = 2;
inline constexpr int MSYSC_NORMAL = 1, MSYSC_DISABLED = 2;

// "TEXTSTYLE"
inline constexpr int TEXT_MAININSTRUCTION = 1;
inline constexpr int TEXT_INSTRUCTION = 2;
inline constexpr int TEXT_BODYTITLE = 3;
inline constexpr int TEXT_BODYTEXT = 4;
inline constexpr int TEXT_SECONDARYTEXT = 5;
inline constexpr int TEXT_HYPERLINKTEXT = 6;
inline constexpr int TEXT_EXPANDED = 7;
inline constexpr int TEXT_LABEL = 8;
inline constexpr int TEXT_CONTROLLABEL = 9;
// These restart at 1 and overlap the toolbar's TS_ numbers, though the part here is chosen through
// a "TEXTSTYLE" handle.
inline constexpr int TS_HYPERLINK_NORMAL = 1, TS_HYPERLINK_HOT = 2, TS_HYPERLINK_PRESSED = 3,
                     TS_HYPERLINK_DISABLED = 4;
inline constexpr int TS_CONTROLLABEL_NORMAL = 1, TS_CONTROLLABEL_DISABLED = 2;

// ---- Property identifiers --------------------------------------------------------------------

inline constexpr int TMT_FONT = 210;
// The identifiers 801 to 806 are the ones GetThemeSysFont serves; this one and the next give a
// bold font, the other four a normal one.
inline constexpr int TMT_CAPTIONFONT = 801;
inline constexpr int TMT_SMALLCAPTIONFONT = 802;
inline constexpr int TMT_MENUFONT = 803;
inline constexpr int TMT_STATUSFONT = 804;
inline constexpr int TMT_MSGBOXFONT = 805;
inline constexpr int TMT_ICONTITLEFONT = 806;
// Not among the fonts GetThemeSysFont serves, so asking for it through GetThemeFont ends in
// E_INVALIDARG.
inline constexpr int TMT_GLYPHFONT = 2601;

// In the order of the style services' element colours (TElementColor).
inline constexpr int TMT_BORDERCOLOR = 3801;
// The colour identifiers run without a gap from 3801 to 3827, 27 in all. An entry inserted or
// moved in between would break the match with the element colour order.
inline constexpr int TMT_FILLCOLOR = 3802;
// The property DrawThemeText looks up before drawing; DTT_GRAYED overrides the result.
inline constexpr int TMT_TEXTCOLOR = 3803;
inline constexpr int TMT_EDGELIGHTCOLOR = 3804;
inline constexpr int TMT_EDGEHIGHLIGHTCOLOR = 3805;
inline constexpr int TMT_EDGESHADOWCOLOR = 3806;
inline constexpr int TMT_EDGEDKSHADOWCOLOR = 3807;
inline constexpr int TMT_EDGEFILLCOLOR = 3808;
inline constexpr int TMT_TRANSPARENTCOLOR = 3809;
inline constexpr int TMT_GRADIENTCOLOR1 = 3810;
inline constexpr int TMT_GRADIENTCOLOR2 = 3811;
inline constexpr int TMT_GRADIENTCOLOR3 = 3812;
inline constexpr int TMT_GRADIENTCOLOR4 = 3813;
inline constexpr int TMT_GRADIENTCOLOR5 = 3814;
inline constexpr int TMT_SHADOWCOLOR = 3815;
inline constexpr int TMT_GLOWCOLOR = 3816;
inline constexpr int TMT_TEXTBORDERCOLOR = 3817;
inline constexpr int TMT_TEXTSHADOWCOLOR = 3818;
inline constexpr int TMT_GLYPHTEXTCOLOR = 3819;
inline constexpr int TMT_GLYPHTRANSPARENTCOLOR = 3820;
inline constexpr int TMT_FILLCOLORHINT = 3821;
inline constexpr int TMT_BORDERCOLORHINT = 3822;
inline constexpr int TMT_ACCENTCOLORHINT = 3823;
inline constexpr int TMT_TEXTCOLORHINT = 3824;
inline constexpr int TMT_HEADING1TEXTCOLOR = 3825;
inline constexpr int TMT_HEADING2TEXTCOLOR = 3826;
inline constexpr int TMT_BODYTEXTCOLOR = 3827;

} // namespace vcl
