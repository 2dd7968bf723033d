// SPDX-License-Identifier: MIT
// Window classes, creation and destruction, the tree, styles, visibility and geometry.
#include "platform/graphics/GdiObjects.h"
#include "platform/ui/window/WindowManager_p.h"

#include <algorithm>

namespace vcl {

// Flags the window manager adds to WM_WINDOWPOSCHANGED, as the platform does, so that
// the default handling knows whether the client area moved or changed size.
inline constexpr UINT SWP_NOCLIENTSIZE = 0x0800;
// SetWindowPos sets these two flags by comparing the new client rectangle with ReportedClient.
// DefWindowPosChanged then sends WM_MOVE or WM_SIZE when the matching flag is absent.
inline constexpr UINT SWP_NOCLIENTMOVE = 0x1000;

// The one state shared by the window manager's sources. It is built on the first call, so it can
// be used before any other set-up has run.
TWindowManagerState& WM() {
    static TWindowManagerState state;
    return state;
}

// ---- TRgn -----------------------------------------------------------------------------------

namespace {
// A region for rectangle operands, set anew for each use (saves a region per call).
HRGN ScratchRect(const TRect& r) {
    // One region serves all calls, so the handle holds its value just until the next call. Callers
    // must not keep or delete it, nor use two results in one operation.
    static HRGN scratch = CreateRectRgn(0, 0, 0, 0);
    SetRectRgn(scratch, r.Left, r.Top, r.Right, r.Bottom);
    return scratch;
}
} // namespace

// Even a rectangle without area gets a handle here, so a non-null Handle() does not prove that the
// region holds anything; ask IsEmpty().
TRgn::TRgn(const TRect& r) {
    FHandle = CreateRectRgn(r.Left, r.Top, r.Right, r.Bottom);
}
// The null form is copied as null. Otherwise a destination region is created first, because
// CombineRgn writes into an existing region.
TRgn::TRgn(const TRgn& other) {
    if (other.FHandle) {
        FHandle = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(FHandle, other.FHandle, nullptr, RGN_COPY);
    }
}
TRgn::~TRgn() {
    if (FHandle) DeleteObject(FHandle);
}
// Turns the null form into a real empty region, needed before the handle can be the target of
// CombineRgn.
void TRgn::Ensure() {
    if (!FHandle) FHandle = CreateRectRgn(0, 0, 0, 0);
}
// There are two forms of empty, a null handle and a region without area, and both count.
bool TRgn::IsEmpty() const {
    if (!FHandle) return true;
    TRect box;
    return GetRgnBox(FHandle, &box) == NULLREGION;
}
TRect TRgn::Box() const {
    TRect box;
    if (FHandle) GetRgnBox(FHandle, &box);
    return box;
}
// Adding the null form changes nothing, so no handle is created for it.
void TRgn::Union(const TRgn& other) {
    if (!other.FHandle) return;
    Ensure();
    CombineRgn(FHandle, FHandle, other.FHandle, RGN_OR);
}
void TRgn::Union(const TRect& r) {
    if (r.IsEmpty()) return;
    Ensure();
    CombineRgn(FHandle, FHandle, ScratchRect(r), RGN_OR);
}
void TRgn::Intersect(const TRgn& other) {
    if (!FHandle) return;
    // Nothing is in common with an empty region, so this one is dropped to its null form.
    if (!other.FHandle) {
        *this = TRgn();
        return;
    }
    CombineRgn(FHandle, FHandle, other.FHandle, RGN_AND);
}
void TRgn::Intersect(const TRect& r) {
    if (!FHandle) return;
    TRect box = Box();
    // If the bounding box already lies inside the rectangle, nothing can be cut away: a region
    // with box (10, 10, 20, 20) stays as it is against (0, 0, 100, 100).
    if (box.Left >= r.Left && box.Top >= r.Top && box.Right <= r.Right && box.Bottom <= r.Bottom) return;
    CombineRgn(FHandle, FHandle, ScratchRect(r), RGN_AND);
}
void TRgn::Subtract(const TRgn& other) {
    if (!FHandle || !other.FHandle) return;
    CombineRgn(FHandle, FHandle, other.FHandle, RGN_DIFF);
}
void TRgn::Subtract(const TRect& r) {
    if (!FHandle || r.IsEmpty()) return;
    TRect both;
    // A rectangle that misses the bounding box misses the region, which saves the region
    // operation.
    if (!IntersectRect(both, Box(), r)) return;
    CombineRgn(FHandle, FHandle, ScratchRect(r), RGN_DIFF);
}
void TRgn::Offset(int dx, int dy) {
    if (FHandle && (dx || dy)) OffsetRgn(FHandle, dx, dy);
}
bool TRgn::Intersects(const TRect& r) const {
    return FHandle && !r.IsEmpty() && RectInRegion(FHandle, &r);
}
// The caller keeps ownership of its handle; the result owns a separate region. A null source gives
// the null form.
TRgn TRgn::FromHandle(HRGN source) {
    TRgn r;
    if (source) {
        r.Ensure();
        CombineRgn(r.FHandle, source, nullptr, RGN_COPY);
    }
    return r;
}
// Merges neighbours round by round until one region is left. Five rectangles become three parts,
// then two, then one; an odd part is carried over to the next round unchanged. Rectangles without
// area are left out, and if none remain the result is the null form.
TRgn TRgn::UnionOf(std::vector<TRect> rects) {
    // Pairwise merging keeps every step small: n log n instead of n squared.
    std::vector<TRgn> parts;
    parts.reserve(rects.size());
    for (const TRect& r : rects)
        if (!r.IsEmpty()) parts.emplace_back(r);
    while (parts.size() > 1) {
        std::vector<TRgn> next;
        next.reserve((parts.size() + 1) / 2);
        for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
            parts[i].Union(parts[i + 1]);
            next.push_back(std::move(parts[i]));
        }
        if (parts.size() % 2) next.push_back(std::move(parts.back()));
        parts = std::move(next);
    }
    return parts.empty() ? TRgn() : std::move(parts.front());
}

// ---- Helpers -------------------------------------------------------------------------------

TWnd* Live(HWND hwnd) {
    if (!hwnd) return nullptr;
    return WM().Live.count(hwnd) ? hwnd : nullptr;
}

TWnd* RootOf(TWnd* w) {
    while (w && w->Parent)
        w = w->Parent;
    return w;
}

// A window shows only if it and all its ancestors have WS_VISIBLE. A null pointer passes as
// visible, so callers have to rule that out first.
bool IsVisibleChain(const TWnd* w) {
    for (; w; w = w->Parent)
        if (!(w->Style & WS_VISIBLE)) return false;
    return true;
}

TRect ClientRectOf(const TWnd* w) {
    TRect c = FrameOf(w).Client;
    return TRect{0, 0, c.Width(), c.Height()};
}

// Works together with ClientOriginInTop, each calling the other one level up until the top-level
// window gives (0, 0). With a top-level client at (4, 30), a child placed at (10, 20) has its
// window origin at (14, 50), and a border of 1 puts its client origin at (15, 51).
TPoint WindowOriginInTop(const TWnd* w) {
    if (!w->Parent) return TPoint{0, 0};
    return ClientOriginInTop(w->Parent) + w->Rect.TopLeft();
}

TPoint ClientOriginInTop(const TWnd* w) {
    return WindowOriginInTop(w) + FrameOf(w).Client.TopLeft();
}

// Top-level rectangles are in screen coordinates, so adding the root's corner to the position on
// the surface gives the screen position.
TPoint ClientOriginOnScreen(const TWnd* w) {
    const TWnd* root = w;
    while (root->Parent)
        root = root->Parent;
    return root->Rect.TopLeft() + ClientOriginInTop(w);
}

namespace {

// Class names are compared without regard to case; registration and lookup both have to use this
// key.
String ClassKey(const String& name) {
    return UpperCase(name);
}

void AllocateTopLevel(TWnd* w) {
    w->Top = std::make_unique<TTopLevelData>();
    ResizeTopLevelSurface(w);
    // A caption or a sizing frame is the desktop's decoration (FrameInsets); a popup
    // without either has none.
    const bool framed = (w->Style & WS_CAPTION) == WS_CAPTION || (w->Style & WS_THICKFRAME);
    // Popup is chosen only for a window without a frame. WS_POPUP with WS_THICKFRAME gives
    // Sizeable, and WS_POPUP with a full caption but no sizing frame gives Fixed.
    TNativeWindowKind kind = !framed && (w->Style & WS_POPUP) ? TNativeWindowKind::Popup
                             : (w->Style & WS_THICKFRAME)     ? TNativeWindowKind::Sizeable
                                                              : TNativeWindowKind::Fixed;
    TNativeWindow owner = w->Owner && w->Owner->Top ? w->Owner->Top->Native : 0;
    w->Top->Native = DisplayDriver().CreateNativeWindow(w->Rect, w->Text, kind, owner);
}

// Both lists run from bottom to top. A message-only window also has no parent but is not in
// TopLevels, so a caller searching the list must allow for that.
std::vector<TWnd*>& SiblingList(TWnd* w) {
    return w->Parent ? w->Parent->Children : WM().TopLevels;
}

void Unlink(TWnd* w) {
    // The paint search has to let go of the window while it is still in its sibling list.
    PaintUnlink(w);
    auto& list = SiblingList(w);
    list.erase(std::remove(list.begin(), list.end(), w), list.end());
}

// Places a top-level window in the z-order: topmost windows stay above the others.
void LinkTopLevel(TWnd* w) {
    auto& list = WM().TopLevels;
    if (w->ExStyle & WS_EX_TOPMOST) {
        list.push_back(w);
    } else {
        // Topmost windows form a block at the end of the list, and other windows are put right
        // before it: with A, B and a topmost T, a normal window N gives A, B, N, T.
        auto it =
            std::find_if(list.begin(), list.end(), [](TWnd* t) { return (t->ExStyle & WS_EX_TOPMOST) != 0; });
        list.insert(it, w);
    }
    PaintLink(w);
}

// The root counts as part of its own subtree. A null window gives false, so the result of Live can
// be passed in directly.
bool InSubtree(const TWnd* root, const TWnd* w) {
    for (; w; w = w->Parent)
        if (w == root) return true;
    return false;
}

// Chooses who becomes active when this window goes away: its owner if that is visible and enabled,
// otherwise the highest top-level window that is visible, enabled and willing to be activated. If
// there is none, the active window is set to null. Does nothing when this window is not the active
// one.
void ActivateAnotherThan(TWnd* w) {
    auto& state = WM();
    if (state.Active != w) return;
    TWnd* next = nullptr;
    if (w->Owner && IsVisibleChain(w->Owner) && IsWindowEnabled(w->Owner)) next = w->Owner;
    for (auto it = state.TopLevels.rbegin(); !next && it != state.TopLevels.rend(); ++it) {
        TWnd* t = *it;
        if (t != w && !t->Destroying && (t->Style & WS_VISIBLE) && !(t->ExStyle & WS_EX_NOACTIVATE) &&
            !(t->Style & WS_DISABLED))
            next = t;
    }
    SetActiveWindow(next);
}

void SendDestroyDown(TWnd* w) {
    // Set before the message so that a handler calling DestroyWindow on this window again is
    // turned away.
    w->Destroying = true;
    SendMessage(w, WM_DESTROY, 0, 0);
    std::vector<TWnd*> children = w->Children;
    for (TWnd* c : children)
        if (Live(c)) SendDestroyDown(c);
}

// Last step of destruction: clears the references that the shared state holds to the window, then
// frees it. Children must be gone by now, which SendNcDestroyUp sees to.
void FreeWindow(TWnd* w) {
    auto& state = WM();
    if (state.Capture == w) state.Capture = nullptr;
    if (state.Focus == w) state.Focus = nullptr;
    if (state.Active == w) state.Active = nullptr;
    ForgetWindowInInput(w);
    // Owned windows lose their owner and a stored focus is forgotten, as either pointer would
    // dangle after the delete.
    for (TWnd* t : state.TopLevels) {
        if (t->Top && t->Top->LastFocus == w) t->Top->LastFocus = nullptr;
        if (t->Owner == w) t->Owner = nullptr;
    }
    RemoveTimersOf(w);
    RemovePostedFor(w);
    Unlink(w);
    // From here on Live no longer accepts the handle.
    state.Live.erase(w);
    DestroyTopLevelData(w);
    delete w;
}

// Children go first, the reverse of SendDestroyDown, so a parent still exists while its children
// get WM_NCDESTROY.
void SendNcDestroyUp(TWnd* w) {
    std::vector<TWnd*> children = w->Children;
    for (TWnd* c : children)
        if (Live(c)) SendNcDestroyUp(c);
    SendMessage(w, WM_NCDESTROY, 0, 0);
    FreeWindow(w);
}

TWnd* DeepestAt(TWnd* w, TPoint inWindow, bool allowDisabled, bool stopAtDisabled) {
    TWindowFrame f = FrameOf(w);
    // A point on the frame belongs to the window itself, since children lie in the client area.
    if (!f.Client.Contains(inWindow)) return w;
    // Each level converts the point to its own coordinates: window point (20, 60) with the client
    // at (4, 30) is client point (16, 30), and in a child at (10, 10) it is (6, 20).
    TPoint inClient = inWindow - f.Client.TopLeft();
    // Children are tried from the top, so the one that covers the others at this point wins.
    for (auto it = w->Children.rbegin(); it != w->Children.rend(); ++it) {
        TWnd* c = *it;
        if (!(c->Style & WS_VISIBLE) || !c->Rect.Contains(inClient)) continue;
        if ((c->Style & WS_DISABLED) && !allowDisabled) {
            // With stopAtDisabled a disabled child still blocks what is under it and the parent
            // gets the point. Without it the search goes on to the siblings below.
            if (stopAtDisabled) return w;
            continue;
        }
        return DeepestAt(c, inClient - c->Rect.TopLeft(), allowDisabled, stopAtDisabled);
    }
    return w;
}

} // namespace

void DestroyTopLevelData(TWnd* w) {
    if (!w->Top) return;
    if (w->Top->Native && DisplayDriverInstalled()) DisplayDriver().DestroyNativeWindow(w->Top->Native);
    w->Top->Native = 0;
    // Any open window context counts, as the set does not tell whose it is. Moving the pointer
    // leaves the record at its address, so a context can go on drawing on the surface.
    if (!WM().WindowDCs.empty()) WM().Parked.push_back(std::move(w->Top));
    w->Top.reset();
}

void ResizeTopLevelSurface(TWnd* w) {
    auto& top = *w->Top;
    int width = std::max(0, w->Rect.Width());
    int height = std::max(0, w->Rect.Height());
    // Nothing is done for an unchanged size, so the picture survives. Any other size starts with a
    // fresh buffer, and the old contents are not carried over.
    if (top.Surface.Width == width && top.Surface.Height == height && !top.Pixels.empty()) return;
    // Widened before the multiplication: 50000 by 50000 is 2,500,000,000, more than a 32-bit int
    // can hold.
    top.Pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xFFFFFFFFu);
    // Filling the vector may move its storage, so Bits must be set again.
    top.Surface.Bits = top.Pixels.empty() ? nullptr : top.Pixels.data();
    top.Surface.Width = width;
    top.Surface.Height = height;
    top.Surface.Stride = width;
    // Old boxes refer to the former size; one box over the new surface replaces them.
    top.Dirty.clear();
    top.Dirty.push_back(TRect{0, 0, width, height});
}

// ---- Classes ------------------------------------------------------------------------------------

bool RegisterClass(const WNDCLASS& wndClass) {
    if (wndClass.lpszClassName.empty()) return false;
    // Registering a name again replaces the entry. Existing windows are not affected, because
    // CreateWindowEx copies the class values into the window.
    WM().Classes[ClassKey(wndClass.lpszClassName)] = wndClass;
    return true;
}

bool UnregisterClass(const String& className) {
    return WM().Classes.erase(ClassKey(className)) > 0;
}

// wndClass may be null to ask only whether the class exists.
bool GetClassInfo(const String& className, WNDCLASS* wndClass) {
    auto it = WM().Classes.find(ClassKey(className));
    if (it == WM().Classes.end()) return false;
    if (wndClass) *wndClass = it->second;
    return true;
}

bool IsClassRegistered(const String& className) {
    return GetClassInfo(className, nullptr);
}

// GCL_STYLE is the one index answered; other indexes give 0, as a dead window does.
LONG_PTR GetClassLong(HWND hwnd, int index) {
    TWnd* w = Live(hwnd);
    if (!w) return 0;
    return index == GCL_STYLE ? static_cast<LONG_PTR>(w->ClassStyle) : 0;
}

// ---- Creation and destruction -----------------------------------------------------------------

HWND CreateWindowEx(DWORD exStyle, const String& className, const String& windowName, DWORD style, int x,
                    int y, int width, int height, HWND parent, void* param) {
    auto& state = WM();
    auto cls = state.Classes.find(ClassKey(className));
    if (cls == state.Classes.end()) return nullptr;
    bool messageOnly = parent == HWND_MESSAGE;
    // The parent argument has three uses: HWND_MESSAGE asks for a window outside the tree,
    // WS_CHILD makes it the parent, and otherwise it leads to the owner. A child cannot do without
    // a live parent, whereas a top-level window simply ends up without an owner.
    TWnd* parentWnd = messageOnly ? nullptr : Live(parent);
    bool child = (style & WS_CHILD) != 0 && !messageOnly;
    if (child && !parentWnd) return nullptr;
    // The size limit applies to windows that get a surface of their own. Children draw on their
    // root's surface.
    if (!child && !messageOnly && !SurfaceSizeFits(width, height)) return nullptr;
    if (messageOnly) style &= ~WS_VISIBLE;

    auto* w = new TWnd;
    w->Serial = state.NextSerial++;
    w->Style = style;
    w->ExStyle = exStyle;
    w->Text = windowName;
    w->ClassName = cls->second.lpszClassName;
    w->ClassStyle = cls->second.style;
    w->ClassCursor = cls->second.hCursor;
    w->ClassBackground = cls->second.hbrBackground;
    w->Proc = cls->second.lpfnWndProc;
    w->Rect = Bounds(x, y, std::max(0, width), std::max(0, height));
    // Must precede the first message, since SendMessage handlers and the checks below look the
    // window up through Live.
    state.Live.insert(w);
    w->MessageOnly = messageOnly;
    if (messageOnly) {
        // Not part of any tree: nothing to show, paint or hit.
    } else if (child) {
        w->Parent = parentWnd;
        parentWnd->Children.push_back(w);
        PaintLink(w);
    } else {
        // The owner is the top-level window above the given one, even if a child was passed.
        w->Owner = parentWnd ? RootOf(parentWnd) : nullptr;
        LinkTopLevel(w);
        AllocateTopLevel(w);
    }
    // Scroll bars asked for at creation are shown with the initial range.
    CREATESTRUCT cs;
    cs.lpCreateParams = param;
    cs.hwndParent = parent;
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    cs.style = static_cast<LONG_PTR>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    bool visibleAtStart = (style & WS_VISIBLE) != 0;
    w->Style &= ~WS_VISIBLE; // shown below, once the window has heard of its creation
    // PaintLink ran while the style still had WS_VISIBLE, so the paint search has to hear that the
    // window is hidden now.
    NoteVisibility(w, visibleAtStart);
    // A handler refuses creation by returning 0 here or -1 from WM_CREATE. The window is then
    // destroyed in the usual way, unless the handler already did so. The CREATESTRUCT is on the
    // stack and must not be kept past these two messages.
    if (!SendMessage(w, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        if (Live(w)) DestroyWindow(w);
        return nullptr;
    }
    if (!Live(w) || SendMessage(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        if (Live(w)) DestroyWindow(w);
        return nullptr;
    }
    if (!Live(w)) return nullptr;
    TRect client = ClientRectOf(w);
    TPoint origin = w->Rect.TopLeft() + FrameOf(w).Client.TopLeft();
    // Recorded before WM_SIZE and WM_MOVE go out, so that a SetWindowPos call from a handler
    // compares with what is being reported.
    w->ReportedClient = Bounds(origin.X, origin.Y, client.Width(), client.Height());
    SendMessage(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
    if (!Live(w)) return nullptr;
    SendMessage(w, WM_MOVE, 0, MAKELPARAM(origin.X, origin.Y));
    if (!Live(w)) return nullptr;
    // SW_SHOWNA shows a child without activating anything, while a top-level window is activated
    // as well unless its style forbids it.
    if (visibleAtStart) ShowWindow(w, child ? SW_SHOWNA : SW_SHOW);
    return Live(w) ? w : nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
    TWnd* w = Live(hwnd);
    if (!w || w->Destroying) return FALSE;
    auto& state = WM();
    if (IsTopLevel(w)) {
        // Collected first because each DestroyWindow call changes TopLevels. An entry that went
        // away in the meantime is refused by the Live test.
        std::vector<TWnd*> owned;
        for (TWnd* t : state.TopLevels)
            if (t->Owner == w) owned.push_back(t);
        for (TWnd* t : owned)
            DestroyWindow(t);
        // Handlers of the owned windows may have destroyed this one already or started to.
        if (!Live(w) || w->Destroying) return FALSE;
    }
    // Scroll tracking, capture and focus are given up for the whole subtree while its windows
    // still exist to receive the messages.
    if (state.Track.Hwnd && InSubtree(w, Live(state.Track.Hwnd))) CancelScrollTracking();
    if (state.Capture && InSubtree(w, Live(state.Capture))) ReleaseCapture();
    if (state.Focus && InSubtree(w, Live(state.Focus))) SetFocus(nullptr);
    if (w->Style & WS_VISIBLE) {
        bool parentGoing = w->Parent && w->Parent->Destroying;
        // Hiding through SetWindowPos repaints what the window covered. Below a parent that is
        // going as well that would be wasted, so the style bit is cleared and the paint search
        // told.
        if (!parentGoing)
            SetWindowPos(w, nullptr, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        else {
            w->Style &= ~WS_VISIBLE;
            NoteVisibility(w, true);
        }
    }
    if (!Live(w) || w->Destroying) return FALSE;
    if (IsTopLevel(w)) ActivateAnotherThan(w);
    SendDestroyDown(w);
    if (Live(w)) SendNcDestroyUp(w);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) {
    return Live(hwnd) != nullptr;
}

// ---- Tree -----------------------------------------------------------------------------------------

HWND GetParent(HWND hwnd) {
    TWnd* w = Live(hwnd);
    if (!w) return nullptr;
    // A top-level window answers with its owner, so the result is not necessarily an ancestor in
    // the tree. Use GetAncestor for that.
    return w->Parent ? w->Parent : w->Owner;
}

HWND SetParent(HWND child, HWND newParent) {
    TWnd* w = Live(child);
    TWnd* p = Live(newParent);
    // The last condition keeps the tree free of cycles: a window cannot move below itself or one
    // of its descendants.
    if (!w || w->MessageOnly || (newParent && !p) || (p && InSubtree(w, p))) return nullptr;
    TWnd* old = w->Parent;
    if (old == p) return old;
    // Visibility, root and area are read before Unlink, because afterwards the old position on the
    // surface can no longer be worked out.
    bool wasVisible = IsVisibleChain(w);
    TRect oldArea;
    TWnd* oldTop = RootOf(w);
    if (wasVisible && old)
        oldArea = Bounds(WindowOriginInTop(w).X, WindowOriginInTop(w).Y, w->Rect.Width(), w->Rect.Height());
    auto& state = WM();
    if (state.Capture && InSubtree(w, Live(state.Capture)) && p == nullptr) ReleaseCapture();
    Unlink(w);
    // A former top-level window gives up its native window and surface, as it will draw on the new
    // root's surface.
    if (!old) DestroyTopLevelData(w);
    w->Parent = p;
    if (p) {
        // Style and tree position have to agree, so WS_CHILD follows the new parent. Rect is left
        // as it is and now counts from the new parent's client area, or from the screen.
        w->Style |= WS_CHILD;
        w->Style &= ~WS_POPUP;
        w->Owner = nullptr;
        p->Children.push_back(w);
        PaintLink(w);
    } else {
        w->Style &= ~WS_CHILD;
        LinkTopLevel(w);
        AllocateTopLevel(w);
        if (w->Style & WS_VISIBLE) DisplayDriver().ShowNativeWindow(w->Top->Native, true, false);
    }
    // The old root repaints what the child left behind. A former top-level window leaves no such
    // area on another window's surface.
    if (wasVisible && old) InvalidateSurfaceArea(oldTop, oldArea);
    if (IsVisibleChain(w)) InvalidateWholeWindow(w);
    // Keyboard focus stays where it was; a focus window that moved to another top-level
    // window keeps it, as on the platform.
    return old;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
    TWnd* w = Live(hwnd);
    if (!w) return nullptr;
    if (flags == GA_PARENT) return w->Parent;
    return RootOf(w);
}

HWND GetWindow(HWND hwnd, UINT command) {
    TWnd* w = Live(hwnd);
    if (!w) return nullptr;
    switch (command) {
    case GW_CHILD:
        // Lists run from bottom to top, so the first child in z-order is the last element.
        return w->Children.empty() ? nullptr : w->Children.back();
    case GW_OWNER:
        return w->Owner;
    default:
        break;
    }
    if (w->MessageOnly) return nullptr;
    auto& list = SiblingList(w);
    // From the top: a window just created, the usual question, is found at once.
    auto found = std::find(list.rbegin(), list.rend(), w);
    if (found == list.rend()) return nullptr;
    // The base of a reverse iterator points one past its element, so one step back gives the
    // forward iterator to the window.
    auto it = std::prev(found.base());
    switch (command) {
    case GW_HWNDFIRST:
        return list.back();
    case GW_HWNDLAST:
        return list.front();
    case GW_HWNDNEXT:
        // Next means further down. In the list A, B, C the next window of B is A and the previous
        // one is C; at either end the answer is null.
        return it == list.begin() ? nullptr : *(it - 1);
    case GW_HWNDPREV:
        return it + 1 == list.end() ? nullptr : *(it + 1);
    default:
        return nullptr;
    }
}

// True for descendants at any depth, but not for the window itself.
BOOL IsChild(HWND parent, HWND hwnd) {
    TWnd* p = Live(parent);
    TWnd* w = Live(hwnd);
    return p && w && w != p && InSubtree(p, w);
}

// Returns a snapshot, ordered bottom to top, which does not follow later changes.
std::vector<HWND> GetTopLevelWindows() {
    return WM().TopLevels;
}

// ---- Long values, procedure, text --------------------------------------------------------------

LONG_PTR GetWindowLong(HWND hwnd, int index) {
    TWnd* w = Live(hwnd);
    if (!w) return 0;
    switch (index) {
    case GWL_STYLE:
        return static_cast<LONG_PTR>(w->Style);
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(w->ExStyle);
    case GWLP_USERDATA:
        return w->UserData;
    case GWLP_ID:
        return w->Id;
    default:
        return 0;
    }
}

// Passed with both style messages. During WM_STYLECHANGING a handler may edit styleNew, and the
// edited value is what gets stored.
struct STYLESTRUCT {
    DWORD styleOld = 0;
    DWORD styleNew = 0;
};

LONG_PTR SetWindowLong(HWND hwnd, int index, LONG_PTR value) {
    TWnd* w = Live(hwnd);
    if (!w) return 0;
    switch (index) {
    case GWL_STYLE:
    case GWL_EXSTYLE: {
        DWORD& field = index == GWL_STYLE ? w->Style : w->ExStyle;
        LONG_PTR old = static_cast<LONG_PTR>(field);
        STYLESTRUCT ss{field, static_cast<DWORD>(value)};
        SendMessage(w, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
        // The field belongs to the window record, so it must not be written if the handler
        // destroyed the window.
        if (!Live(w)) return old;
        DWORD& again = index == GWL_STYLE ? w->Style : w->ExStyle;
        // Read after the first message, so that a visibility change made by the handler is not
        // counted twice.
        const bool wasVisible = (w->Style & WS_VISIBLE) != 0;
        again = ss.styleNew;
        // Keeps the paint search right if WS_VISIBLE was changed this way. Nothing is repainted or
        // measured again here; a caller that changes the frame follows up with SetWindowPos and
        // SWP_FRAMECHANGED.
        NoteVisibility(w, wasVisible);
        SendMessage(w, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
        return old;
    }
    case GWLP_USERDATA: {
        LONG_PTR old = w->UserData;
        w->UserData = value;
        return old;
    }
    case GWLP_ID: {
        LONG_PTR old = w->Id;
        w->Id = value;
        return old;
    }
    default:
        return 0;
    }
}

// Returns a reference into the window record, good until the window dies; a later SetWindowProc
// changes what it refers to. A dead window gives an empty procedure, which CallWindowProc passes
// to DefWindowProc.
const WNDPROC& GetWindowProc(HWND hwnd) {
    static const WNDPROC none;
    TWnd* w = Live(hwnd);
    return w ? w->Proc : none;
}

// The previous procedure is moved out to the caller, who can keep it and pass messages on through
// CallWindowProc.
WNDPROC SetWindowProc(HWND hwnd, WNDPROC proc) {
    TWnd* w = Live(hwnd);
    if (!w) return {};
    WNDPROC old = std::move(w->Proc);
    w->Proc = std::move(proc);
    return old;
}

LRESULT CallWindowProc(const WNDPROC& proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!proc) return DefWindowProc(hwnd, msg, wParam, lParam);
    return proc(hwnd, msg, wParam, lParam);
}

BOOL SetWindowText(HWND hwnd, const String& text) {
    TWnd* w = Live(hwnd);
    if (!w) return FALSE;
    // Stores the text and updates the native title, but does not invalidate; a control that draws
    // its text must do that itself.
    w->Text = text;
    if (w->Top) DisplayDriver().SetNativeWindowTitle(w->Top->Native, text);
    return TRUE;
}

String GetWindowText(HWND hwnd) {
    TWnd* w = Live(hwnd);
    return w ? w->Text : String();
}

// ---- Visibility and state ------------------------------------------------------------------

BOOL ShowWindow(HWND hwnd, int command) {
    TWnd* w = Live(hwnd);
    if (!w || w->MessageOnly) return FALSE;
    // The window's own bit, not the chain: a child of a hidden parent can count as visible here
    // while IsWindowVisible says no.
    BOOL wasVisible = (w->Style & WS_VISIBLE) != 0;
    bool show = command != SW_HIDE;
    if (show != static_cast<bool>(wasVisible)) {
        SendMessage(w, WM_SHOWWINDOW, show ? 1 : 0, 0);
        if (!Live(w)) return wasVisible;
        // Only a top-level window being shown is activated, and the style or one of the
        // no-activate commands can prevent it.
        bool activate = show && IsTopLevel(w) && !(w->ExStyle & WS_EX_NOACTIVATE) && command != SW_SHOWNA &&
                        command != SW_SHOWNOACTIVATE && command != SW_SHOWMINNOACTIVE;
        UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
        if (!activate) flags |= SWP_NOACTIVATE;
        SetWindowPos(w, nullptr, 0, 0, 0, 0, flags);
    } else if (show && IsTopLevel(w) && command == SW_SHOW && !(w->ExStyle & WS_EX_NOACTIVATE)) {
        // SW_SHOW on a window that is already visible still activates it.
        SetActiveWindow(w);
    }
    return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd) {
    TWnd* w = Live(hwnd);
    return w && IsVisibleChain(w);
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    TWnd* w = Live(hwnd);
    if (!w) return FALSE;
    BOOL wasDisabled = (w->Style & WS_DISABLED) != 0;
    // Nothing to do if the state already fits: enabling a window that is not disabled compares
    // true with true and returns at once, without WM_ENABLE. The result is the former disabled
    // state, not success.
    if (static_cast<bool>(enable) == !wasDisabled) return wasDisabled;
    auto& state = WM();
    if (!enable) {
        // A disabled window gets no mouse input, so a drag or capture in its subtree is ended
        // before the bit is set.
        if (state.Track.Hwnd && InSubtree(w, Live(state.Track.Hwnd))) CancelScrollTracking();
        if (state.Capture && InSubtree(w, Live(state.Capture))) ReleaseCapture();
        w->Style |= WS_DISABLED;
    } else {
        w->Style &= ~WS_DISABLED;
    }
    SendMessage(w, WM_ENABLE, enable ? 1 : 0, 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
    TWnd* w = Live(hwnd);
    return w && !(w->Style & WS_DISABLED);
}

// ---- Position -----------------------------------------------------------------------------------

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    TWnd* w = Live(hwnd);
    if (!w || w->MessageOnly) return FALSE;
    WINDOWPOS wp{w, insertAfter, x, y, cx, cy, flags};
    // The present values are filled in, so WM_WINDOWPOSCHANGING handlers see real numbers even for
    // parts that are not to change.
    if (flags & SWP_NOMOVE) {
        wp.x = w->Rect.Left;
        wp.y = w->Rect.Top;
    }
    if (flags & SWP_NOSIZE) {
        wp.cx = w->Rect.Width();
        wp.cy = w->Rect.Height();
    }
    if (!(flags & SWP_NOSENDCHANGING)) {
        SendMessage(w, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
        if (!Live(w)) return FALSE;
    }
    // The handler may have changed position, size or flags, so from here on wp is what counts and
    // the surface limit is tested on its values.
    flags = wp.flags;
    if (w->Top && !SurfaceSizeFits(wp.cx, wp.cy)) return FALSE;

    TWnd* top = RootOf(w);
    // The old state is gathered before anything changes; it is needed to repaint the uncovered
    // area and to tell what really changed.
    bool wasVisible = IsVisibleChain(w);
    TPoint oldOrigin = WindowOriginInTop(w);
    TRect oldArea = Bounds(oldOrigin.X, oldOrigin.Y, w->Rect.Width(), w->Rect.Height());
    TRect oldClient = w->ReportedClient;
    TRect newRect = Bounds(wp.x, wp.y, std::max(0, wp.cx), std::max(0, wp.cy));
    bool moved = newRect.TopLeft() != w->Rect.TopLeft();
    bool sized = newRect.Width() != w->Rect.Width() || newRect.Height() != w->Rect.Height();

    bool zChanged = false;
    if (!(flags & SWP_NOZORDER)) {
        auto& list = SiblingList(w);
        // A copy of the order, to see afterwards whether the window ended up elsewhere. Being put
        // back in the same place causes no repaint.
        std::vector<TWnd*> before = list;
        HWND after = wp.hwndInsertAfter;
        if (after == HWND_TOPMOST && IsTopLevel(w)) w->ExStyle |= WS_EX_TOPMOST;
        if (after == HWND_NOTOPMOST && IsTopLevel(w)) w->ExStyle &= ~WS_EX_TOPMOST;
        Unlink(w);
        if (after == HWND_BOTTOM) {
            list.insert(list.begin(), w);
        } else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
            if (IsTopLevel(w))
                LinkTopLevel(w);
            else
                list.push_back(w);
        } else {
            // Just below insertAfter (the platform's "after" in z-order is under it).
            auto it = std::find(list.begin(), list.end(), Live(after));
            list.insert(it, w);
        }
        PaintLink(w);
        zChanged = before != list;
    }
    bool showing = (flags & SWP_SHOWWINDOW) && !(w->Style & WS_VISIBLE);
    bool hiding = (flags & SWP_HIDEWINDOW) && (w->Style & WS_VISIBLE);
    if (showing) w->Style |= WS_VISIBLE;
    if (hiding) w->Style &= ~WS_VISIBLE;
    // Exactly one of the two is true when the bit changed in one direction, so hiding also says
    // that the window was visible before.
    if (showing || hiding) NoteVisibility(w, hiding);
    w->Rect = newRect;

    if (w->Top) {
        auto& driver = DisplayDriver();
        if (moved || sized) driver.SetNativeWindowBounds(w->Top->Native, newRect);
        // The surface gets its new size before the native window is shown.
        if (sized) ResizeTopLevelSurface(w);
        if (showing) driver.ShowNativeWindow(w->Top->Native, true, !(flags & SWP_NOACTIVATE));
        if (hiding) driver.ShowNativeWindow(w->Top->Native, false, false);
    }
    bool nowVisible = IsVisibleChain(w);
    bool frameChanged = (flags & SWP_FRAMECHANGED) != 0;
    if (!(flags & SWP_NOREDRAW) && (moved || sized || zChanged || showing || hiding || frameChanged)) {
        // Only a child uncovers part of a surface it shares. A top-level window has its own, and
        // what lies behind it is not redrawn from here.
        if (!IsTopLevel(w) && wasVisible && (moved || sized || hiding)) InvalidateSurfaceArea(top, oldArea);
        if (nowVisible) InvalidateWholeWindow(w);
    } else if (w->Top && sized && nowVisible) {
        InvalidateWholeWindow(w); // a new backing surface holds nothing yet
    }
    if (hiding && IsTopLevel(w)) ActivateAnotherThan(w);
    if (showing && IsTopLevel(w) && !(flags & SWP_NOACTIVATE) && !(w->ExStyle & WS_EX_NOACTIVATE))
        SetActiveWindow(w);
    if (!Live(w)) return TRUE;

    // Compared with what was last reported and not with the old frame, which may have changed
    // unnoticed. If a scroll bar narrows the client from 200 to 183 while Rect stays the same,
    // SWP_NOCLIENTSIZE is not set and WM_SIZE follows.
    TRect newClient = FrameOf(w).Client.Offset(w->Rect.Left, w->Rect.Top);
    if (newClient.TopLeft() == oldClient.TopLeft()) flags |= SWP_NOCLIENTMOVE;
    if (newClient.Width() == oldClient.Width() && newClient.Height() == oldClient.Height())
        flags |= SWP_NOCLIENTSIZE;
    w->ReportedClient = newClient;
    // The flags are corrected to what happened, so a move to the same place is reported as no
    // move.
    if (!(flags & SWP_NOMOVE) && !moved) flags |= SWP_NOMOVE;
    if (!(flags & SWP_NOSIZE) && !sized) flags |= SWP_NOSIZE;
    wp.x = w->Rect.Left;
    wp.y = w->Rect.Top;
    wp.cx = w->Rect.Width();
    wp.cy = w->Rect.Height();
    wp.flags = flags;
    // A client area that changed is reason enough for the message, even when the window rectangle
    // did not.
    if (moved || sized || showing || hiding || frameChanged || zChanged || !(flags & SWP_NOCLIENTSIZE) ||
        !(flags & SWP_NOCLIENTMOVE))
        SendMessage(w, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
    return TRUE;
}

// The default handling of WM_WINDOWPOSCHANGED (called from DefWindowProc).
void DefWindowPosChanged(HWND hwnd, const WINDOWPOS* wp) {
    TWnd* w = Live(hwnd);
    if (!w || !wp) return;
    // WM_MOVE goes before WM_SIZE, and its handler may destroy the window, hence the check in
    // between.
    if (!(wp->flags & SWP_NOCLIENTMOVE)) {
        TPoint origin = w->Rect.TopLeft() + FrameOf(w).Client.TopLeft();
        SendMessage(w, WM_MOVE, 0, MAKELPARAM(origin.X, origin.Y));
        if (!Live(w)) return;
    }
    if (!(wp->flags & SWP_NOCLIENTSIZE)) {
        TRect c = ClientRectOf(w);
        SendMessage(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.Width(), c.Height()));
    }
}

void ClientAreaChanged(TWnd* w) {
    // Position, size and order stay; the call makes SetWindowPos compare the client area with
    // ReportedClient, repaint and report the difference.
    SetWindowPos(w, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// Without repaint a top-level window whose size changed is still invalidated, because its new
// surface is blank.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// Does not activate, since SetWindowPos activates just when it shows a window. A window that is
// not topmost stays below those that are.
BOOL BringWindowToTop(HWND hwnd) {
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// ---- Coordinates --------------------------------------------------------------------------------

BOOL GetWindowRect(HWND hwnd, TRect* rect) {
    TWnd* w = Live(hwnd);
    if (!w || !rect) return FALSE;
    if (IsTopLevel(w)) {
        *rect = w->Rect;
    } else {
        // A child's Rect counts from its parent's client corner: with that corner at (100, 80) on
        // screen and the child at (10, 20), its screen corner is (110, 100).
        TPoint o = ClientOriginOnScreen(w->Parent) + w->Rect.TopLeft();
        *rect = Bounds(o.X, o.Y, w->Rect.Width(), w->Rect.Height());
    }
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, TRect* rect) {
    TWnd* w = Live(hwnd);
    if (!w || !rect) return FALSE;
    *rect = ClientRectOf(w);
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, TPoint* point) {
    TWnd* w = Live(hwnd);
    if (!w || !point) return FALSE;
    *point = *point + ClientOriginOnScreen(w);
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, TPoint* point) {
    TWnd* w = Live(hwnd);
    if (!w || !point) return FALSE;
    *point = *point - ClientOriginOnScreen(w);
    return TRUE;
}

// A null or dead window stands for the screen. With origins (100, 50) and (30, 20) the shift is
// (70, 30), so the point (5, 5) becomes (75, 35). The shift is also the result, packed into two
// 16-bit halves.
int MapWindowPoints(HWND from, HWND to, TPoint* points, UINT count) {
    TPoint a = from && Live(from) ? ClientOriginOnScreen(from) : TPoint{};
    TPoint b = to && Live(to) ? ClientOriginOnScreen(to) : TPoint{};
    TPoint d = a - b;
    for (UINT i = 0; i < count; ++i)
        points[i] = points[i] + d;
    return static_cast<int>(MAKELPARAM(d.X, d.Y));
}

int MapWindowPoints(HWND from, HWND to, TRect* rect) {
    // Both corners take the same shift, so the size is kept. The rectangle must not be null.
    TPoint pts[2] = {rect->TopLeft(), rect->BottomRight()};
    int r = MapWindowPoints(from, to, pts, 2);
    *rect = TRect{pts[0].X, pts[0].Y, pts[1].X, pts[1].Y};
    return r;
}

// A window found by position; internal users can allow disabled windows.
HWND WindowFromPointEx(TPoint screen, bool allowDisabled) {
    auto& state = WM();
    for (auto it = state.TopLevels.rbegin(); it != state.TopLevels.rend(); ++it) {
        TWnd* t = *it;
        if (!(t->Style & WS_VISIBLE) || !t->Rect.Contains(screen)) continue;
        // The highest visible window at the point decides, and those below it are not tried.
        // Disabled state is tested for children only, so a disabled top-level window can still be
        // returned.
        return DeepestAt(t, screen - t->Rect.TopLeft(), allowDisabled, !allowDisabled);
    }
    return nullptr;
}

HWND WindowFromPoint(TPoint screenPoint) {
    return WindowFromPointEx(screenPoint, false);
}

HWND ChildWindowFromPoint(HWND parent, TPoint point) {
    return ChildWindowFromPointEx(parent, point, CWP_ALL);
}

// Looks at direct children only, from the top, with the point in the parent's client coordinates.
// Hidden and disabled children count unless a flag leaves them out. A point outside the client
// area gives null, and one that hits no child gives the parent.
HWND ChildWindowFromPointEx(HWND parent, TPoint point, UINT flags) {
    TWnd* p = Live(parent);
    if (!p) return nullptr;
    TRect client = ClientRectOf(p);
    if (!client.Contains(point)) return nullptr;
    for (auto it = p->Children.rbegin(); it != p->Children.rend(); ++it) {
        TWnd* c = *it;
        if ((flags & CWP_SKIPINVISIBLE) && !(c->Style & WS_VISIBLE)) continue;
        if ((flags & CWP_SKIPDISABLED) && (c->Style & WS_DISABLED)) continue;
        if ((flags & CWP_SKIPTRANSPARENT) && (c->ExStyle & WS_EX_TRANSPARENT)) continue;
        if (c->Rect.Contains(point)) return c;
    }
    return p;
}

TNativeWindow GetNativeWindow(HWND hwnd) {
    TWnd* w = Live(hwnd);
    return w && w->Top ? w->Top->Native : 0;
}

HWND GetWindowOfNative(TNativeWindow native) {
    // Zero marks a window without a native one, so it must not match anything.
    if (!native) return nullptr;
    for (TWnd* t : WM().TopLevels)
        if (t->Top && t->Top->Native == native) return t;
    return nullptr;
}

// The copy describes the surface but does not own the pixels: Bits points into the window's buffer
// and is out of date once the window is resized or destroyed.
TSurface GetWindowSurface(HWND topLevel) {
    TWnd* w = Live(topLevel);
    return w && w->Top ? w->Top->Surface : TSurface{};
}

} // namespace vcl
