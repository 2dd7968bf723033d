// Private to the HTML engine: the geometry drawing and hit testing share. Lines follow
// each other from y = 0; a line starts at a break item and is placed by its alignment;
// within a line, items advance x by their kind.
#pragma once

#include "html/KivHTMLData.h"

#include <algorithm>
#include <cstdint>

namespace kiv {

struct TKivHTMLLine {
    const TKivList::TNode* Start = nullptr; // the line-start item's node
    const TKivList::TNode* End = nullptr;   // the next line's start, or null
    std::int64_t Top = 0;
    std::int64_t Bottom = 0;
    int Descent = 0;
    int X0 = 0;

    TKivHTMLItem* StartItem() const { return static_cast<TKivHTMLItem*>(Start->Data); }
    int Height() const { return StartItem()->FHeight; }
};

// The origin of a line in a drawing area W pixels wide (W = R.Right - R.Left + 1).
inline int KivHTMLLineOrigin(const TKivHTMLItem& Start, int W) {
    const auto* brk = AsBreakItem(&Start);
    const int lineWidth = Start.FWidth;
    const int a = std::max(W, lineWidth);
    switch (brk ? brk->Alignment() : 0) {
    case 1: return (a - 1 - lineWidth) / 2; // rounds towards zero
    case 2: return a - 1 - lineWidth;
    default: return Start.FIndent;
    }
}

// Calls Fn(line) for each line in order until it returns false.
template <class Fn>
void KivHTMLForEachLine(const TKivHTMLData& Data, int W, Fn&& F) {
    TKivHTMLLine line;
    std::int64_t top = 0;
    for (const TKivList::TNode* node = Data.FArray.FirstNode(); node;) {
        line.Start = node;
        const TKivList::TNode* end = node->Next;
        while (end && !IsBreakItem(static_cast<const TKivHTMLItem*>(end->Data))) end = end->Next;
        line.End = end;
        const TKivHTMLItem* start = line.StartItem();
        const auto* brk = AsBreakItem(start);
        line.Top = top;
        line.Bottom = top + start->FHeight;
        line.Descent = brk ? brk->Descent() : 0;
        line.X0 = KivHTMLLineOrigin(*start, W);
        if (!F(line)) return;
        top = line.Bottom;
        node = end;
    }
}

// How far an item moves the pen, given the pen before it.
inline std::int64_t KivHTMLAdvance(const TKivHTMLItem& Item, std::int64_t X) {
    switch (Item.FItemType) {
    case hitChar:
    case hitVar:
    case hitInput:
    case hitControl:
        return X + Item.FWidth;
    case hitBitmap:
        return X + Item.FWidth + 1;
    case hitIndent:
        return Item.HasFlag(hbsAbsolute) ? Item.FWidth : X + Item.FWidth;
    default:
        return X;
    }
}

} // namespace kiv
