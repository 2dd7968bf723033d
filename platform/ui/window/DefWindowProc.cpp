// SPDX-License-Identifier: MIT
// The default window procedure.
#include "platform/graphics/Clipping.h"
#include "platform/graphics/Shapes.h"
#include "platform/ui/window/WindowManager_p.h"

namespace vcl {

void DefWindowPosChanged(HWND hwnd, const WINDOWPOS* wp); // WindowTree.cpp

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    TWnd* w = Live(hwnd);
    if (!w) return 0;
    switch (msg) {
    case WM_NCCREATE:
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_NCPAINT: {
        HDC dc = GetWindowDC(hwnd);
        if (!dc) return 0;
        TWindowFrame f = FrameOf(w);
        ExcludeClipRect(dc, f.Client.Left, f.Client.Top, f.Client.Right, f.Client.Bottom);
        PaintNonClient(w, dc);
        ReleaseDC(hwnd, dc);
        return 0;
    }
    case WM_ERASEBKGND: {
        if (!w->ClassBackground) return 0;
        TRect r = ClientRectOf(w);
        FillRect(reinterpret_cast<HDC>(wParam), &r, w->ClassBackground);
        return 1;
    }
    case WM_WINDOWPOSCHANGED:
        DefWindowPosChanged(hwnd, reinterpret_cast<const WINDOWPOS*>(lParam));
        return 0;
    case WM_NCHITTEST:
        return NonClientHitTest(w, LParamToPoint(lParam));
    case WM_SETCURSOR: {
        int hit = static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam)));
        if (hit == HTERROR) return FALSE;
        if (w->Parent && SendMessage(w->Parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
        // A parent asked about a child's pointer leaves the choice to the child.
        if (reinterpret_cast<HWND>(wParam) != hwnd) return FALSE;
        if (hit == HTCLIENT) {
            if (w->ClassCursor) SetCursor(w->ClassCursor);
            return TRUE;
        }
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        return TRUE;
    }
    case WM_MOUSEACTIVATE: {
        if (w->Parent) {
            LRESULT r = SendMessage(w->Parent, WM_MOUSEACTIVATE, wParam, lParam);
            if (r) return r;
        }
        return MA_ACTIVATE;
    }
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        return w->Parent ? SendMessage(w->Parent, msg, wParam, lParam) : 0;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: {
        // A quick second press on an arrow scrolls again, as the platform does.
        if (wParam == static_cast<WPARAM>(HTVSCROLL))
            StartScrollTracking(w, SB_VERT, LParamToPoint(lParam));
        else if (wParam == static_cast<WPARAM>(HTHSCROLL))
            StartScrollTracking(w, SB_HORZ, LParamToPoint(lParam));
        return 0;
    }
    case WM_RBUTTONUP: {
        TPoint p = LParamToPoint(lParam);
        ClientToScreen(hwnd, &p);
        SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), PointToLParam(p));
        return 0;
    }
    case WM_NCRBUTTONUP:
        SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), lParam);
        return 0;
    case WM_CONTEXTMENU:
        return w->Parent ? SendMessage(w->Parent, msg, wParam, lParam) : 0;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) {
            HWND focus = GetFocus();
            if (!focus || (focus != hwnd && !IsChild(hwnd, focus))) {
                HWND last = w->Top ? w->Top->LastFocus : nullptr;
                SetFocus(last && IsChild(hwnd, last) ? last : hwnd);
            }
        }
        return 0;
    case WM_SETREDRAW:
        w->NoRedraw = wParam == 0;
        return 0;
    case WM_CANCELMODE:
        if (WM().Track.Hwnd == hwnd) CancelScrollTracking();
        if (GetCapture() == hwnd) ReleaseCapture();
        return 0;
    case WM_GETDLGCODE:
    case WM_CREATE:
    default:
        return 0;
    }
}

} // namespace vcl
