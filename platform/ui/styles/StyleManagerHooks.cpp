// SPDX-License-Identifier: MIT
// The style engine and its hooks: the registry of hook classes, hooks placed in front of
// window procedures, and the scrolling hook that draws and operates border and window
// scroll bars in the active style.
//
// Map: engine - hook - scrolling hook (geometry, painting, mouse).
#include "platform/graphics/Clipping.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Shapes.h"
#include "platform/ui/controls/WinControl.h"
#include "platform/ui/styles/StyleManager.h"
#include "platform/ui/themes/UxThemeLook_p.h"

#include <algorithm>
#include <map>

namespace vcl {

// ---- Engine ---------------------------------------------------------------------------------------

namespace {

struct TEngineState {
    std::vector<std::pair<TClass, TStyleHookClass>> Registry;
    // The procedure owns its hook; this only finds it.
    std::map<HWND, std::weak_ptr<TStyleHook>> Hooks;
};

TEngineState& Engine() {
    static TEngineState* state = new TEngineState;
    return *state;
}

void Forget(HWND h, const TStyleHook* hook) {
    auto& hooks = Engine().Hooks;
    auto it = hooks.find(h);
    if (it != hooks.end() && (it->second.expired() || it->second.lock().get() == hook)) hooks.erase(it);
}

// The window procedure of a hooked window: the hook first, then the procedure it replaced.
struct THookProc {
    std::shared_ptr<TStyleHook> Hook;
    LRESULT operator()(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) const;
};

TWinControl* ControlOfWindow(HWND h) {
    TWinControl* c = FindControl(h);
    return c && c->HandleAllocated() && c->Handle() == h ? c : nullptr;
}

} // namespace

struct TStyleHookAccess {
    static TStyleHook* Attach(HWND h) {
        auto& hooks = Engine().Hooks;
        auto found = hooks.find(h);
        if (found != hooks.end()) {
            if (auto hook = found->second.lock()) return hook.get();
            hooks.erase(found);
        }
        TWinControl* control = ControlOfWindow(h);
        if (!control) return nullptr;
        TStyleHookClass cls = TCustomStyleEngine::FindStyleHookClass(control->ClassType());
        if (!cls) return nullptr;
        std::shared_ptr<TStyleHook> hook(cls->Create(control).release());
        hook->FHandle = h;
        hooks[h] = hook;
        TStyleHook* raw = hook.get();
        raw->FDefaultProc = SetWindowProc(h, THookProc{std::move(hook)});
        return raw;
    }

    static void Detach(HWND h) {
        auto& hooks = Engine().Hooks;
        auto it = hooks.find(h);
        if (it == hooks.end()) return;
        std::shared_ptr<TStyleHook> hook = it->second.lock();
        hooks.erase(it);
        if (!hook || !IsWindow(h)) return;
        const THookProc* ours = GetWindowProc(h).target<THookProc>();
        // Taking the procedure out frees the hook once this function lets go of it; when
        // another procedure was placed in front of ours, the hook stays in the chain, inert.
        if (ours && ours->Hook == hook)
            SetWindowProc(h, hook->FDefaultProc);
        else
            hook->FRetired = true;
    }

    static LRESULT Dispatch(const std::shared_ptr<TStyleHook>& hook, HWND h, TMessage& m) {
        if (m.Msg == WM_NCDESTROY) {
            LRESULT r = hook->CallDefaultProc(m);
            Forget(h, hook.get());
            return r;
        }
        if (!hook->FRetired && TStyleManager::IsCustomStyleActive() && hook->HandleMessage(m))
            return m.Result;
        return hook->CallDefaultProc(m);
    }

    static void PaintNC(TStyleHook& hook, HDC dc) { hook.PaintNC(dc); }
};

namespace {

LRESULT THookProc::operator()(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) const {
    // A local copy: the procedure object may be replaced (and freed) while a message runs.
    std::shared_ptr<TStyleHook> hook = Hook;
    TMessage m{msg, wParam, lParam, 0};
    return TStyleHookAccess::Dispatch(hook, h, m);
}

void ForEachWindow(const std::function<void(HWND)>& fn) {
    std::function<void(HWND)> walk = [&](HWND h) {
        fn(h);
        for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            walk(c);
    };
    for (HWND top : GetTopLevelWindows())
        walk(top);
}

} // namespace

void TCustomStyleEngine::RegisterStyleHook(TClass ControlClass, TStyleHookClass HookClass) {
    auto& reg = Engine().Registry;
    for (const auto& [cls, hook] : reg)
        if (cls == ControlClass && hook == HookClass)
            throw EStyleEngineException(
                Format(msg::SStyleHookClassRegistered, {HookClass->Name, ControlClass->Name}));
    reg.emplace_back(ControlClass, HookClass);
    if (TStyleManager::IsCustomStyleActive()) StyleChanged();
}

void TCustomStyleEngine::UnRegisterStyleHook(TClass ControlClass, TStyleHookClass HookClass) {
    auto& reg = Engine().Registry;
    auto it = std::find(reg.begin(), reg.end(), std::make_pair(ControlClass, HookClass));
    if (it == reg.end())
        throw EStyleEngineException(
            Format(msg::SStyleHookClassNotRegistered, {HookClass->Name, ControlClass->Name}));
    reg.erase(it);
    // Windows of that class lose their hooks.
    std::vector<HWND> stale;
    for (const auto& [h, weak] : Engine().Hooks) {
        TWinControl* c = ControlOfWindow(h);
        if (!c || FindStyleHookClass(c->ClassType()) != HookClass) stale.push_back(h);
    }
    for (HWND h : stale)
        TStyleHookAccess::Detach(h);
}

TStyleHookClass TCustomStyleEngine::FindStyleHookClass(TClass ControlClass) {
    const auto& reg = Engine().Registry;
    for (TClass c = ControlClass; c; c = c->Parent)
        for (auto it = reg.rbegin(); it != reg.rend(); ++it)
            if (it->first == c) return it->second;
    return nullptr;
}

TStyleHook* TCustomStyleEngine::StyleHookOf(HWND Handle) {
    if (!IsWindow(Handle)) return nullptr;
    if (TStyleManager::IsCustomStyleActive()) return TStyleHookAccess::Attach(Handle);
    auto it = Engine().Hooks.find(Handle);
    return it == Engine().Hooks.end() ? nullptr : it->second.lock().get();
}

bool TCustomStyleEngine::PaintNonClient(HWND Handle, HDC DC) {
    if (!TStyleManager::IsCustomStyleActive()) return false;
    TStyleHook* hook = StyleHookOf(Handle);
    if (!hook) return false;
    TStyleHookAccess::PaintNC(*hook, DC);
    return true;
}

void TCustomStyleEngine::StyleChanged() {
    // The window layer sits below the styles: it asks for custom frames through this.
    SetNonClientPainter(&TCustomStyleEngine::PaintNonClient);
    if (TStyleManager::IsCustomStyleActive()) {
        ForEachWindow([](HWND h) { TStyleHookAccess::Attach(h); });
    } else {
        std::vector<HWND> all;
        for (const auto& [h, weak] : Engine().Hooks)
            all.push_back(h);
        for (HWND h : all)
            TStyleHookAccess::Detach(h);
    }
}

// ---- Hook ---------------------------------------------------------------------------------------------

TStyleHook::TStyleHook(TWinControl* AControl)
    : FControl(AControl), FHandle(AControl && AControl->HandleAllocated() ? AControl->Handle() : nullptr) {}

TStyleHook::~TStyleHook() = default;

bool TStyleHook::HandleMessage(TMessage&) {
    return false;
}

LRESULT TStyleHook::CallDefaultProc(TMessage& Message) {
    Message.Result = FDefaultProc
                         ? CallWindowProc(FDefaultProc, FHandle, Message.Msg, Message.WParam, Message.LParam)
                         : DefWindowProc(FHandle, Message.Msg, Message.WParam, Message.LParam);
    return Message.Result;
}

void TStyleHook::PaintNC(HDC) {}

void TStyleHook::InvalidateNC() {
    // A rectangle outside the client area marks the frame alone for painting.
    TWindowFrame f = GetWindowFrame(FHandle);
    if (f.Client == f.Window) return;
    TRect r = f.Window.Offset(-f.Client.Left, -f.Client.Top);
    TRect parts[] = {TRect{r.Left, r.Top, r.Right, 0},
                     TRect{r.Left, 0, 0, r.Bottom},
                     f.VScroll.Offset(-f.Client.Left, -f.Client.Top),
                     f.HScroll.Offset(-f.Client.Left, -f.Client.Top),
                     TRect{f.Client.Width(), 0, r.Right, r.Bottom},
                     TRect{0, f.Client.Height(), r.Right, r.Bottom}};
    for (const TRect& p : parts)
        if (!p.IsEmpty()) RedrawWindow(FHandle, &p, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
}

TCustomStyleServices* TStyleHook::StyleServices() const {
    return vcl::StyleServices();
}

// ---- Scrolling hook --------------------------------------------------------------------------------

namespace {

constexpr UINT_PTR RepeatTimer = 0x4B53; // our own id among the control's timers
constexpr UINT FirstRepeat = 400;        // as the window manager's own bars
constexpr UINT Repeat = 50;

} // namespace

TScrollingStyleHook::TScrollingStyleHook(TWinControl* AControl) : TStyleHook(AControl) {}

TScrollingStyleHook::~TScrollingStyleHook() {
    if (FTimer && IsWindow(Handle())) KillTimer(Handle(), RepeatTimer);
}

TScrollingStyleHook::TGeometry TScrollingStyleHook::Geometry(int Bar) const {
    TGeometry g;
    TWindowFrame f = GetWindowFrame(Handle());
    g.Vertical = Bar == SB_VERT;
    g.Rect = g.Vertical ? f.VScroll : f.HScroll;
    if (g.Rect.IsEmpty()) return g;
    SCROLLINFO si;
    si.fMask = SIF_ALL;
    GetScrollInfo(Handle(), Bar, &si);
    SCROLLBARINFO sbi;
    GetScrollBarInfo(Handle(), g.Vertical ? OBJID_VSCROLL : OBJID_HSCROLL, &sbi);
    g.Values = TScrollBarValues{si.nMin, si.nMax, static_cast<int>(si.nPage),
                                FTrackBar == Bar && FTrackPart == spThumb ? FTrackPos : si.nPos,
                                !(sbi.rgstate[0] & (STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_INVISIBLE))};
    int arrow = GetSystemMetrics(g.Vertical ? SM_CYVSCROLL : SM_CXHSCROLL);
    int thumb = GetSystemMetrics(g.Vertical ? SM_CYVTHUMB : SM_CXHTHUMB);
    static_cast<TScrollBarLayout&>(g) =
        LayoutScrollBar(g.Vertical ? g.Rect.Height() : g.Rect.Width(), arrow, thumb, g.Values);
    return g;
}

int TScrollingStyleHook::PartAt(const TGeometry& g, TPoint p) const {
    if (g.Rect.IsEmpty() || !g.Rect.Contains(p)) return spNone;
    return g.PartAt(g.Vertical ? p.Y - g.Rect.Top : p.X - g.Rect.Left);
}

TPoint TScrollingStyleHook::ScreenToWindow(TPoint screen) const {
    TRect wr;
    GetWindowRect(Handle(), &wr);
    return screen - wr.TopLeft();
}

void TScrollingStyleHook::SendScroll(int Bar, WORD Code, int Pos) {
    SendMessage(Handle(), Bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(Code, static_cast<WORD>(Pos)),
                0);
}

void TScrollingStyleHook::StartTracking(int Bar, TPoint screen) {
    TGeometry g = Geometry(Bar);
    if (!g.Enabled) return;
    TPoint p = ScreenToWindow(screen);
    int part = PartAt(g, p);
    if (part == spNone) return;
    HWND h = Handle();
    SetCapture(h);
    FTrackBar = Bar;
    FTrackPart = part;
    FOverPart = true;
    if (part == spThumb) {
        FDragOffset = (g.Vertical ? p.Y - g.Rect.Top : p.X - g.Rect.Left) - g.ThumbStart;
        FTrackPos = g.Values.Pos;
    } else {
        SendScroll(Bar, ScrollCodeOfPart(static_cast<TScrollPart>(part)), 0);
        if (!IsWindow(h)) return;
        SetTimer(h, RepeatTimer, FirstRepeat);
        FTimer = true;
    }
    InvalidateNC();
}

void TScrollingStyleHook::TrackMouse(TPoint screen) {
    TGeometry g = Geometry(FTrackBar);
    TPoint p = ScreenToWindow(screen);
    if (FTrackPart == spThumb) {
        int along = g.Vertical ? p.Y - g.Rect.Top : p.X - g.Rect.Left;
        int pos = ThumbDragPosition(g, g.Values, along, FDragOffset);
        if (pos != FTrackPos) {
            FTrackPos = pos;
            InvalidateNC();
            SendScroll(FTrackBar, SB_THUMBTRACK, pos);
        }
        return;
    }
    bool over = PartAt(g, p) == FTrackPart;
    if (over != FOverPart) {
        FOverPart = over;
        InvalidateNC();
    }
}

void TScrollingStyleHook::StopTracking(bool notify) {
    if (FTrackBar < 0) return;
    int bar = FTrackBar;
    bool thumb = FTrackPart == spThumb;
    int pos = FTrackPos;
    HWND h = Handle();
    // The owner hears the end with the tracking state gone.
    FTrackBar = -1;
    FTrackPart = spNone;
    if (FTimer) {
        KillTimer(h, RepeatTimer);
        FTimer = false;
    }
    if (GetCapture() == h) ReleaseCapture();
    InvalidateNC();
    if (!notify) return;
    if (thumb) SendScroll(bar, SB_THUMBPOSITION, pos);
    if (IsWindow(h)) SendScroll(bar, SB_ENDSCROLL, 0);
}

void TScrollingStyleHook::SetHot(int Bar, int Part) {
    if (Part == spNone) Bar = -1;
    if (Bar == FHotBar && Part == FHotPart) return;
    FHotBar = Bar;
    FHotPart = Part;
    InvalidateNC();
}

bool TScrollingStyleHook::HandleMessage(TMessage& Message) {
    switch (Message.Msg) {
    case WM_NCPAINT: {
        HDC dc = GetWindowDC(Handle());
        if (dc) {
            TWindowFrame f = GetWindowFrame(Handle());
            ExcludeClipRect(dc, f.Client.Left, f.Client.Top, f.Client.Right, f.Client.Bottom);
            PaintNC(dc);
            ReleaseDC(Handle(), dc);
        }
        Message.Result = 0;
        return true;
    }
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        if (Message.WParam == static_cast<WPARAM>(HTVSCROLL) ||
            Message.WParam == static_cast<WPARAM>(HTHSCROLL)) {
            StartTracking(Message.WParam == static_cast<WPARAM>(HTVSCROLL) ? SB_VERT : SB_HORZ,
                          LParamToPoint(Message.LParam));
            Message.Result = 0;
            return true;
        }
        return false;
    case WM_NCMOUSEMOVE:
        if (FTrackBar < 0) {
            int bar = Message.WParam == static_cast<WPARAM>(HTVSCROLL)   ? SB_VERT
                      : Message.WParam == static_cast<WPARAM>(HTHSCROLL) ? SB_HORZ
                                                                         : -1;
            SetHot(bar,
                   bar < 0 ? spNone : PartAt(Geometry(bar), ScreenToWindow(LParamToPoint(Message.LParam))));
        }
        return false;
    case WM_MOUSEMOVE:
        if (FTrackBar >= 0) {
            TPoint p = LParamToPoint(Message.LParam);
            ClientToScreen(Handle(), &p);
            TrackMouse(p);
            return true;
        }
        SetHot(-1, spNone);
        return false;
    case WM_LBUTTONUP:
        if (FTrackBar < 0) return false;
        StopTracking(true);
        return true;
    case WM_TIMER:
        if (Message.WParam != RepeatTimer) return false;
        if (FTrackBar >= 0 && FTrackPart != spThumb) {
            TPoint cursor;
            GetCursorPos(&cursor);
            int bar = FTrackBar;
            HWND h = Handle();
            if (PartAt(Geometry(bar), ScreenToWindow(cursor)) == FTrackPart)
                SendScroll(bar, ScrollCodeOfPart(static_cast<TScrollPart>(FTrackPart)), 0);
            if (IsWindow(h) && FTrackBar >= 0) SetTimer(h, RepeatTimer, Repeat);
        }
        return true;
    case WM_CAPTURECHANGED:
        if (FTrackBar >= 0 && reinterpret_cast<HWND>(Message.LParam) != Handle()) StopTracking(false);
        return false;
    case WM_CANCELMODE:
        StopTracking(false);
        return false;
    case CM_MOUSELEAVE:
    case WM_MOUSELEAVE:
        SetHot(-1, spNone);
        return false;
    default:
        return false;
    }
}

void TScrollingStyleHook::PaintNC(HDC DC) {
    PaintBorder(DC);
    PaintScrollBar(DC, SB_VERT);
    PaintScrollBar(DC, SB_HORZ);
    TWindowFrame f = GetWindowFrame(Handle());
    if (!f.SizeBox.IsEmpty())
        StyleServices()->DrawElement(DC, TCustomStyleServices::GetElementDetails(tsSizeBoxRightAlign),
                                     f.SizeBox);
}

void TScrollingStyleHook::PaintBorder(HDC DC) {
    TCustomStyleServices* s = StyleServices();
    DWORD style = static_cast<DWORD>(GetWindowLong(Handle(), GWL_STYLE));
    DWORD exStyle = static_cast<DWORD>(GetWindowLong(Handle(), GWL_EXSTYLE));
    TWindowFrame f = GetWindowFrame(Handle());
    TRect r = f.Window;
    COLORREF border = s->ColorToRGB(s->GetStyleColor(scBorder));
    COLORREF inner = MixColors(border, s->ColorToRGB(s->GetStyleColor(scWindow)), 50);
    // Top-level captions and sizing frames are the native window's (as the window manager has it).
    bool nativeFrame = !(style & WS_CHILD) && ((style & WS_CAPTION) == WS_CAPTION || (style & WS_THICKFRAME));
    auto ring = [&](COLORREF c) {
        PaintShape(DC, r, TLookShape::Rect, 0, CLR_INVALID, CLR_INVALID, TGradient::None, c);
        r = r.Inflate(-1, -1);
    };
    if ((style & WS_BORDER) && !nativeFrame) ring(border);
    if (exStyle & WS_EX_CLIENTEDGE) {
        ring(border);
        ring(inner);
    }
    if (exStyle & WS_EX_STATICEDGE) ring(border);
}

void TScrollingStyleHook::PaintScrollBar(HDC DC, int Bar) {
    TGeometry g = Geometry(Bar);
    if (g.Rect.IsEmpty()) return;
    TCustomStyleServices* s = StyleServices();
    bool tracking = FTrackBar == Bar;
    auto state = [&](int part) {
        if (!g.Enabled) return 3;                                                       // disabled
        if (tracking && FTrackPart == part && (FOverPart || part == spThumb)) return 2; // pressed
        if (!tracking && FHotBar == Bar && FHotPart == part) return 1;                  // hot
        return 0;
    };
    auto along = [&](int from, int to) {
        return g.Vertical ? TRect{g.Rect.Left, g.Rect.Top + from, g.Rect.Right, g.Rect.Top + to}
                          : TRect{g.Rect.Left + from, g.Rect.Top, g.Rect.Left + to, g.Rect.Bottom};
    };
    auto draw = [&](int base, int stateIndex, const TRect& r) {
        TThemedElementDetails d =
            TCustomStyleServices::GetElementDetails(static_cast<TThemedScrollBar>(base + stateIndex));
        s->DrawElement(DC, d, r);
    };
    draw(g.Vertical ? tsArrowBtnUpNormal : tsArrowBtnLeftNormal, state(spArrowStart), along(0, g.Arrow));
    draw(g.Vertical ? tsArrowBtnDownNormal : tsArrowBtnRightNormal, state(spArrowEnd),
         along(g.Length - g.Arrow, g.Length));
    int lower = g.Vertical ? tsLowerTrackVertNormal : tsLowerTrackHorzNormal;
    int upper = g.Vertical ? tsUpperTrackVertNormal : tsUpperTrackHorzNormal;
    if (g.ThumbLength == 0) {
        draw(lower, state(spNone), along(g.Arrow, g.Length - g.Arrow));
        return;
    }
    draw(lower, state(spPageStart), along(g.Arrow, g.ThumbStart));
    draw(upper, state(spPageEnd), along(g.ThumbStart + g.ThumbLength, g.Length - g.Arrow));
    TRect thumb = along(g.ThumbStart, g.ThumbStart + g.ThumbLength);
    int thumbState = state(spThumb);
    draw(g.Vertical ? tsThumbBtnVertNormal : tsThumbBtnHorzNormal, thumbState, thumb);
    if (g.ThumbLength >= 12) draw(g.Vertical ? tsGripperVertNormal : tsGripperHorzNormal, thumbState, thumb);
}

} // namespace vcl
