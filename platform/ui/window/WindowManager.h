// SPDX-License-Identifier: MIT
// The window manager: windows, their tree, styles, geometry, painting, non-client
// frame and scroll bars, the message queue, timers, input, capture, focus and cursors.
//
// HWND points to the window manager's own window record. Each top-level window (no
// parent) is a native window of the display driver with a backing surface; its
// children draw into that surface. Child bounds are in the parent's client
// coordinates, top-level bounds in screen coordinates. Children are kept bottom to
// top: the last child is painted last and is the first that WindowFromPoint finds.
//
// Map: styles and flags - classes and creation - tree and geometry - painting -
// non-client area and scroll bars - messages and timers - input, capture, focus,
// cursors - metrics.
#pragma once

#include "platform/graphics/GdiTypes.h"
#include "platform/graphics/Region.h"
#include "platform/ui/window/DisplayDriver.h"
#include "platform/ui/window/Messages.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace vcl {

// ---- Window styles ------------------------------------------------------------------------

inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_MINIMIZE = 0x20000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
inline constexpr DWORD WS_MAXIMIZE = 0x01000000;
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_DLGFRAME = 0x00400000;
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_HSCROLL = 0x00100000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
inline constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

inline constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
inline constexpr DWORD WS_EX_TOPMOST = 0x00000008;
inline constexpr DWORD WS_EX_TRANSPARENT = 0x00000020;
inline constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
inline constexpr DWORD WS_EX_WINDOWEDGE = 0x00000100;
inline constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
inline constexpr DWORD WS_EX_CONTROLPARENT = 0x00010000;
inline constexpr DWORD WS_EX_STATICEDGE = 0x00020000;
inline constexpr DWORD WS_EX_APPWINDOW = 0x00040000;
inline constexpr DWORD WS_EX_LAYERED = 0x00080000;
inline constexpr DWORD WS_EX_COMPOSITED = 0x02000000;
inline constexpr DWORD WS_EX_NOACTIVATE = 0x08000000;

inline constexpr UINT CS_VREDRAW = 0x0001;
inline constexpr UINT CS_HREDRAW = 0x0002;
inline constexpr UINT CS_DBLCLKS = 0x0008;
inline constexpr UINT CS_PARENTDC = 0x0080;
inline constexpr UINT CS_SAVEBITS = 0x0800;
inline constexpr UINT CS_DROPSHADOW = 0x00020000;

// GetWindowLong / SetWindowLong
inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_EXSTYLE = -20;
inline constexpr int GWLP_USERDATA = -21;
inline constexpr int GWLP_ID = -12;
// GetClassLong
inline constexpr int GCL_STYLE = -26;

// ShowWindow
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_NORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_MAXIMIZE = 3;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWMINNOACTIVE = 7;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;

// SetWindowPos
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOREDRAW = 0x0008;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_FRAMECHANGED = 0x0020;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;
inline constexpr UINT SWP_NOCOPYBITS = 0x0100;
inline constexpr UINT SWP_NOOWNERZORDER = 0x0200;
inline constexpr UINT SWP_NOSENDCHANGING = 0x0400;
inline constexpr UINT SWP_DRAWFRAME = SWP_FRAMECHANGED;
inline constexpr UINT SWP_NOREPOSITION = SWP_NOOWNERZORDER;

inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(1);
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(-1);
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(-2);
// As the parent of CreateWindowEx: a message-only window (no native window, never
// shown; it receives sent and posted messages and timers).
inline const HWND HWND_MESSAGE = reinterpret_cast<HWND>(-3);

// GetWindow
inline constexpr UINT GW_HWNDFIRST = 0; // topmost sibling
inline constexpr UINT GW_HWNDLAST = 1;  // bottom sibling
inline constexpr UINT GW_HWNDNEXT = 2;  // the sibling below
inline constexpr UINT GW_HWNDPREV = 3;  // the sibling above
inline constexpr UINT GW_OWNER = 4;
inline constexpr UINT GW_CHILD = 5; // topmost child

// GetAncestor
inline constexpr UINT GA_PARENT = 1;
inline constexpr UINT GA_ROOT = 2;

// ChildWindowFromPointEx
inline constexpr UINT CWP_ALL = 0x0000;
inline constexpr UINT CWP_SKIPINVISIBLE = 0x0001;
inline constexpr UINT CWP_SKIPDISABLED = 0x0002;
inline constexpr UINT CWP_SKIPTRANSPARENT = 0x0004;

// RedrawWindow
inline constexpr UINT RDW_INVALIDATE = 0x0001;
inline constexpr UINT RDW_INTERNALPAINT = 0x0002;
inline constexpr UINT RDW_ERASE = 0x0004;
inline constexpr UINT RDW_VALIDATE = 0x0008;
inline constexpr UINT RDW_NOINTERNALPAINT = 0x0010;
inline constexpr UINT RDW_NOERASE = 0x0020;
inline constexpr UINT RDW_NOCHILDREN = 0x0040;
inline constexpr UINT RDW_ALLCHILDREN = 0x0080;
inline constexpr UINT RDW_UPDATENOW = 0x0100;
inline constexpr UINT RDW_ERASENOW = 0x0200;
inline constexpr UINT RDW_FRAME = 0x0400;
inline constexpr UINT RDW_NOFRAME = 0x0800;

// PeekMessage
inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr UINT PM_REMOVE = 0x0001;
inline constexpr UINT PM_NOYIELD = 0x0002;

// GetScrollBarInfo
inline constexpr LONG OBJID_HSCROLL = -6;
inline constexpr LONG OBJID_VSCROLL = -5;
inline constexpr LONG OBJID_CLIENT = -4;

inline constexpr DWORD STATE_SYSTEM_UNAVAILABLE = 0x00000001;
inline constexpr DWORD STATE_SYSTEM_PRESSED = 0x00000008;
inline constexpr DWORD STATE_SYSTEM_INVISIBLE = 0x00008000;
inline constexpr DWORD STATE_SYSTEM_OFFSCREEN = 0x00010000;

// ---- Classes and creation -------------------------------------------------------------------

struct TCursorObject;
using HCURSOR = const TCursorObject*;

using WNDPROC = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

struct WNDCLASS {
    UINT style = 0;
    WNDPROC lpfnWndProc;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr; // also a COLOR_* index + 1 (SysColorIndexBrush)
    String lpszClassName;
};

struct CREATESTRUCT {
    void* lpCreateParams = nullptr;
    HWND hwndParent = nullptr;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    LONG_PTR style = 0;
    String lpszName;
    String lpszClass;
    DWORD dwExStyle = 0;
};

// Registers (or replaces) a window class; names are case-insensitive.
bool RegisterClass(const WNDCLASS& wndClass);
bool UnregisterClass(const String& className);
bool GetClassInfo(const String& className, WNDCLASS* wndClass);
bool IsClassRegistered(const String& className);
LONG_PTR GetClassLong(HWND hwnd, int index);

// A top-level window keeps its pixels in a backing surface of its size, so that size has
// the bitmaps' limits: at most MaxSurfaceSide pixels a side and MaxSurfacePixels in all.
// CreateWindowEx and SetWindowPos refuse a top-level window beyond them.
inline constexpr int MaxSurfaceSide = 32768;
inline constexpr std::int64_t MaxSurfacePixels = std::int64_t{1} << 27;
constexpr bool SurfaceSizeFits(int width, int height) {
    return width <= MaxSurfaceSide && height <= MaxSurfaceSide &&
           std::int64_t{std::max(width, 0)} * std::max(height, 0) <= MaxSurfacePixels;
}

// x, y, width and height: parent client coordinates for WS_CHILD windows (parent is
// the parent), screen coordinates otherwise (parent is then the owner). Sends
// WM_NCCREATE, WM_CREATE, and WM_SIZE and WM_MOVE with the initial geometry. A false
// or -1 answer to WM_NCCREATE / WM_CREATE destroys the window and returns null.
HWND CreateWindowEx(DWORD exStyle, const String& className, const String& windowName, DWORD style, int x,
                    int y, int width, int height, HWND parent, void* param = nullptr);
// Hides the window, sends WM_DESTROY to it and then to its children (top down),
// WM_NCDESTROY from the children up, and frees it. Owned windows go first.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);

// ---- Tree and geometry ------------------------------------------------------------------------

HWND GetParent(HWND hwnd); // the parent of a child window, the owner of a top-level one
HWND SetParent(HWND child, HWND newParent);
HWND GetAncestor(HWND hwnd, UINT flags);
HWND GetWindow(HWND hwnd, UINT command);
BOOL IsChild(HWND parent, HWND hwnd);

LONG_PTR GetWindowLong(HWND hwnd, int index);
// GWL_STYLE and GWL_EXSTYLE changes send WM_STYLECHANGING / WM_STYLECHANGED; the frame
// follows them after SetWindowPos with SWP_FRAMECHANGED, as on the platform.
LONG_PTR SetWindowLong(HWND hwnd, int index, LONG_PTR value);
const WNDPROC& GetWindowProc(HWND hwnd);
// Replaces the window procedure and returns the previous one (subclassing).
WNDPROC SetWindowProc(HWND hwnd, WNDPROC proc);
LRESULT CallWindowProc(const WNDPROC& proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

BOOL SetWindowText(HWND hwnd, const String& text);
String GetWindowText(HWND hwnd);

BOOL ShowWindow(HWND hwnd, int command);   // the previous visibility
BOOL IsWindowVisible(HWND hwnd);           // the window and all its ancestors are visible
BOOL EnableWindow(HWND hwnd, BOOL enable); // true when the window was disabled before
BOOL IsWindowEnabled(HWND hwnd);

// Sends WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED; the latter's default handling
// sends WM_MOVE and WM_SIZE. False, and nothing changed, for a top-level window sized
// beyond the surface limits.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL BringWindowToTop(HWND hwnd);

BOOL GetWindowRect(HWND hwnd, TRect* rect); // screen coordinates
BOOL GetClientRect(HWND hwnd, TRect* rect); // (0, 0, client width, client height)
BOOL ClientToScreen(HWND hwnd, TPoint* point);
BOOL ScreenToClient(HWND hwnd, TPoint* point);
// From one window's client coordinates to another's (null: the screen). Returns the
// offset: low word horizontal, high word vertical.
int MapWindowPoints(HWND from, HWND to, TPoint* points, UINT count);
int MapWindowPoints(HWND from, HWND to, TRect* rect);
// The deepest visible and enabled window at a screen point; a disabled child gives
// its parent. Null outside our windows.
HWND WindowFromPoint(TPoint screenPoint);
// The same with disabled windows found too (the deepest visible window).
HWND WindowFromPointEx(TPoint screenPoint, bool allowDisabled);
// The child of parent (or parent itself) containing a point in parent's client
// coordinates; null outside parent.
HWND ChildWindowFromPoint(HWND parent, TPoint point);
HWND ChildWindowFromPointEx(HWND parent, TPoint point, UINT flags);

// The display driver's native window of a top-level window (0 for child windows).
TNativeWindow GetNativeWindow(HWND hwnd);
// The top-level window of a native window.
HWND GetWindowOfNative(TNativeWindow native);
// The backing surface of a top-level window (its window rectangle, top-left at 0, 0).
TSurface GetWindowSurface(HWND topLevel);
// Every top-level window, bottom to top.
std::vector<HWND> GetTopLevelWindows();

// ---- Painting -------------------------------------------------------------------------------

struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = 0;
    TRect rcPaint;
};

// Rectangles and regions are client coordinates. A null window stands for every
// top-level window.
BOOL InvalidateRect(HWND hwnd, const TRect* rect, BOOL erase);
BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase);
BOOL ValidateRect(HWND hwnd, const TRect* rect);
BOOL ValidateRgn(HWND hwnd, HRGN region);
BOOL RedrawWindow(HWND hwnd, const TRect* rect, HRGN region, UINT flags);
// Sends WM_PAINT straight to the window procedure when the update region is not
// empty (children wait for the paint cycle, as on the platform); then presents.
BOOL UpdateWindow(HWND hwnd);
// The bounding box of the update region; false when it is empty.
BOOL GetUpdateRect(HWND hwnd, TRect* rect, BOOL erase);
int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase);

// The DC's origin is the client origin and its clip the visible region within the
// update region; the update region is validated. Sends WM_NCPAINT and WM_ERASEBKGND
// when they are pending.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);

// BeginPaint and EndPaint as a pair, also when painting throws.
class TPaintScope {
public:
    explicit TPaintScope(HWND Window) : FWindow(Window) { FDC = BeginPaint(FWindow, &FPaint); }
    ~TPaintScope() { EndPaint(FWindow, &FPaint); }
    TPaintScope(const TPaintScope&) = delete;
    TPaintScope& operator=(const TPaintScope&) = delete;

    HDC DC() const { return FDC; }
    const TRect& Update() const { return FPaint.rcPaint; }

private:
    HWND FWindow;
    PAINTSTRUCT FPaint;
    HDC FDC = nullptr;
};
// Client area DC, clipped to the visible region; a null window gives the screen DC.
HDC GetDC(HWND hwnd);
// Whole window DC (non-client area included), clipped to the visible region.
HDC GetWindowDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);
// Scrolls the client area (or rect of it) by dx, dy: the pixels move, child windows
// move with them, and the uncovered part is invalidated.
BOOL ScrollWindow(HWND hwnd, int dx, int dy, const TRect* rect, const TRect* clip);

// Presents every top-level window's painted area through the driver.
void PresentWindows();

// ---- Non-client area and scroll bars --------------------------------------------------------

// SB_VERT / SB_HORZ bars of a window. A bar whose page covers its range (or whose
// range is empty) is hidden and its WS_VSCROLL / WS_HSCROLL style bit cleared, or only
// disabled with SIF_DISABLENOSCROLL; showing or hiding a bar changes the client area
// and sends WM_SIZE. Returns the position after the call.
int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw);
BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info);
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw); // the previous position
int GetScrollPos(HWND hwnd, int bar);
BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw);
BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos);
// Shows or hides without changing range, page or position; SB_BOTH for both.
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show);
BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows);

struct SCROLLBARINFO {
    DWORD cbSize = 60;
    TRect rcScrollBar; // screen coordinates
    int dxyLineButton = 0;
    int xyThumbTop = 0; // relative to rcScrollBar's start
    int xyThumbBottom = 0;
    int reserved = 0;
    // [0] the bar, [1] top or left arrow, [2] page before the thumb, [3] the thumb,
    // [4] page after it, [5] bottom or right arrow.
    DWORD rgstate[6] = {};
};
BOOL GetScrollBarInfo(HWND hwnd, LONG object, SCROLLBARINFO* info);

// The frame a window's styles give it, in window coordinates: the client rectangle,
// and the bars' rectangles (empty when hidden).
struct TWindowFrame {
    TRect Window; // (0, 0, width, height)
    TRect Client;
    TRect VScroll;
    TRect HScroll;
    TRect SizeBox; // the corner between two bars
};
TWindowFrame GetWindowFrame(HWND hwnd);
// A painter that may take over a window's non-client area (the style engine installs
// one); it returns false to leave the window its standard frame.
using TNonClientPainter = bool (*)(HWND Handle, HDC DC);
void SetNonClientPainter(TNonClientPainter Painter);
// What DefWindowProc does for WM_NCPAINT, into any DC positioned at the window's
// top-left corner (PaintTo uses it).
void DrawWindowFrame(HWND hwnd, HDC dc);

// ---- Messages and timers ------------------------------------------------------------------

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// A null window posts a message for the thread (the loop sees hwnd == null).
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Order of retrieval, as on the platform: posted messages, WM_QUIT, input, WM_PAINT
// (while an update region is pending; the window procedure must validate it),
// WM_TIMER. A window filter and a message range (0, 0: all) apply.
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
// Waits (through the display driver) until a message arrives; false for WM_QUIT.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
// Returns at once when a message is waiting, else waits for the next one.
BOOL WaitMessage();
// Work of another event loop that must run while this one waits (the accessibility
// bridge's bus): the hook runs before every wait, and no wait lasts longer than
// MaxWaitMs while it is set. Null removes it.
using TMessageWaitHook = void (*)();
void SetMessageWaitHook(TMessageWaitHook Hook, std::uint32_t MaxWaitMs);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
DWORD GetMessagePos(); // MAKELPARAM of the screen point of the last retrieved message
DWORD GetMessageTime();

// Interval 0 never fires. A repeating timer fires at most once per retrieval, and
// its next time is counted from the moment it fired.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr);
BOOL KillTimer(HWND hwnd, UINT_PTR id);
// The driver-clock time at which the next timer is due (NoDeadline when none runs).
std::uint64_t GetNextTimerDue();

// ---- Input, capture, focus, cursors -------------------------------------------------------------

// The capture's previous owner gets WM_CAPTURECHANGED.
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();

// WM_KILLFOCUS to the old focus window, WM_SETFOCUS to the new one. Returns the
// previous focus window.
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();

BOOL GetCursorPos(TPoint* point);
// Moves the pointer; the move reaches the windows like a real one.
BOOL SetCursorPos(int x, int y);
// High bit set while the key is down (as of the last input retrieved).
SHORT GetKeyState(int virtualKey);
SHORT GetAsyncKeyState(int virtualKey);

inline constexpr int IDC_ARROW = 32512;
inline constexpr int IDC_IBEAM = 32513;
inline constexpr int IDC_WAIT = 32514;
inline constexpr int IDC_CROSS = 32515;
inline constexpr int IDC_UPARROW = 32516;
inline constexpr int IDC_SIZENWSE = 32642;
inline constexpr int IDC_SIZENESW = 32643;
inline constexpr int IDC_SIZEWE = 32644;
inline constexpr int IDC_SIZENS = 32645;
inline constexpr int IDC_SIZEALL = 32646;
inline constexpr int IDC_NO = 32648;
inline constexpr int IDC_HAND = 32649;
inline constexpr int IDC_APPSTARTING = 32650;
inline constexpr int IDC_HELP = 32651;

struct TCursorObject {
    TCursorShape Shape = TCursorShape::Arrow;
};
// The standard cursors; instance must be null. Null for an unknown id.
HCURSOR LoadCursor(void* instance, int cursorId);
// Returns the previous cursor. A null cursor hides the pointer.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

UINT GetDoubleClickTime();
BOOL SetDoubleClickTime(UINT ms);

// ---- Metrics ---------------------------------------------------------------------------------

inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXVSCROLL = 2;
inline constexpr int SM_CYHSCROLL = 3;
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CXBORDER = 5;
inline constexpr int SM_CYBORDER = 6;
inline constexpr int SM_CYVTHUMB = 9;
inline constexpr int SM_CXHTHUMB = 10;
inline constexpr int SM_CXCURSOR = 13;
inline constexpr int SM_CYCURSOR = 14;
inline constexpr int SM_CYVSCROLL = 20;
inline constexpr int SM_CXHSCROLL = 21;
inline constexpr int SM_CXDOUBLECLK = 36;
inline constexpr int SM_CYDOUBLECLK = 37;
inline constexpr int SM_CXEDGE = 45;
inline constexpr int SM_CYEDGE = 46;
inline constexpr int SM_CXDRAG = 68;
inline constexpr int SM_CYDRAG = 69;
inline constexpr int SM_CXMINTRACK = 34;
inline constexpr int SM_CYMINTRACK = 35;

int GetSystemMetrics(int index);

// ---- Time -------------------------------------------------------------------------------------

// Milliseconds of the display driver's clock (virtual under the headless backend).
DWORD GetTickCount();
std::uint64_t GetTickCount64();
// Sleeps on the display driver's clock; the headless clock advances at once.
void Sleep(DWORD ms);

} // namespace vcl
