// SPDX-License-Identifier: MIT
#pragma once
// The one model of a scroll bar along its axis, shared by the window scroll bars, the
// TScrollBar control and the style hooks: an arrow button at each end and between them
// a shaft with a thumb whose length is the page's share of the range.

#include <cstdint>

namespace vcl {

// Parts of a scroll bar, along its axis, in the order of the platform's bar states.
enum TScrollPart { spNone, spArrowStart, spPageStart, spThumb, spPageEnd, spArrowEnd };

// The values a bar shows. Pos is the position the thumb stands for (the tracked one
// while the thumb is dragged).
struct TScrollBarValues {
    int Min = 0;
    int Max = 0;
    int Page = 0;
    int Pos = 0;
    bool Enabled = true; // what the window or control allows; a bar without range is disabled too
};

// Where the parts lie, as offsets from the bar's start along its axis.
struct TScrollBarLayout {
    int Length = 0;
    int Arrow = 0;
    int ThumbStart = 0;
    int ThumbLength = 0; // 0: no thumb (disabled, or no room for one)
    bool Enabled = false;

    TScrollPart PartAt(int Along) const;
    // The start and end offsets of a part; an empty span where the part is absent.
    void PartSpan(TScrollPart Part, int& From, int& To) const;
};

// The highest position a thumb can reach: the last page ends at Max.
int ScrollMaxPos(const TScrollBarValues& Values);

// Lays out a bar of Length pixels whose arrows are ArrowSize long (shorter when the bar
// is too short for two) and whose thumb is ThumbSize long when the page is 0.
TScrollBarLayout LayoutScrollBar(int Length, int ArrowSize, int ThumbSize, const TScrollBarValues& Values);

// The position for a dragged thumb: the pointer at Along, DragOffset pixels into the thumb.
int ThumbDragPosition(const TScrollBarLayout& Layout, const TScrollBarValues& Values, int Along,
                      int DragOffset);

// The request a press on Part sends and repeats: SB_LINEUP, SB_PAGEUP, SB_PAGEDOWN or
// SB_LINEDOWN (left and right alike); SB_ENDSCROLL for the thumb and for no part.
std::uint16_t ScrollCodeOfPart(TScrollPart Part);

} // namespace vcl
