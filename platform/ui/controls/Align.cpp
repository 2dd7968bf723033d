// SPDX-License-Identifier: MIT
// Alignment of child controls: Align in the platform's order (top, bottom, left,
// right, client, custom), margins, anchors of free controls, constraints.
#include "platform/graphics/MulDiv.h"
#include "platform/ui/controls/WinControl.h"

#include <algorithm>

namespace vcl {

// Calls nest: each one needs its own EnableAlign, and until the last of them AlignControl only
// notes that alignment is wanted.
void TWinControl::DisableAlign() {
    ++FAlignLevel;
}

void TWinControl::EnableAlign() {
    // A surplus call leaves the level at 0. On reaching 0, any number of requests noted meanwhile
    // lead to one Realign, and none happens if nothing was requested.
    if (FAlignLevel > 0) --FAlignLevel;
    if (FAlignLevel == 0 && FControlState.Contains(csAlignmentNeeded)) Realign();
}

void TWinControl::Realign() {
    AlignControl(nullptr);
}

// Scales by M/D, so 3 and 2 make things half as large again. Alignment is held back until the
// control and its children all have their new sizes; otherwise children would be laid out against
// a mixture of old and new ones. EnableAlign also runs on an exception, or the level would stay
// raised and alignment blocked.
void TWinControl::ChangeScale(int M, int D) {
    if (M == D || D <= 0) return;
    DisableAlign();
    try {
        TControl::ChangeScale(M, D);
        ScaleControls(M, D);
    } catch (...) {
        EnableAlign();
        throw;
    }
    EnableAlign();
}

void TWinControl::ScaleControls(int M, int D) {
    for (int i = 0; i < ControlCount(); ++i)
        Controls(i)->ChangeScale(M, D);
}

void TWinControl::PaddingChange(TObject*) {
    Realign();
}

// Only aligned controls feel the padding, as DoAlign works in this reduced rectangle; anchored
// ones are measured against the full client area.
void TWinControl::AdjustClientRect(TRect& Rect) {
    Rect.Left += FPadding->Left();
    Rect.Top += FPadding->Top();
    Rect.Right -= FPadding->Right();
    Rect.Bottom -= FPadding->Bottom();
}

// AControl is the child that caused the request, or null for a general one; it only affects the
// order of controls at equal positions. While alignment is disabled or the component is loading,
// the request is kept as csAlignmentNeeded.
void TWinControl::AlignControl(TControl* AControl) {
    if (ComponentState().Contains(csDestroying)) return;
    if (FAlignLevel != 0 || ComponentState().Contains(csLoading)) {
        FControlState += csAlignmentNeeded;
        return;
    }
    DisableAlign();
    try {
        TRect r = GetClientRect();
        AlignControls(AControl, r);
    } catch (...) {
        // Cleared before EnableAlign, which would otherwise start a new alignment while the
        // exception is being passed on.
        FControlState -= csAlignmentNeeded;
        EnableAlign();
        throw;
    }
    // Requests made while aligning are part of this pass.
    FControlState -= csAlignmentNeeded;
    EnableAlign();
}

void TWinControl::AlignControls(TControl* AControl, TRect& Rect) {
    FControlState += csAligning;
    TRect area = GetClientRect(); // anchors keep distances to the client edges
    AdjustClientRect(Rect);
    // Each alignment takes its share from Rect and leaves the rest to the next, so top and bottom
    // controls span the full width and left and right ones fit between them.
    for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient, alCustom})
        DoAlign(a, AControl, Rect);
    // By index: a child's resize handler may change the list.
    for (std::size_t i = 0; i < FAligned.size(); ++i) {
        TControl* c = FAligned[i];
        if (c->Align() == alNone && (c->Visible() || ComponentState().Contains(csDesigning)))
            ApplyAnchors(c, area);
    }
    FControlState -= csAligning;
}

void TWinControl::DoAlign(TAlign Align, TControl* AControl, TRect& Rect) {
    // A separate list, so that sorting leaves the order of FAligned alone.
    std::vector<TControl*> list;
    for (TControl* c : FAligned)
        if (c->Align() == Align && (c->Visible() || ComponentState().Contains(csDesigning)))
            list.push_back(c);
    if (list.empty()) return;
    // Within one alignment, controls stack in the order of their positions; the control
    // that asked for the alignment goes before others at the same position.
    auto key = [Align](TControl* c) {
        switch (Align) {
        case alTop:
            return c->Top();
        case alBottom:
            // Negated so that the control reaching furthest down sorts first and gets the edge:
            // one ending at 100 has key -100 and goes before one ending at 80 with key -80.
            return -(c->Top() + c->Height());
        case alLeft:
            return c->Left();
        case alRight:
            return -(c->Left() + c->Width());
        default:
            return 0;
        }
    };
    std::stable_sort(list.begin(), list.end(), [&](TControl* a, TControl* b) {
        int ka = key(a), kb = key(b);
        if (ka != kb) return ka < kb;
        return a == AControl && b != AControl;
    });
    for (TControl* c : list) {
        int ml = 0, mt = 0, mr = 0, mb = 0;
        if (c->AlignWithMargins()) {
            ml = c->Margins()->Left();
            mt = c->Margins()->Top();
            mr = c->Margins()->Right();
            mb = c->Margins()->Bottom();
        }
        // Never negative, even when the margins exceed the space left: a width of 200 with margins
        // of 3 on both sides gives 194, a width of 4 gives 0.
        int w = std::max(0, Rect.Width() - ml - mr);
        int h = std::max(0, Rect.Height() - mt - mb);
        switch (Align) {
        case alTop:
            c->SetBoundsByParent(Rect.Left + ml, Rect.Top + mt, w, c->Height());
            // Reads the height back after the bounds were set, since constraints may have changed
            // it. A height of 25 with margins of 3 above and below moves the top down by 31.
            Rect.Top += c->Height() + mt + mb;
            break;
        case alBottom: {
            c->SetBoundsByParent(Rect.Left + ml, Rect.Bottom - mb - c->Height(), w, c->Height());
            // The constraints may have changed the height: keep the control on the edge.
            if (c->Top() != Rect.Bottom - mb - c->Height())
                c->SetBoundsByParent(Rect.Left + ml, Rect.Bottom - mb - c->Height(), c->Width(), c->Height());
            Rect.Bottom -= c->Height() + mt + mb;
            break;
        }
        case alLeft:
            c->SetBoundsByParent(Rect.Left + ml, Rect.Top + mt, c->Width(), h);
            Rect.Left += c->Width() + ml + mr;
            break;
        case alRight: {
            c->SetBoundsByParent(Rect.Right - mr - c->Width(), Rect.Top + mt, c->Width(), h);
            if (c->Left() != Rect.Right - mr - c->Width())
                c->SetBoundsByParent(Rect.Right - mr - c->Width(), Rect.Top + mt, c->Width(), c->Height());
            Rect.Right -= c->Width() + ml + mr;
            break;
        }
        case alClient:
            // Rect is not reduced, so several client controls get the same area, each less its own
            // margins.
            c->SetBoundsByParent(Rect.Left + ml, Rect.Top + mt, w, h);
            break;
        case alCustom: {
            int l = c->Left(), t = c->Top(), cw = c->Width(), ch = c->Height();
            // Rect goes by reference, so an override may also take space away from the controls
            // that follow. The base version changes nothing and the control keeps its bounds.
            CustomAlignPosition(c, l, t, cw, ch, Rect);
            c->SetBoundsByParent(l, t, cw, ch);
            break;
        }
        default:
            break;
        }
        // Controls larger than the remaining space would turn the rectangle inside out; it is held
        // at zero size for those that follow.
        if (Rect.Right < Rect.Left) Rect.Right = Rect.Left;
        if (Rect.Bottom < Rect.Top) Rect.Bottom = Rect.Top;
    }
}

void TWinControl::CustomAlignPosition(TControl*, int&, int&, int&, int&, TRect&) {}

void TWinControl::ApplyAnchors(TControl* Control, const TRect& ClientArea) {
    TAnchors a = Control->Anchors();
    // Left and top anchors alone mean a fixed position, so there is nothing to compute; without
    // valid stored bounds there is nothing to compute from.
    if (a == TAnchors{akLeft, akTop} || !Control->FAnchorValid) return;
    TRect o = Control->FAnchorBounds;
    TSize ps = Control->FAnchorParentSize;
    // The growth is measured from the parent size stored with the bounds, not from the last
    // layout. With left 10, width 80 and a parent going from 100 to 150, dw is 50: both side
    // anchors give width 130, the right one alone gives left 60, and neither moves the centre from
    // 50 to 75, so left is 35.
    int dw = ClientArea.Width() - ps.cx;
    int dh = ClientArea.Height() - ps.cy;
    int l = o.Left, t = o.Top, w = o.Width(), h = o.Height();
    if (a.Contains(akRight)) {
        if (a.Contains(akLeft))
            w += dw;
        else
            l += dw;
    } else if (!a.Contains(akLeft) && ps.cx > 0) {
        // Neither side: the centre keeps its proportion of the width.
        l = MulDiv(o.Left + o.Width() / 2, ClientArea.Width(), ps.cx) - w / 2;
    }
    if (a.Contains(akBottom)) {
        if (a.Contains(akTop))
            h += dh;
        else
            t += dh;
    } else if (!a.Contains(akTop) && ps.cy > 0) {
        t = MulDiv(o.Top + o.Height() / 2, ClientArea.Height(), ps.cy) - h / 2;
    }
    // A parent that shrank by more than the control's stored size would give a negative width or
    // height; it becomes 0 instead.
    Control->SetBoundsByParent(l, t, std::max(0, w), std::max(0, h));
}

} // namespace vcl
