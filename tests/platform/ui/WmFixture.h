// SPDX-License-Identifier: MIT
// Raw windows for the window manager's tests: every window logs its messages and
// paints its clip in its own colour.
#pragma once

#include "platform/graphics/Clipping.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Shapes.h"
#include "support/UiTestSupport.h"

#include <map>
#include <vector>

namespace vcl::test {

// Runs raw windows whose window procedure is a method of the fixture, so a test can assert on what
// the window manager sent and painted. Each message goes into Log first, then to the window's
// handler if it has one, and after that to the built-in painting or DefWindowProc. Painting adds
// to Paints and fills with the window's entry in FillColor. The query methods only read these
// records, so a test usually clears them after setup, acts, then counts.
class TWmTest : public TUiTest {
protected:
    struct TEntry {
        HWND Hwnd;
        UINT Msg;
        WPARAM W;
        LPARAM L;
    };
    struct TPaintRecord {
        HWND Hwnd;
        TRect ClipBox;
        TRect PaintRect;
        bool Erase;
    };

    std::vector<TEntry> Log;
    std::vector<TPaintRecord> Paints;
    std::map<HWND, COLORREF> FillColor;
    // Per window, a handler that runs before the default handling; returning true
    // skips DefWindowProc (its Result is then 0 unless set).
    std::map<HWND, std::function<bool(UINT, WPARAM, LPARAM, LRESULT&)>> Handlers;

    void SetUp() override {
        TUiTest::SetUp();
        for (bool dbl : {false, true}) {
            WNDCLASS wc;
            wc.lpszClassName = dbl ? "TestWndDbl" : "TestWnd";
            wc.style = dbl ? CS_DBLCLKS : 0;
            // The procedure captures this fixture, so windows of these classes must not outlive
            // it. Both classes share it and differ only in CS_DBLCLKS.
            wc.lpfnWndProc = [this](HWND h, UINT m, WPARAM w, LPARAM l) { return Proc(h, m, w, l); };
            RegisterClass(wc);
        }
    }

    LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
        // Logged before the handler runs, so messages that a handler swallows still count.
        Log.push_back({h, m, w, l});
        auto handler = Handlers.find(h);
        if (handler != Handlers.end()) {
            LRESULT r = 0;
            // A handler that takes WM_PAINT also bypasses the recording below: Count sees the
            // message, PaintCount does not.
            if (handler->second(m, w, l, r)) return r;
        }
        if (m == WM_PAINT) {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, &ps);
            TRect box;
            GetClipBox(dc, &box);
            Paints.push_back({h, box, ps.rcPaint, ps.fErase != 0});
            auto fill = FillColor.find(h);
            if (fill != FillColor.end()) {
                HBRUSH brush = CreateSolidBrush(fill->second);
                // Far larger than the windows under test, so the clip alone decides which pixels
                // change.
                TRect all{-10000, -10000, 10000, 10000};
                FillRect(dc, &all, brush);
                DeleteObject(brush);
            }
            EndPaint(h, &ps);
            return 0;
        }
        return DefWindowProc(h, m, w, l);
    }

    HWND MakeTop(const TRect& bounds, COLORREF fill = 0xFFFFFF, DWORD style = WS_POPUP | WS_VISIBLE,
                 DWORD exStyle = 0, const char* cls = "TestWnd") {
        HWND h = CreateWindowEx(exStyle, cls, "top", style, bounds.Left, bounds.Top, bounds.Width(),
                                bounds.Height(), nullptr);
        // The colour is stored once creation has returned; a paint arriving during creation would
        // be recorded but not filled.
        FillColor[h] = fill;
        return h;
    }

    HWND MakeChild(HWND parent, const TRect& bounds, COLORREF fill,
                   DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, DWORD exStyle = 0,
                   const char* cls = "TestWnd") {
        HWND h = CreateWindowEx(exStyle, cls, "child", style, bounds.Left, bounds.Top, bounds.Width(),
                                bounds.Height(), parent);
        FillColor[h] = fill;
        return h;
    }

    int Count(HWND h, UINT msg) const {
        int n = 0;
        for (const auto& e : Log)
            if (e.Hwnd == h && e.Msg == msg) ++n;
        return n;
    }
    int PaintCount(HWND h) const {
        int n = 0;
        for (const auto& p : Paints)
            if (p.Hwnd == h) ++n;
        return n;
    }
    // Keeps the order of the log, not of the list: a log of A, B, A asked for {B, A} gives A, B,
    // A.
    std::vector<UINT> MessagesOf(HWND h, std::initializer_list<UINT> only) const {
        std::vector<UINT> out;
        for (const auto& e : Log)
            if (e.Hwnd == h)
                for (UINT m : only)
                    if (m == e.Msg) out.push_back(m);
        return out;
    }
    // The result points into Log, so the next logged message or ClearLog may invalidate it; null
    // when nothing matches.
    const TEntry* Last(HWND h, UINT msg) const {
        for (auto it = Log.rbegin(); it != Log.rend(); ++it)
            if (it->Hwnd == h && it->Msg == msg) return &*it;
        return nullptr;
    }
    // Colours and handlers stay in force.
    void ClearLog() {
        Log.clear();
        Paints.clear();
    }
};

} // namespace vcl::test
