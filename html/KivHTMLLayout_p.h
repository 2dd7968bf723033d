// SPDX-License-Identifier: MIT
// Private to the HTML engine: the geometry drawing and hit testing share. Lines follow
// each other from y = 0; a line starts at a break item and is placed by its alignment;
// within a line, items advance x by their kind.
#pragma once

#include "html/KivHTMLData.h"

#include "platform/graphics/FontEngine.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kiv {

struct TKivHTMLLine {
    const TKivList::TNode* Start = nullptr; // the line-start item's node
    const TKivList::TNode* End = nullptr;   // the next line's start, or null
    std::int64_t Top = 0;
    std::int64_t Bottom = 0;
    int Descent = 0;
    int X0 = 0;
    bool RightToLeft = false; // its first strong letter is right to left

    TKivHTMLItem* StartItem() const { return static_cast<TKivHTMLItem*>(Start->Data); }
    int Height() const { return StartItem()->FHeight; }
};

// The origin of a line in a drawing area W pixels wide (W = R.Right - R.Left + 1). A
// right-to-left line keeps its paragraph's alignment, as DrawText without DT_RIGHT does.
inline int KivHTMLLineOrigin(const TKivHTMLItem& Start, int W) {
    const auto* brk = AsBreakItem(&Start);
    const int lineWidth = Start.FWidth;
    const int a = std::max(W, lineWidth);
    switch (brk ? brk->Alignment() : 0) {
    case 1:
        return (a - 1 - lineWidth) / 2; // rounds towards zero
    case 2:
        return a - 1 - lineWidth;
    default:
        return Start.FIndent;
    }
}

inline bool KivHTMLIsTextItem(const TKivHTMLItem& Item) {
    return Item.FItemType == hitChar || Item.FItemType == hitVar;
}

// Whether the line's first strong letter is right to left.
inline bool KivHTMLLineIsRightToLeft(const TKivList::TNode* Start, const TKivList::TNode* End) {
    for (const TKivList::TNode* n = Start->Next; n != End; n = n->Next) {
        const auto* item = static_cast<const TKivHTMLItem*>(n->Data);
        if (!KivHTMLIsTextItem(*item)) continue;
        switch (vcl::StrongDirectionOf(item->FText)) {
        case vcl::TTextDirection::RightToLeft:
            return true;
        case vcl::TTextDirection::LeftToRight:
            return false;
        default:
            break;
        }
    }
    return false;
}

// Calls Fn(line) for each line in order until it returns false.
template <class Fn> void KivHTMLForEachLine(const TKivHTMLData& Data, int W, Fn&& F) {
    TKivHTMLLine line;
    std::int64_t top = 0;
    for (const TKivList::TNode* node = Data.FArray.FirstNode(); node;) {
        line.Start = node;
        const TKivList::TNode* end = node->Next;
        while (end && !IsBreakItem(static_cast<const TKivHTMLItem*>(end->Data)))
            end = end->Next;
        line.End = end;
        const TKivHTMLItem* start = line.StartItem();
        const auto* brk = AsBreakItem(start);
        line.Top = top;
        line.Bottom = top + start->FHeight;
        line.Descent = brk ? brk->Descent() : 0;
        line.RightToLeft = KivHTMLLineIsRightToLeft(node, end);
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

// Where the items of a line are drawn: the bidirectional rule applied at item level.
// Each text item takes the direction of its first strong letter; neutral items (and
// images, controls) between two items of one direction take it, the others the line's.
// Runs of the embedded direction are then reversed, so a line holding no item against
// its direction keeps the pen positions it is laid out at.
class TKivHTMLLineOrder {
public:
    // X: the pen before the first item (after any list number).
    TKivHTMLLineOrder(const TKivHTMLLine& Line, std::int64_t X) {
        // Levels as the rule numbers them: 0 left to right in a left-to-right line,
        // 1 right to left, 2 left to right in a right-to-left line.
        const int own = Line.RightToLeft ? 1 : 0;
        const int other = Line.RightToLeft ? 2 : 1;
        constexpr int kNeutral = -1;
        FRightToLeft = Line.RightToLeft;
        if (!Line.RightToLeft && !HoldsRightToLeftItem(Line)) return;
        for (const TKivList::TNode* n = Line.Start->Next; n != Line.End; n = n->Next) {
            const auto& item = *static_cast<const TKivHTMLItem*>(n->Data);
            const std::int64_t next = KivHTMLAdvance(item, X);
            int level = kNeutral;
            if (KivHTMLIsTextItem(item)) {
                switch (vcl::StrongDirectionOf(item.FText)) {
                case vcl::TTextDirection::RightToLeft:
                    level = 1;
                    break;
                case vcl::TTextDirection::LeftToRight:
                    level = Line.RightToLeft ? 2 : 0;
                    break;
                default:
                    break;
                }
            }
            FEntries.push_back(TEntry{X, next - X, level});
            X = next;
        }
        if (FEntries.empty()) return;
        for (std::size_t i = 0; i < FEntries.size(); ++i) {
            if (FEntries[i].Level != kNeutral) continue;
            std::size_t j = i;
            while (j < FEntries.size() && FEntries[j].Level == kNeutral)
                ++j;
            const bool between =
                i > 0 && j < FEntries.size() && FEntries[i - 1].Level == other && FEntries[j].Level == other;
            for (std::size_t k = i; k < j; ++k)
                FEntries[k].Level = between ? other : own;
            i = j;
        }
        std::vector<std::size_t> visual(FEntries.size());
        for (std::size_t i = 0; i < visual.size(); ++i)
            visual[i] = i;
        for (int level = 2; level >= 1; --level) {
            for (std::size_t i = 0; i < visual.size();) {
                if (FEntries[visual[i]].Level < level) {
                    ++i;
                    continue;
                }
                std::size_t j = i;
                while (j < visual.size() && FEntries[visual[j]].Level >= level)
                    ++j;
                std::reverse(visual.begin() + static_cast<std::ptrdiff_t>(i),
                             visual.begin() + static_cast<std::ptrdiff_t>(j));
                i = j;
            }
        }
        std::int64_t pen = FEntries.front().X;
        for (std::size_t v : visual) {
            const std::int64_t width = FEntries[v].Width;
            FEntries[v].X = pen;
            pen += width;
        }
    }

    // Whether the Index-th item reads right to left where it stands.
    bool RightToLeft(std::size_t Index) const {
        return Index < FEntries.size() ? FEntries[Index].Level == 1 : FRightToLeft;
    }

    // The x at which the Index-th item of the line is drawn, laid out at LogicalX.
    std::int64_t X(std::size_t Index, std::int64_t LogicalX) const {
        return Index < FEntries.size() ? FEntries[Index].X : LogicalX;
    }

private:
    static bool HoldsRightToLeftItem(const TKivHTMLLine& Line) {
        for (const TKivList::TNode* n = Line.Start->Next; n != Line.End; n = n->Next) {
            const auto& item = *static_cast<const TKivHTMLItem*>(n->Data);
            if (KivHTMLIsTextItem(item) &&
                vcl::StrongDirectionOf(item.FText) == vcl::TTextDirection::RightToLeft)
                return true;
        }
        return false;
    }

    struct TEntry {
        std::int64_t X; // laid out, then drawn
        std::int64_t Width;
        int Level;
    };
    std::vector<TEntry> FEntries;
    bool FRightToLeft = false;
};

} // namespace kiv
