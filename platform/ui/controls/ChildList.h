// SPDX-License-Identifier: MIT
// TChildList: the children of one parent in one order (z-order, tab order).
//
// A parent may hold thousands of children and gain or lose them one at a time, so
// appending, removing and asking for a member's position cost amortised O(log n):
// each member remembers its slot (the field Slot points to, -1 outside any list), a
// removed member leaves a hole, a Fenwick tree over the slots counts members so that
// positions skip the holes, and the slots are packed again once holes outnumber members.
// Without holes (the usual case) indexing is a plain array access. Moving a member to an
// arbitrary position is linear, as it renumbers the members behind it.
#pragma once

#include <cstddef>
#include <iterator>
#include <vector>

namespace vcl {

template <class T, auto Slot> class TChildList {
public:
    int Count() const { return FCount; }
    bool Empty() const { return FCount == 0; }

    // The member at a position (0 .. Count - 1).
    T* operator[](int Index) const {
        if (!HasHoles()) return FSlots[static_cast<std::size_t>(Index)];
        return FSlots[static_cast<std::size_t>(SlotOfRank(Index))];
    }
    bool Contains(const T* Item) const {
        int s = Item->*Slot;
        return s >= 0 && s < static_cast<int>(FSlots.size()) && FSlots[static_cast<std::size_t>(s)] == Item;
    }
    // The member's position; -1 for a stranger.
    int IndexOf(const T* Item) const {
        if (!Contains(Item)) return -1;
        int s = Item->*Slot;
        return HasHoles() ? Prefix(s) : s;
    }

    void Add(T* Item) {
        int s = static_cast<int>(FSlots.size());
        FSlots.push_back(Item);
        Item->*Slot = s;
        // The new tree node covers slots (i - lowbit(i), i] of the 1-based index i.
        int i = s + 1;
        FTree.push_back(1 + Prefix(s) - Prefix(i - (i & -i)));
        ++FCount;
    }

    // Puts the member at a position, shifting those from there on back by one.
    void Insert(int Index, T* Item) {
        Pack();
        FSlots.insert(FSlots.begin() + Index, Item);
        ++FCount;
        Renumber(Index);
        Rebuild();
    }

    void Remove(T* Item) {
        if (!Contains(Item)) return;
        int s = Item->*Slot;
        FSlots[static_cast<std::size_t>(s)] = nullptr;
        Item->*Slot = -1;
        --FCount;
        for (int i = s + 1; i <= static_cast<int>(FTree.size()); i += i & -i)
            --FTree[static_cast<std::size_t>(i - 1)];
        // Holes at the end are simply dropped: a node covers only slots at or below its own.
        while (!FSlots.empty() && !FSlots.back()) {
            FSlots.pop_back();
            FTree.pop_back();
        }
        if (Holes() > FCount) Pack();
    }

    // Forgets every member (the members' slots are reset).
    void Clear() {
        for (T* t : FSlots)
            if (t) t->*Slot = -1;
        FSlots.clear();
        FTree.clear();
        FCount = 0;
    }

    // The members in order; holes are skipped.
    class const_iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T* const&;

        const_iterator() = default;
        reference operator*() const { return *FAt; }
        const_iterator& operator++() {
            do
                ++FAt;
            while (FAt != FEnd && !*FAt);
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator old = *this;
            ++*this;
            return old;
        }
        // Only from past the first member, as reverse iteration does: a member lies below.
        const_iterator& operator--() {
            do
                --FAt;
            while (!*FAt);
            return *this;
        }
        const_iterator operator--(int) {
            const_iterator old = *this;
            --*this;
            return old;
        }
        bool operator==(const const_iterator& Other) const { return FAt == Other.FAt; }

    private:
        friend class TChildList;
        using TRaw = typename std::vector<T*>::const_iterator;
        const_iterator(TRaw At, TRaw End) : FAt(At), FEnd(End) {
            while (FAt != FEnd && !*FAt)
                ++FAt;
        }
        TRaw FAt{};
        TRaw FEnd{};
    };
    const_iterator begin() const { return const_iterator(FSlots.begin(), FSlots.end()); }
    // At the member, or end() for a stranger.
    const_iterator Find(const T* Item) const {
        if (!Contains(Item)) return end();
        return const_iterator(FSlots.begin() + (Item->*Slot), FSlots.end());
    }
    const_iterator end() const { return const_iterator(FSlots.end(), FSlots.end()); }
    auto rbegin() const { return std::reverse_iterator<const_iterator>(end()); }
    auto rend() const { return std::reverse_iterator<const_iterator>(begin()); }

    // A copy to walk while the list may change.
    std::vector<T*> Snapshot() const { return std::vector<T*>(begin(), end()); }

private:
    bool HasHoles() const { return FCount != static_cast<int>(FSlots.size()); }
    int Holes() const { return static_cast<int>(FSlots.size()) - FCount; }

    // Members in the slots before s.
    int Prefix(int s) const {
        int sum = 0;
        for (int i = s; i > 0; i -= i & -i)
            sum += FTree[static_cast<std::size_t>(i - 1)];
        return sum;
    }
    // The slot of the member at a position: the lowest slot with Rank members before it.
    int SlotOfRank(int Rank) const {
        int n = static_cast<int>(FTree.size());
        int step = 1;
        while (step * 2 <= n)
            step *= 2;
        int pos = 0, left = Rank + 1;
        for (; step > 0; step /= 2)
            if (pos + step <= n && FTree[static_cast<std::size_t>(pos + step - 1)] < left) {
                pos += step;
                left -= FTree[static_cast<std::size_t>(pos - 1)];
            }
        return pos;
    }

    void Pack() {
        if (!HasHoles()) return;
        std::size_t to = 0;
        for (T* t : FSlots)
            if (t) FSlots[to++] = t;
        FSlots.resize(to);
        Renumber(0);
        Rebuild();
    }
    void Renumber(int From) {
        for (int s = From; s < static_cast<int>(FSlots.size()); ++s)
            FSlots[static_cast<std::size_t>(s)]->*Slot = s;
    }
    // Linear build: every node passes its count on to the node that covers it next.
    void Rebuild() {
        int n = static_cast<int>(FSlots.size());
        FTree.assign(FSlots.size(), 0);
        for (int i = 1; i <= n; ++i) {
            if (FSlots[static_cast<std::size_t>(i - 1)]) ++FTree[static_cast<std::size_t>(i - 1)];
            int up = i + (i & -i);
            if (up <= n) FTree[static_cast<std::size_t>(up - 1)] += FTree[static_cast<std::size_t>(i - 1)];
        }
    }

    std::vector<T*> FSlots; // members in order; null where one was removed
    std::vector<int> FTree; // Fenwick tree over the slots: node i - 1 counts members in (i - lowbit(i), i]
    int FCount = 0;
};

} // namespace vcl
