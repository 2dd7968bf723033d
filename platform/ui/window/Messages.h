// SPDX-License-Identifier: MIT
// Window and control messages: numbers, parameter packing, flags, and typed records
// that view a TMessage.
//
// Map: handles and packing - window messages (WM_) - non-client hit-test codes (HT) -
// mouse key states (MK_) - scroll bar codes (SB_) - control messages (CM_) - virtual
// keys (VK_) - MSG - typed message records.
#pragma once

#include "platform/graphics/Colors.h"
#include "platform/graphics/GdiTypes.h"
#include "platform/rtl/Messages.h"
#include "platform/rtl/Object.h"

#include <cstdint>

namespace vcl {

// Defines the vocabulary shared by the message loop, the windows and the controls: message
// numbers, codes and flags, and the way values are packed into wParam and lParam. A sender packs
// with the MAKE functions or PointToLParam, an MSG carries the result through the queue, and a
// handler wraps the TMessage in a typed record that unpacks the same bits. The records hold a
// reference and copy nothing, so setters and Result change the message itself. The packing
// functions and the records must agree on width and sign.
struct TWnd;
using HWND = TWnd*;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using SHORT = std::int16_t;

inline constexpr BOOL FALSE = 0;
inline constexpr BOOL TRUE = 1;

// ---- Packing ------------------------------------------------------------------------------

constexpr WORD LOWORD(std::uintptr_t v) {
    // 0x12345678 gives 0x5678 here and 0x1234 from HIWORD. Both results are unsigned.
    return static_cast<WORD>(v & 0xFFFF);
}
constexpr WORD HIWORD(std::uintptr_t v) {
    return static_cast<WORD>((v >> 16) & 0xFFFF);
}
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) {
    // The high half is widened before the shift; a WORD would be promoted to int, and 0x8000 or
    // more shifted by 16 would run into its sign bit.
    return static_cast<WPARAM>(lo) | (static_cast<WPARAM>(hi) << 16);
}
// Both halves are kept as 16-bit patterns, as the platform packs them.
constexpr LPARAM MAKELPARAM(int lo, int hi) {
    // The cast to WORD drops the sign extension of a negative low half, which would otherwise
    // overwrite the high half: (-1, 5) gives 0x0005FFFF. Going through 32 unsigned bits also
    // leaves any higher bits of LPARAM zero.
    return static_cast<LPARAM>(static_cast<std::uint32_t>(static_cast<WORD>(lo)) |
                               (static_cast<std::uint32_t>(static_cast<WORD>(hi)) << 16));
}
// Mouse coordinates are signed 16-bit halves; LOWORD/HIWORD would lose the sign.
constexpr int GET_X_LPARAM(LPARAM lp) {
    // The cast to SHORT restores the sign: 0xFFFF becomes -1, as needed for a captured pointer
    // left of the window or a monitor left of the main one.
    return static_cast<SHORT>(lp & 0xFFFF);
}
constexpr int GET_Y_LPARAM(LPARAM lp) {
    return static_cast<SHORT>((lp >> 16) & 0xFFFF);
}
constexpr LPARAM PointToLParam(TPoint p) {
    // Each coordinate must fit in -32768 to 32767 to survive the round trip; 40000 would come back
    // as -25536.
    return MAKELPARAM(p.X, p.Y);
}
constexpr TPoint LParamToPoint(LPARAM lp) {
    return TPoint{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
}
constexpr int GET_WHEEL_DELTA_WPARAM(WPARAM wp) {
    // The amount is signed: a high word of 0xFF88 is -120, one step in the other direction.
    return static_cast<SHORT>(HIWORD(wp));
}
constexpr WORD GET_KEYSTATE_WPARAM(WPARAM wp) {
    return LOWORD(wp);
}

// One notch of an ordinary wheel. Finer wheels report smaller amounts, so a handler should add
// them up before dividing, or they round to zero.
inline constexpr int WHEEL_DELTA = 120;

// ---- Window messages ----------------------------------------------------------------------

inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_MOVE = 0x0003;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_ACTIVATE = 0x0006;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_ENABLE = 0x000A;
inline constexpr UINT WM_SETREDRAW = 0x000B;
inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;
// PeekMessage makes this on request for a window that needs painting, after posted messages and
// input, so it is not found in the posted queue.
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
// Made by PeekMessage from the flag that PostQuitMessage sets. It has no window, and GetMessage
// reports it by returning FALSE.
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_ERASEBKGND = 0x0014;
inline constexpr UINT WM_SYSCOLORCHANGE = 0x0015;
inline constexpr UINT WM_SHOWWINDOW = 0x0018;
inline constexpr UINT WM_ACTIVATEAPP = 0x001C;
inline constexpr UINT WM_CANCELMODE = 0x001F;
// wParam is the window; lParam packs the hit-test code in the low half and the mouse message in
// the high half.
inline constexpr UINT WM_SETCURSOR = 0x0020;
inline constexpr UINT WM_MOUSEACTIVATE = 0x0021;
inline constexpr UINT WM_GETMINMAXINFO = 0x0024;
inline constexpr UINT WM_SETFONT = 0x0030;
inline constexpr UINT WM_GETFONT = 0x0031;
inline constexpr UINT WM_WINDOWPOSCHANGING = 0x0046;
inline constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
inline constexpr UINT WM_CONTEXTMENU = 0x007B;
inline constexpr UINT WM_STYLECHANGING = 0x007C;
inline constexpr UINT WM_STYLECHANGED = 0x007D;
inline constexpr UINT WM_NCCREATE = 0x0081;
inline constexpr UINT WM_NCDESTROY = 0x0082;
inline constexpr UINT WM_NCCALCSIZE = 0x0083;
inline constexpr UINT WM_NCHITTEST = 0x0084;
inline constexpr UINT WM_NCPAINT = 0x0085;
inline constexpr UINT WM_NCACTIVATE = 0x0086;
inline constexpr UINT WM_GETDLGCODE = 0x0087;
inline constexpr UINT WM_NCMOUSEMOVE = 0x00A0;
// For each button the numbers run down, up, double click, and the client messages from
// WM_LBUTTONDOWN follow the same pattern. Input conversion adds 0, 1 or 2 to the down number, so
// this spacing must stay.
inline constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
inline constexpr UINT WM_NCLBUTTONUP = 0x00A2;
inline constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;
inline constexpr UINT WM_NCRBUTTONDOWN = 0x00A4;
inline constexpr UINT WM_NCRBUTTONUP = 0x00A5;
inline constexpr UINT WM_NCRBUTTONDBLCLK = 0x00A6;
inline constexpr UINT WM_NCMBUTTONDOWN = 0x00A7;
inline constexpr UINT WM_NCMBUTTONUP = 0x00A8;
inline constexpr UINT WM_NCMBUTTONDBLCLK = 0x00A9;
// Shares its number with WM_KEYDOWN; together with WM_KEYLAST it gives the bounds of a filter, so
// the two names cannot both be labels in one switch.
inline constexpr UINT WM_KEYFIRST = 0x0100;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_DEADCHAR = 0x0103;
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;
inline constexpr UINT WM_SYSKEYUP = 0x0105;
inline constexpr UINT WM_SYSCHAR = 0x0106;
inline constexpr UINT WM_KEYLAST = 0x0109;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
// wParam is the timer id. A non-zero lParam is the address of a TIMERPROC, which DispatchMessage
// calls instead of the window procedure.
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_HSCROLL = 0x0114;
inline constexpr UINT WM_VSCROLL = 0x0115;
inline constexpr UINT WM_SYSTIMER = 0x0118; // the window manager's own timers
inline constexpr UINT WM_CTLCOLORSCROLLBAR = 0x0137;
inline constexpr UINT WM_MOUSEFIRST = 0x0200;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
inline constexpr UINT WM_MBUTTONDOWN = 0x0207;
inline constexpr UINT WM_MBUTTONUP = 0x0208;
inline constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
inline constexpr UINT WM_MOUSEWHEEL = 0x020A;
inline constexpr UINT WM_MOUSEHWHEEL = 0x020E;
// Equal to WM_MOUSEHWHEEL, the highest number in the mouse range. PeekMessage uses it as the upper
// limit when it decides whether a filter lets raw input through.
inline constexpr UINT WM_MOUSELAST = 0x020E;
// Sent to the window that lost the capture; lParam is the new holder, or zero on a plain release.
inline constexpr UINT WM_CAPTURECHANGED = 0x0215;
inline constexpr UINT WM_ENTERSIZEMOVE = 0x0231;
inline constexpr UINT WM_EXITSIZEMOVE = 0x0232;
inline constexpr UINT WM_MOUSEHOVER = 0x02A1;
// Lies above WM_MOUSELAST, so a range test for mouse messages does not include it and it must be
// named separately.
inline constexpr UINT WM_MOUSELEAVE = 0x02A3;
inline constexpr UINT WM_PRINT = 0x0317;
inline constexpr UINT WM_PRINTCLIENT = 0x0318;
inline constexpr UINT WM_THEMECHANGED = 0x031A;

// WM_SIZE wParam
inline constexpr WPARAM SIZE_RESTORED = 0;
inline constexpr WPARAM SIZE_MINIMIZED = 1;
inline constexpr WPARAM SIZE_MAXIMIZED = 2;

// WM_ACTIVATE wParam
inline constexpr WORD WA_INACTIVE = 0;
// SetActiveWindow sends this value for a mouse press as well, because the press activates the
// window through the same function.
inline constexpr WORD WA_ACTIVE = 1;
inline constexpr WORD WA_CLICKACTIVE = 2;

// WM_MOUSEACTIVATE results
inline constexpr LRESULT MA_ACTIVATE = 1;
inline constexpr LRESULT MA_NOACTIVATE = 3;

// WM_GETDLGCODE results
inline constexpr LRESULT DLGC_WANTARROWS = 0x0001;
// These are separate bits: a control that wants arrows and characters answers 0x0001 | 0x0080 =
// 0x0081.
inline constexpr LRESULT DLGC_WANTTAB = 0x0002;
inline constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
inline constexpr LRESULT DLGC_WANTCHARS = 0x0080;

// WM_PRINT flags
inline constexpr LPARAM PRF_CHECKVISIBLE = 0x0001;
inline constexpr LPARAM PRF_NONCLIENT = 0x0002;
inline constexpr LPARAM PRF_CLIENT = 0x0004;
inline constexpr LPARAM PRF_ERASEBKGND = 0x0008;
inline constexpr LPARAM PRF_CHILDREN = 0x0010;

// ---- Hit-test codes (WM_NCHITTEST results) ---------------------------------------------

inline constexpr LRESULT HTERROR = -2;
// Makes the pointer search go on below the answering window, as if it were not there.
inline constexpr LRESULT HTTRANSPARENT = -1;
inline constexpr LRESULT HTNOWHERE = 0;
// The one code that produces client messages such as WM_MOUSEMOVE; other codes that reach message
// building produce the WM_NC forms with the code in wParam.
inline constexpr LRESULT HTCLIENT = 1;
inline constexpr LRESULT HTCAPTION = 2;
inline constexpr LRESULT HTSYSMENU = 3;
inline constexpr LRESULT HTGROWBOX = 4;
// A second name for the same number, so a switch can use just one of the two.
inline constexpr LRESULT HTSIZE = HTGROWBOX;
inline constexpr LRESULT HTMENU = 5;
inline constexpr LRESULT HTHSCROLL = 6;
inline constexpr LRESULT HTVSCROLL = 7;
inline constexpr LRESULT HTMINBUTTON = 8;
inline constexpr LRESULT HTMAXBUTTON = 9;
inline constexpr LRESULT HTLEFT = 10;
inline constexpr LRESULT HTRIGHT = 11;
inline constexpr LRESULT HTTOP = 12;
inline constexpr LRESULT HTTOPLEFT = 13;
inline constexpr LRESULT HTTOPRIGHT = 14;
inline constexpr LRESULT HTBOTTOM = 15;
inline constexpr LRESULT HTBOTTOMLEFT = 16;
inline constexpr LRESULT HTBOTTOMRIGHT = 17;
inline constexpr LRESULT HTBORDER = 18;
inline constexpr LRESULT HTCLOSE = 20;
inline constexpr LRESULT HTHELP = 21;

// ---- Mouse key states (wParam of mouse messages) ------------------------------------------

inline constexpr WPARAM MK_LBUTTON = 0x0001;
// Single bits that can be combined. The middle button comes after Shift and Control, so the bits
// cannot be derived by shifting a button index.
inline constexpr WPARAM MK_RBUTTON = 0x0002;
inline constexpr WPARAM MK_SHIFT = 0x0004;
inline constexpr WPARAM MK_CONTROL = 0x0008;
inline constexpr WPARAM MK_MBUTTON = 0x0010;
inline constexpr WPARAM MK_XBUTTON1 = 0x0020;
inline constexpr WPARAM MK_XBUTTON2 = 0x0040;

// ---- Scroll bars --------------------------------------------------------------------------

inline constexpr int SB_HORZ = 0;
inline constexpr int SB_VERT = 1;
inline constexpr int SB_CTL = 2;
// A value of its own and not a mask: SB_HORZ is 0, so combining the two bar numbers would give 1,
// which is SB_VERT.
inline constexpr int SB_BOTH = 3;

inline constexpr WORD SB_LINEUP = 0;
// Horizontal and vertical names share their numbers, so one handler can serve WM_HSCROLL and
// WM_VSCROLL, and the message tells the direction.
inline constexpr WORD SB_LINELEFT = 0;
inline constexpr WORD SB_LINEDOWN = 1;
inline constexpr WORD SB_LINERIGHT = 1;
inline constexpr WORD SB_PAGEUP = 2;
inline constexpr WORD SB_PAGELEFT = 2;
inline constexpr WORD SB_PAGEDOWN = 3;
inline constexpr WORD SB_PAGERIGHT = 3;
// This code and SB_THUMBTRACK are the two that carry a thumb position, in the high half of wParam.
inline constexpr WORD SB_THUMBPOSITION = 4;
inline constexpr WORD SB_THUMBTRACK = 5;
inline constexpr WORD SB_TOP = 6;
inline constexpr WORD SB_LEFT = 6;
inline constexpr WORD SB_BOTTOM = 7;
inline constexpr WORD SB_RIGHT = 7;
inline constexpr WORD SB_ENDSCROLL = 8;

inline constexpr UINT SIF_RANGE = 0x0001;
inline constexpr UINT SIF_PAGE = 0x0002;
inline constexpr UINT SIF_POS = 0x0004;
inline constexpr UINT SIF_DISABLENOSCROLL = 0x0008;
inline constexpr UINT SIF_TRACKPOS = 0x0010;
// Comes to 0x17. SIF_DISABLENOSCROLL, 0x08, is left out because it asks for a behaviour and does
// not select a field.
inline constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

// EnableScrollBar
inline constexpr UINT ESB_ENABLE_BOTH = 0x0000;
inline constexpr UINT ESB_DISABLE_LTUP = 0x0001;
inline constexpr UINT ESB_DISABLE_LEFT = 0x0001;
inline constexpr UINT ESB_DISABLE_UP = 0x0001;
inline constexpr UINT ESB_DISABLE_RTDN = 0x0002;
inline constexpr UINT ESB_DISABLE_RIGHT = 0x0002;
inline constexpr UINT ESB_DISABLE_DOWN = 0x0002;
// The sum of the two one-sided bits, 0x0001 and 0x0002.
inline constexpr UINT ESB_DISABLE_BOTH = 0x0003;

// Describes a scroll bar in full int range, which the 16-bit position inside a scroll message
// cannot do. The SIF_ bits in fMask say which fields take part.
struct SCROLLINFO {
    // Seven fields of four bytes each, 28 in all; the number has to change if a field is added.
    UINT cbSize = 28;
    // The default of 0 selects no field, so a caller must set the bits it needs.
    UINT fMask = 0;
    int nMin = 0;
    int nMax = 0;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
};

// ---- Control messages ---------------------------------------------------------------------

inline constexpr UINT CM_BASE = 0xB000;
// Control messages start at 0xB000, well above the WM_ numbers defined here, so the two kinds can
// share one handler. The offsets have gaps, for instance from 15 to 18; a new message needs an
// offset that is not in use.
inline constexpr UINT CM_ACTIVATE = CM_BASE + 0;
inline constexpr UINT CM_DEACTIVATE = CM_BASE + 1;
inline constexpr UINT CM_GOTFOCUS = CM_BASE + 2;
inline constexpr UINT CM_LOSTFOCUS = CM_BASE + 3;
inline constexpr UINT CM_CANCELMODE = CM_BASE + 4;
inline constexpr UINT CM_DIALOGKEY = CM_BASE + 5;
inline constexpr UINT CM_DIALOGCHAR = CM_BASE + 6;
inline constexpr UINT CM_FOCUSCHANGED = CM_BASE + 7;
inline constexpr UINT CM_PARENTFONTCHANGED = CM_BASE + 8;
inline constexpr UINT CM_PARENTCOLORCHANGED = CM_BASE + 9;
inline constexpr UINT CM_HITTEST = CM_BASE + 10;
inline constexpr UINT CM_VISIBLECHANGED = CM_BASE + 11;
inline constexpr UINT CM_ENABLEDCHANGED = CM_BASE + 12;
inline constexpr UINT CM_COLORCHANGED = CM_BASE + 13;
inline constexpr UINT CM_FONTCHANGED = CM_BASE + 14;
inline constexpr UINT CM_CURSORCHANGED = CM_BASE + 15;
inline constexpr UINT CM_TEXTCHANGED = CM_BASE + 18;
inline constexpr UINT CM_MOUSEENTER = CM_BASE + 19;
// Distinct from WM_MOUSELEAVE: this one refers to a control, which TCMMouseEnterLeave reads from
// lParam, while the other is sent to a window.
inline constexpr UINT CM_MOUSELEAVE = CM_BASE + 20;
inline constexpr UINT CM_BUTTONPRESSED = CM_BASE + 24;
inline constexpr UINT CM_SHOWINGCHANGED = CM_BASE + 25;
inline constexpr UINT CM_ENTER = CM_BASE + 26;
inline constexpr UINT CM_EXIT = CM_BASE + 27;
inline constexpr UINT CM_WANTSPECIALKEY = CM_BASE + 30;
inline constexpr UINT CM_RELEASE = CM_BASE + 33;
inline constexpr UINT CM_SHOWHINTCHANGED = CM_BASE + 34;
inline constexpr UINT CM_PARENTSHOWHINTCHANGED = CM_BASE + 35;
inline constexpr UINT CM_SYSCOLORCHANGE = CM_BASE + 36;
inline constexpr UINT CM_TABSTOPCHANGED = CM_BASE + 40;
inline constexpr UINT CM_CONTROLLISTCHANGE = CM_BASE + 44;
inline constexpr UINT CM_CHILDKEY = CM_BASE + 46;
inline constexpr UINT CM_HINTSHOW = CM_BASE + 48;
inline constexpr UINT CM_RECREATEWND = CM_BASE + 51;
inline constexpr UINT CM_INVALIDATE = CM_BASE + 52;
inline constexpr UINT CM_CONTROLCHANGE = CM_BASE + 54;
inline constexpr UINT CM_CHANGED = CM_BASE + 55;
inline constexpr UINT CM_BORDERCHANGED = CM_BASE + 59;
inline constexpr UINT CM_BIDIMODECHANGED = CM_BASE + 60;
inline constexpr UINT CM_PARENTBIDIMODECHANGED = CM_BASE + 61;
inline constexpr UINT CM_ACTIONUPDATE = CM_BASE + 63;
inline constexpr UINT CM_ACTIONEXECUTE = CM_BASE + 64;
inline constexpr UINT CM_HINTSHOWPAUSE = CM_BASE + 65;
inline constexpr UINT CM_MOUSEWHEEL = CM_BASE + 67;
inline constexpr UINT CM_DOUBLEBUFFEREDCHANGED = CM_BASE + 79;
inline constexpr UINT CM_PARENTDOUBLEBUFFEREDCHANGED = CM_BASE + 80;
inline constexpr UINT CM_STYLECHANGED = CM_BASE + 89;

// ---- Virtual keys -------------------------------------------------------------------------

inline constexpr WORD VK_LBUTTON = 0x01;
// Mouse buttons have key codes too, and the input code keeps left, right and middle in the same
// state table as the keys. VK_CANCEL, 3, lies between right and middle, so the codes are not
// consecutive.
inline constexpr WORD VK_RBUTTON = 0x02;
inline constexpr WORD VK_CANCEL = 0x03;
inline constexpr WORD VK_MBUTTON = 0x04;
inline constexpr WORD VK_XBUTTON1 = 0x05;
inline constexpr WORD VK_XBUTTON2 = 0x06;
inline constexpr WORD VK_BACK = 0x08;
inline constexpr WORD VK_TAB = 0x09;
inline constexpr WORD VK_CLEAR = 0x0C;
inline constexpr WORD VK_RETURN = 0x0D;
// The code for Shift on either side. Input conversion refreshes this, VK_CONTROL and VK_MENU from
// the modifier flags of mouse and key events.
inline constexpr WORD VK_SHIFT = 0x10;
inline constexpr WORD VK_CONTROL = 0x11;
// The Alt key. With it held, key presses arrive as WM_SYSKEYDOWN.
inline constexpr WORD VK_MENU = 0x12;
inline constexpr WORD VK_PAUSE = 0x13;
inline constexpr WORD VK_CAPITAL = 0x14;
inline constexpr WORD VK_ESCAPE = 0x1B;
inline constexpr WORD VK_SPACE = 0x20;
// Page Up; VK_NEXT is Page Down.
inline constexpr WORD VK_PRIOR = 0x21;
inline constexpr WORD VK_NEXT = 0x22;
inline constexpr WORD VK_END = 0x23;
inline constexpr WORD VK_HOME = 0x24;
inline constexpr WORD VK_LEFT = 0x25;
inline constexpr WORD VK_UP = 0x26;
inline constexpr WORD VK_RIGHT = 0x27;
inline constexpr WORD VK_DOWN = 0x28;
inline constexpr WORD VK_SNAPSHOT = 0x2C;
inline constexpr WORD VK_INSERT = 0x2D;
inline constexpr WORD VK_DELETE = 0x2E;
inline constexpr WORD VK_HELP = 0x2F;
inline constexpr WORD VK_LWIN = 0x5B;
inline constexpr WORD VK_RWIN = 0x5C;
inline constexpr WORD VK_APPS = 0x5D;
// The ten keypad digits run from here to 0x69, so digit n is VK_NUMPAD0 + n. The digits and
// letters of the main keyboard have no names because their codes equal the ASCII characters '0' to
// '9' and 'A' to 'Z'.
inline constexpr WORD VK_NUMPAD0 = 0x60;
inline constexpr WORD VK_MULTIPLY = 0x6A;
inline constexpr WORD VK_ADD = 0x6B;
inline constexpr WORD VK_SUBTRACT = 0x6D;
inline constexpr WORD VK_DECIMAL = 0x6E;
inline constexpr WORD VK_DIVIDE = 0x6F;
// Function keys are consecutive: Fn is VK_F1 + n - 1, so F10 is 0x70 + 9 = 0x79.
inline constexpr WORD VK_F1 = 0x70;
inline constexpr WORD VK_F2 = 0x71;
inline constexpr WORD VK_F3 = 0x72;
inline constexpr WORD VK_F4 = 0x73;
inline constexpr WORD VK_F5 = 0x74;
inline constexpr WORD VK_F6 = 0x75;
inline constexpr WORD VK_F7 = 0x76;
inline constexpr WORD VK_F8 = 0x77;
inline constexpr WORD VK_F9 = 0x78;
inline constexpr WORD VK_F10 = 0x79;
inline constexpr WORD VK_F11 = 0x7A;
inline constexpr WORD VK_F12 = 0x7B;
inline constexpr WORD VK_NUMLOCK = 0x90;
inline constexpr WORD VK_SCROLL = 0x91;
// Codes for one side of the keyboard. The modifier refresh does not write these; their state
// changes when a key event carries the code itself.
inline constexpr WORD VK_LSHIFT = 0xA0;
inline constexpr WORD VK_RSHIFT = 0xA1;
inline constexpr WORD VK_LCONTROL = 0xA2;
inline constexpr WORD VK_RCONTROL = 0xA3;
inline constexpr WORD VK_LMENU = 0xA4;
inline constexpr WORD VK_RMENU = 0xA5;

// ---- MSG ----------------------------------------------------------------------------------

struct MSG {
    // Null for WM_QUIT and for messages posted without a window; DispatchMessage passes those to
    // no window procedure.
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    // The low 32 bits of the driver's millisecond clock, so it wraps after about 49.7 days.
    // Subtract two times as unsigned values instead of comparing them.
    DWORD time = 0;
    TPoint pt; // pointer position in screen coordinates when the message was made
    // The characters the display driver reported with a key press; TranslateMessage
    // turns them into WM_CHAR. The platform derives them from the keyboard layout.
    char32_t TranslatedChars[4] = {};
    // How many entries of TranslatedChars are filled, from 0 to 4. It is 0 for messages that are
    // not key presses.
    int TranslatedCount = 0;
};

// ---- Typed records ------------------------------------------------------------------------
// Each views a TMessage: construct it over the message, read and write through it.

struct TWMNoParams {
    // A reference, so a record must not outlive the message it was built over; it is meant as a
    // local variable in a handler.
    TMessage& M;
    explicit TWMNoParams(TMessage& m) : M(m) {}
    // Gives a reference into the message, so an assignment through it is the answer the sender
    // receives.
    LRESULT& Result() { return M.Result; }
};

// Views the client mouse messages, whose point is relative to the client area and may be negative
// during capture. Wheel messages need TWMMouseWheel, because their wParam also holds the amount
// and their point is on the screen.
struct TWMMouse : TWMNoParams {
    using TWMNoParams::TWMNoParams;
    WPARAM Keys() const { return M.WParam; }
    int XPos() const { return GET_X_LPARAM(M.LParam); }
    int YPos() const { return GET_Y_LPARAM(M.LParam); }
    TPoint Pos() const { return LParamToPoint(M.LParam); }
};
using TWMLButtonDown = TWMMouse;
using TWMLButtonUp = TWMMouse;
using TWMLButtonDblClk = TWMMouse;
using TWMRButtonDown = TWMMouse;
using TWMMouseMove = TWMMouse;

struct TWMMouseWheel : TWMNoParams {
    using TWMNoParams::TWMNoParams;
    // Just the low half holds key flags here; the whole wParam would include the wheel amount.
    WORD Keys() const { return GET_KEYSTATE_WPARAM(M.WParam); }
    int WheelDelta() const { return GET_WHEEL_DELTA_WPARAM(M.WParam); }
    TPoint Pos() const { return LParamToPoint(M.LParam); } // screen coordinates
};

// The question a window answers through Result with one of the HT codes; the answer decides
// whether the pointer event becomes a client message, a non-client one, or goes to a window below.
struct TWMNCHitTest : TWMNoParams {
    using TWMNoParams::TWMNoParams;
    TPoint Pos() const { return LParamToPoint(M.LParam); } // screen coordinates
};

// WM_NCMOUSEMOVE, WM_NCLBUTTONDOWN, ...: the hit-test code and the screen point.
struct TWMNCHitMessage : TWMNoParams {
    using TWMNoParams::TWMNoParams;
    // The cast gives back the sign, so negative codes compare equal to their constants.
    LRESULT HitTest() const { return static_cast<LRESULT>(M.WParam); }
    TPoint Pos() const { return LParamToPoint(M.LParam); }
};

struct TWMKey : TWMNoParams {
    using TWMNoParams::TWMNoParams;
    // Holds a virtual key code, despite the name; characters arrive separately through TWMChar.
    WORD CharCode() const { return static_cast<WORD>(M.WParam); }
    // Writes into the message, so code that handles it later sees the changed key.
    void SetCharCode(WORD v) { M.WParam = v; }
    // Bit 29 tells that Alt was down, bit 30 that the key was already down, and bit 31 that this
    // is a release. A repeated press without Alt is 0x40000001.
    LPARAM KeyData() const { return M.LParam; }
};
using TWMKeyDown = TWMKey;
using TWMKeyUp = TWMKey;

// WM_CHAR carries a whole code point in wParam (the platform's is a UTF-16 unit).
struct TWMChar : TWMNoParams {
    using TWMNoParams::TWMNoParams;
    char32_t CharCode() const { return static_cast<char32_t>(M.WParam); }
    void SetCharCode(char32_t v) { M.WParam = v; }
    // For a character posted by TranslateMessage this is the lParam of the key press it came from;
    // one made straight from a driver event has 1.
    LPARAM KeyData() const { return M.LParam; }
};

struct TWMScroll : TWMNoParams {
    using TWMNoParams::TWMNoParams;
    // One of the SB_ codes; it decides whether Pos has a meaning.
    WORD ScrollCode() const { return LOWORD(M.WParam); }
    // The 16-bit signed thumb position of SB_THUMBPOSITION and SB_THUMBTRACK.
    int Pos() const { return static_cast<SHORT>(HIWORD(M.WParam)); }
    // The scroll bar control that sent the message, or null when the bar belongs to the window
    // itself.
    HWND ScrollBar() const { return reinterpret_cast<HWND>(M.LParam); }
};
using TWMHScroll = TWMScroll;
using TWMVScroll = TWMScroll;

struct TWMSize : TWMNoParams {
    using TWMNoParams::TWMNoParams;
    WPARAM SizeType() const { return M.WParam; }
    // Unsigned, unlike the mouse coordinates: a width of 40000 is read as 40000, and sizes above
    // 65535 do not fit.
    int Width() const { return LOWORD(static_cast<std::uintptr_t>(M.LParam)); }
    int Height() const { return HIWORD(static_cast<std::uintptr_t>(M.LParam)); }
};

struct TWMMove : TWMNoParams {
    using TWMNoParams::TWMNoParams;
    // Signed, because a position can lie to the left of or above the origin.
    int XPos() const { return GET_X_LPARAM(M.LParam); }
    int YPos() const { return GET_Y_LPARAM(M.LParam); }
};

// WM_PAINT: a DC in wParam asks the window to paint into it instead of BeginPaint.
struct TWMPaint : TWMNoParams {
    using TWMNoParams::TWMNoParams;
    HDC DC() const { return reinterpret_cast<HDC>(M.WParam); }
    // Stores the DC in the message, so that a handler called later with the same message paints
    // into it.
    void SetDC(HDC dc) { M.WParam = reinterpret_cast<WPARAM>(dc); }
};

struct TWMEraseBkgnd : TWMNoParams {
    using TWMNoParams::TWMNoParams;
    HDC DC() const { return reinterpret_cast<HDC>(M.WParam); }
};

// WM_NCPAINT: wParam is the update region in screen coordinates, or 1 for all of it.
struct TWMNCPaint : TWMNoParams {
    using TWMNoParams::TWMNoParams;
    // The value 1 is a marker and not a handle, so compare with it before using the result as a
    // region.
    HRGN Rgn() const { return reinterpret_cast<HRGN>(M.WParam); }
};

struct TWMSetCursor : TWMNoParams {
    using TWMNoParams::TWMNoParams;
    HWND CursorWnd() const { return reinterpret_cast<HWND>(M.WParam); }
    // The code is packed in 16 bits, so the sign must be restored: 0xFFFE is read as -2, which is
    // HTERROR. Without the cast it would be 65534.
    int HitTest() const { return static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(M.LParam))); }
    UINT MouseMsg() const { return HIWORD(static_cast<std::uintptr_t>(M.LParam)); }
};

struct TWMTimer : TWMNoParams {
    using TWMNoParams::TWMNoParams;
    // Identifies one of the window's timers. Timers set with a procedure do not normally get here,
    // as DispatchMessage calls the procedure itself.
    UINT_PTR TimerID() const { return M.WParam; }
};

// WM_SETFOCUS / WM_KILLFOCUS: the window losing or gaining the focus.
struct TWMSetFocus : TWMNoParams {
    using TWMNoParams::TWMNoParams;
    // The other window in the change, not the one receiving the message. It is null when no other
    // window had or takes the focus, so test it before use.
    HWND FocusedWnd() const { return reinterpret_cast<HWND>(M.WParam); }
};
using TWMKillFocus = TWMSetFocus;

struct TWMCaptureChanged : TWMNoParams {
    using TWMNoParams::TWMNoParams;
    // Null when the capture was released and not passed on to another window.
    HWND NewCapture() const { return reinterpret_cast<HWND>(M.LParam); }
};

// The proposed or completed change of a window's place, passed by address in lParam. The SWP_ bits
// in flags tell which of the other fields to ignore.
struct WINDOWPOS {
    HWND hwnd = nullptr;
    HWND hwndInsertAfter = nullptr;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
};

struct TWMWindowPosMsg : TWMNoParams {
    using TWMNoParams::TWMNoParams;
    // Points to the sender's own record: changes made through it are visible to the sender, and
    // the pointer should not be kept after the message.
    WINDOWPOS* WindowPos() const { return reinterpret_cast<WINDOWPOS*>(M.LParam); }
};
using TWMWindowPosChanged = TWMWindowPosMsg;
using TWMWindowPosChanging = TWMWindowPosMsg;

struct TWMActivate : TWMNoParams {
    using TWMNoParams::TWMNoParams;
    // Just the low half is the WA_ code; the high half is a separate value and must not be
    // compared along with it.
    WORD Active() const { return LOWORD(M.WParam); }
    // The window on the other side of the change: the one being activated when this one loses, the
    // previous one when this one gains. It may be null.
    HWND ActiveWindow() const { return reinterpret_cast<HWND>(M.LParam); }
};

struct TWMContextMenu : TWMNoParams {
    using TWMNoParams::TWMNoParams;
    HWND hWnd() const { return reinterpret_cast<HWND>(M.WParam); }
    TPoint Pos() const { return LParamToPoint(M.LParam); } // screen; (-1, -1) from the keyboard
};

// ---- Control message records ----------------------------------------------------------------

class TControl;
class TWinControl;
class THintWindow;

// CM_MOUSEENTER / CM_MOUSELEAVE: LParam is 0 for the control itself.
struct TCMMouseEnterLeave : TWMNoParams {
    using TWMNoParams::TWMNoParams;
    // The cast makes no adjustment for base classes, so the sender must convert to TControl*
    // before packing the pointer; the other control records need the same.
    TControl* Control() const { return reinterpret_cast<TControl*>(M.LParam); }
};

struct TCMControlChange : TWMNoParams {
    using TWMNoParams::TWMNoParams;
    TControl* Control() const { return reinterpret_cast<TControl*>(M.WParam); }
    // Any non-zero lParam means that the control is being added, zero that it is being removed.
    bool Inserting() const { return M.LParam != 0; }
};
using TCMControlListChange = TCMControlChange;

struct TCMDialogChar : TWMNoParams {
    using TWMNoParams::TWMNoParams;
    char32_t CharCode() const { return static_cast<char32_t>(M.WParam); }
};
using TCMDialogKey = TWMKey;

struct TCMCancelMode : TWMNoParams {
    using TWMNoParams::TWMNoParams;
    // May be null if the sender gave no control, so test it before use.
    TControl* Sender() const { return reinterpret_cast<TControl*>(M.LParam); }
};

// What a control may change before its hint is shown (CM_HINTSHOW, LParam).
struct THintInfo {
    TControl* HintControl = nullptr;
    // A null class names no particular hint window class.
    TClass HintWindowClass = nullptr;
    TPoint HintPos; // screen coordinates of the hint's top-left corner
    int HintMaxWidth = 0;
    TColor HintColor = 0;
    TRect CursorRect; // client coordinates of HintControl: the hint stays while the pointer is inside
    TPoint CursorPos; // client coordinates of HintControl
    int ReshowTimeout = 0;
    int HideTimeout = 0;
    String HintStr;
    // An untyped pointer that this record does not free; its owner must keep the data alive as
    // long as the hint may use it.
    void* HintData = nullptr;
};

struct TCMHintShow : TWMNoParams {
    using TWMNoParams::TWMNoParams;
    // Gives the sender's record and not a copy, so a handler changes the text, place, colour or
    // times of the hint by assigning to its fields.
    THintInfo* HintInfo() const { return reinterpret_cast<THintInfo*>(M.LParam); }
};

} // namespace vcl
