// SPDX-License-Identifier: MIT
#include "platform/ui/window/ScrollBarModel.h"

#include "platform/rtl/SafeInt.h"
#include "platform/ui/window/Messages.h"

#include <algorithm>
#include <cstdint>

namespace vcl {

namespace {
constexpr int kMinThumb = 8; // shortest proportional thumb (our choice)

// A * B / C rounded half away from zero, as MulDiv, for a range that may span more than an
// int holds (Min near INT_MIN, Max near INT_MAX). A is an int and B below 2^32 here, so
// the product fits.
std::int64_t Scale(std::int64_t A, std::int64_t B, std::int64_t C) {
    const std::int64_t product = A * B;
    std::int64_t quotient = product / C;
    const std::int64_t remainder = product % C;
    // Division truncates toward zero, so a remainder of half the divisor or more moves the
    // quotient one step outward: 5 / 2 gives 3. The direction comes from the operands' signs
    // because a quotient of 0 has none: -1 / 2 gives -1.
    if (2 * (remainder < 0 ? -remainder : remainder) >= (C < 0 ? -C : C))
        quotient += (product < 0) != (C < 0) ? -1 : 1;
    return quotient;
}
} // namespace

// With Min 0, Max 99 and Page 10 the result is 90. A page larger than the range gives Min, so the
// result is never below Min, which the std::clamp in LayoutScrollBar relies on.
int ScrollMaxPos(const TScrollBarValues& Values) {
    return std::max(Values.Min, SatSub(Values.Max, Values.Page > 0 ? Values.Page - 1 : 0));
}

TScrollBarLayout LayoutScrollBar(int Length, int ArrowSize, int ThumbSize, const TScrollBarValues& Values) {
    TScrollBarLayout g;
    g.Length = Length;
    g.Arrow = std::min(ArrowSize, Length / 2);
    g.Enabled = Values.Enabled && Values.Max > Values.Min;
    int track = SatSub(Length, SatMul(2, g.Arrow));
    // Length and Arrow are already set, so a bar without a thumb still has its arrow parts.
    if (!g.Enabled || track <= 0) return g;
    const std::int64_t units = std::int64_t{Values.Max} - Values.Min + 1;
    // Both ends of the range count: 0 to 99 is 100 units, so a page of 10 on a track of 100 gives
    // a thumb of 10.
    int thumb = Values.Page > 0 ? ClampToInt(Scale(track, Values.Page, units)) : ThumbSize;
    thumb = std::max(thumb, kMinThumb);
    if (thumb > track) return g;
    int maxPos = ScrollMaxPos(Values);
    // Zero when the page covers the whole range; the thumb then sits right after the first arrow
    // and the division is skipped.
    const std::int64_t span = std::int64_t{maxPos} - Values.Min;
    int pos = std::clamp(Values.Pos, Values.Min, maxPos);
    g.ThumbLength = thumb;
    g.ThumbStart = SatAdd(
        g.Arrow, span > 0 ? ClampToInt(Scale(track - thumb, std::int64_t{pos} - Values.Min, span)) : 0);
    return g;
}

TScrollPart TScrollBarLayout::PartAt(int Along) const {
    if (Along < 0 || Along >= Length) return spNone;
    if (Along < Arrow) return spArrowStart;
    if (Along >= Length - Arrow) return spArrowEnd;
    // Without a thumb the shaft belongs to no part, and PartSpan likewise leaves its page parts
    // empty.
    if (ThumbLength == 0) return spNone;
    if (Along < ThumbStart) return spPageStart;
    if (Along < ThumbStart + ThumbLength) return spThumb;
    return spPageEnd;
}

void TScrollBarLayout::PartSpan(TScrollPart Part, int& From, int& To) const {
    From = To = 0;
    switch (Part) {
    case spArrowStart:
        From = 0, To = Arrow;
        break;
    case spArrowEnd:
        From = Length - Arrow, To = Length;
        break;
    case spPageStart:
        if (ThumbLength) From = Arrow, To = ThumbStart;
        break;
    case spThumb:
        if (ThumbLength) From = ThumbStart, To = ThumbStart + ThumbLength;
        break;
    case spPageEnd:
        if (ThumbLength) From = ThumbStart + ThumbLength, To = Length - Arrow;
        break;
    case spNone:
        break;
    }
}

int ThumbDragPosition(const TScrollBarLayout& Layout, const TScrollBarValues& Values, int Along,
                      int DragOffset) {
    // The thumb's free travel, the same track - thumb that LayoutScrollBar scales by.
    int track = SatSum({Layout.Length, SatMul(-2, Layout.Arrow), -Layout.ThumbLength});
    if (track <= 0) return Values.Min;
    // Length 134, Arrow 17, thumb 10: Along 67 with DragOffset 5 gives 45 of 90, so position 45
    // when positions run from 0 to 90. A pointer beyond either end holds the thumb there.
    int offset = std::clamp(SatSum({Along, SatSub(0, DragOffset), SatSub(0, Layout.Arrow)}), 0, track);
    return ClampToInt(Values.Min + Scale(offset, std::int64_t{ScrollMaxPos(Values)} - Values.Min, track));
}

std::uint16_t ScrollCodeOfPart(TScrollPart Part) {
    switch (Part) {
    case spArrowStart:
        return SB_LINEUP;
    case spPageStart:
        return SB_PAGEUP;
    case spPageEnd:
        return SB_PAGEDOWN;
    case spArrowEnd:
        return SB_LINEDOWN;
    default:
        return SB_ENDSCROLL;
    }
}

} // namespace vcl
