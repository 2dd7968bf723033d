// SPDX-License-Identifier: MIT
// The bar's windowed bases: the key-coloured double buffering both share, and the section
// panel, its paint and the input it passes on to its section.
#include "bar/KivBarPanels.h"

#include "bar/KivBarControl.h"
#include "bar/KivBarSection.h"
#include "core/KivDrawing.h"
#include "platform/graphics/DCScopes.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/MemoryDC.h"
#include "platform/rtl/Scopes.h"
#include "platform/ui/window/WindowManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace kiv {

using namespace vcl;

VCL_CLASS_IMPL(TKivExplorerBarBasePanel) {}
VCL_CLASS_IMPL(TKivExplorerBarPanel) {}

TKivExplorerBarBasePanel::TKivExplorerBarBasePanel(TComponent* AOwner) : TKivBaseCustomControl(AOwner) {}

void TKivExplorerBarBasePanel::Dispatch(TMessage& Message) {
    if (Message.Msg == WM_PAINT) {
        TWMPaint paint(Message);
        WMPaint(paint);
        return;
    }
    TKivBaseCustomControl::Dispatch(Message);
}

namespace {

// A buffer for one double-buffered paint, lent from those earlier paints gave back: the
// smallest free one at least Width x Height, else a new one. A paint inside a paint gets
// another. Two are kept (the bar's and a panel's painted meanwhile).
class TPaintBuffer {
public:
    TPaintBuffer(int Width, int Height) {
        auto& free = Free();
        auto best = free.end();
        for (auto it = free.begin(); it != free.end(); ++it)
            if (it->Width >= Width && it->Height >= Height && (best == free.end() || Area(*it) < Area(*best)))
                best = it;
        if (best != free.end()) {
            FEntry = std::move(*best);
            free.erase(best);
            return;
        }
        HDC screen = GetDC(nullptr);
        FEntry.Image = std::make_unique<TMemoryDC>(screen, Width, Height);
        ReleaseDC(nullptr, screen);
        FEntry.Width = Width;
        FEntry.Height = Height;
        if (!FEntry.Image->Ok()) FEntry.Image.reset();
    }
    ~TPaintBuffer() {
        if (!FEntry.Image) return;
        auto& free = Free();
        free.push_back(std::move(FEntry));
        if (free.size() > kKept)
            free.erase(std::min_element(free.begin(), free.end(),
                                        [](const TEntry& a, const TEntry& b) { return Area(a) < Area(b); }));
    }
    TPaintBuffer(const TPaintBuffer&) = delete;
    TPaintBuffer& operator=(const TPaintBuffer&) = delete;

    HDC DC() const { return FEntry.Image ? FEntry.Image->DC() : nullptr; }

    // Zero pixels over r, as a new bitmap has.
    void Clear(const TRect& r) const {
        const TSurface s = DCSurface(DC());
        TRect area;
        if (!s.Bits || !IntersectRect(area, r, s.Bounds())) return;
        for (int y = area.Top; y < area.Bottom; ++y)
            std::fill_n(s.Row(y) + area.Left, area.Width(), 0u);
    }

private:
    struct TEntry {
        std::unique_ptr<TMemoryDC> Image;
        int Width = 0;
        int Height = 0;
    };
    static constexpr std::size_t kKept = 2;
    static long long Area(const TEntry& e) { return static_cast<long long>(e.Width) * e.Height; }
    // Kept until the program ends, and not freed then: the objects it holds belong to the
    // drawing layer's tables, which may be gone by then.
    static std::vector<TEntry>& Free() {
        static auto* free = new std::vector<TEntry>;
        return *free;
    }

    TEntry FEntry;
};

} // namespace

void TKivExplorerBarBasePanel::WMPaint(TWMPaint& Message) {
    if (!DoubleBuffered() || Message.DC()) {
        TKivBaseCustomControl::Dispatch(Message.M);
        return;
    }
    TPaintScope paint(Handle());
    if (!paint.DC()) return;
    // Only what the paint can reach is buffered: the update, within the clip and the
    // client area. A panel far taller than any bitmap (a section of very many items) then
    // paints, and costs what its visible part does.
    TRect visible;
    if (GetClipBox(paint.DC(), &visible) == NULLREGION) return;
    TRect area;
    if (!IntersectRect(area, visible, paint.Update()) || !IntersectRect(area, area, ClientRect())) return;
    TPaintBuffer buffer(area.Width(), area.Height());
    HDC image = buffer.DC();
    if (!image) return;
    // Only the area is copied, so only it is painted; it starts as a new buffer would,
    // whatever an earlier paint left there.
    buffer.Clear(TRect(0, 0, area.Width(), area.Height()));
    {
        TSavedDCScope saved(image);
        // The paint draws in client coordinates; the buffer starts at the area's corner.
        SetViewportOrgEx(image, -area.Left, -area.Top, nullptr);
        IntersectClipRect(image, area.Left, area.Top, area.Right, area.Bottom);
        TValueScope<WPARAM> lent(Message.M.WParam, reinterpret_cast<WPARAM>(image));
        WMPaint(Message);
    }
    // The platform's scheme copies through a second buffer that starts as the window is, so
    // that a key-coloured pixel leaves the window as it was; copying straight onto the
    // window gives the same pixels in one pass.
    TransparentCopy(paint.DC(), area.Left, area.Top, area.Width(), area.Height(), image, 0, 0, area.Width(),
                    area.Height(), KivBarKeyColor);
}

// ---- TKivExplorerBarPanel -------------------------------------------------------------------

TKivExplorerBarPanel::TKivExplorerBarPanel(TComponent* AOwner) : TKivExplorerBarBasePanel(AOwner) {
    SetDoubleBuffered(true);
    // The section decides about capture; the panel is neither opaque nor paints its
    // parent's background.
    SetControlStyle(ControlStyle() - TControlStyle{csCaptureMouse, csOpaque, csParentBackground});
}

TKivExplorerBarPanel::~TKivExplorerBarPanel() {
    BeginDestroy();
}

void TKivExplorerBarPanel::BeforeDestruction() {
    // The panel is a part of its section, which hands out pointers to it and ends it
    // itself; ended from anywhere else it would leave the section without its body.
    if (FSection) {
        std::fputs("kiv: a section's panel was freed while its section still uses it\n", stderr);
        std::abort();
    }
    TKivExplorerBarBasePanel::BeforeDestruction();
}

void TKivExplorerBarPanel::AlignControls(TControl* AControl, TRect& Rect) {
    TKivExplorerBarBasePanel::AlignControls(AControl, Rect);
    if (FSection) FSection->LinkedControlResized();
}

void TKivExplorerBarPanel::Paint() {
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetColor(KivBarKeyColor);
    canvas->FillRect(canvas->ClipRect());
    TKivExplorerBar* bar = FSection ? FSection->ExplorerBar() : nullptr;
    if (!bar) return;
    TKivBarPaintInfo info;
    info.ExplorerBar = bar;
    info.Handle = bar->HandleAllocated() ? reinterpret_cast<std::uintptr_t>(bar->Handle()) : 0;
    info.Canvas = canvas;
    info.Rect = ClientRect();
    info.UseTheme = bar->IsBarThemed();
    FSection->PaintPanel(info);
}

void TKivExplorerBarPanel::Loaded() {
    TKivExplorerBarBasePanel::Loaded();
    if (FSection) FSection->SectionLoaded();
}

void TKivExplorerBarPanel::Notification(TComponent* AComponent, TOperation Operation) {
    TKivExplorerBarBasePanel::Notification(AComponent, Operation);
    if (FSection) FSection->SectionNotification(AComponent, Operation);
}

void TKivExplorerBarPanel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TKivExplorerBarBasePanel::MouseDown(Button, Shift, X, Y);
    if (FSection) FSection->MouseDown(Button, Shift, X + Left(), Y + Top());
}

void TKivExplorerBarPanel::MouseMove(TShiftState Shift, int X, int Y) {
    TKivExplorerBarBasePanel::MouseMove(Shift, X, Y);
    if (FSection) FSection->MouseMove(Shift, X + Left(), Y + Top());
}

void TKivExplorerBarPanel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TKivExplorerBarBasePanel::MouseUp(Button, Shift, X, Y);
    if (FSection) FSection->MouseUp(Button, Shift, X + Left(), Y + Top());
}

void TKivExplorerBarPanel::DoMouseExit() {
    TKivExplorerBarBasePanel::DoMouseExit();
    if (FSection) FSection->MouseLeave(this);
}

} // namespace kiv
