// SPDX-License-Identifier: MIT
#include "platform/ui/window/ScrollBarModel.h"

#include "platform/graphics/MulDiv.h"
#include "platform/ui/window/Messages.h"

#include <algorithm>

namespace vcl {

namespace {
constexpr int kMinThumb = 8; // shortest proportional thumb (our choice)
}

int ScrollMaxPos(const TScrollBarValues& Values) {
    return std::max(Values.Min, Values.Max - std::max(Values.Page - 1, 0));
}

TScrollBarLayout LayoutScrollBar(int Length, int ArrowSize, int ThumbSize, const TScrollBarValues& Values) {
    TScrollBarLayout g;
    g.Length = Length;
    g.Arrow = std::min(ArrowSize, Length / 2);
    g.Enabled = Values.Enabled && Values.Max > Values.Min;
    int track = Length - 2 * g.Arrow;
    if (!g.Enabled || track <= 0) return g;
    int units = Values.Max - Values.Min + 1;
    int thumb = Values.Page > 0 ? MulDiv(track, Values.Page, units) : ThumbSize;
    thumb = std::max(thumb, kMinThumb);
    if (thumb > track) return g;
    int maxPos = ScrollMaxPos(Values);
    int span = maxPos - Values.Min;
    int pos = std::clamp(Values.Pos, Values.Min, maxPos);
    g.ThumbLength = thumb;
    g.ThumbStart = g.Arrow + (span > 0 ? MulDiv(track - thumb, pos - Values.Min, span) : 0);
    return g;
}

TScrollPart TScrollBarLayout::PartAt(int Along) const {
    if (Along < 0 || Along >= Length) return spNone;
    if (Along < Arrow) return spArrowStart;
    if (Along >= Length - Arrow) return spArrowEnd;
    if (ThumbLength == 0) return spNone;
    if (Along < ThumbStart) return spPageStart;
    if (Along < ThumbStart + ThumbLength) return spThumb;
    return spPageEnd;
}

void TScrollBarLayout::PartSpan(TScrollPart Part, int& From, int& To) const {
    From = To = 0;
    switch (Part) {
    case spArrowStart: From = 0, To = Arrow; break;
    case spArrowEnd: From = Length - Arrow, To = Length; break;
    case spPageStart: if (ThumbLength) From = Arrow, To = ThumbStart; break;
    case spThumb: if (ThumbLength) From = ThumbStart, To = ThumbStart + ThumbLength; break;
    case spPageEnd: if (ThumbLength) From = ThumbStart + ThumbLength, To = Length - Arrow; break;
    case spNone: break;
    }
}

int ThumbDragPosition(const TScrollBarLayout& Layout, const TScrollBarValues& Values, int Along, int DragOffset) {
    int track = Layout.Length - 2 * Layout.Arrow - Layout.ThumbLength;
    if (track <= 0) return Values.Min;
    int offset = std::clamp(Along - DragOffset - Layout.Arrow, 0, track);
    return Values.Min + MulDiv(offset, ScrollMaxPos(Values) - Values.Min, track);
}

std::uint16_t ScrollCodeOfPart(TScrollPart Part) {
    switch (Part) {
    case spArrowStart: return SB_LINEUP;
    case spPageStart: return SB_PAGEUP;
    case spPageEnd: return SB_PAGEDOWN;
    case spArrowEnd: return SB_LINEDOWN;
    default: return SB_ENDSCROLL;
    }
}

} // namespace vcl
