// SPDX-License-Identifier: MIT
// TKivList, a doubly linked list of untyped references, and TKivStack, a last-in-first-out
// stack built on it. Neither owns what it holds.
//
// The HTML engine appends, trims and searches near the end of its documents, so removal
// searches run from the last element backwards. Index lookup walks from the nearest of
// the two ends or the last position looked up, which makes an ascending or descending
// loop over Items constant time per step.
#pragma once

#include "platform/rtl/TypInfo.h"

#include <memory>
#include <vector>

namespace kiv {

// A doubly linked list of untyped references that it does not own.
class TKivList : public vcl::TObject {
    VCL_CLASS(TKivList, vcl::TObject)
public:
    // One link of the list.
    struct TNode {
        void* Data = nullptr;
        TNode* Prev = nullptr;
        TNode* Next = nullptr;
    };

    TKivList() = default;
    ~TKivList() override;

    int Count() const { return FCount; }
    bool Empty() const { return FCount == 0; }

    // Appends at the end; returns the new element's index.
    int Add(void* Item);
    // Inserts at the front.
    void InsertFirst(void* Item);
    // Removes the last element and returns it; null on an empty list.
    void* RemoveLast();
    // Removes the last occurrence of Item; its former index, or -1.
    int Remove(const void* Item);
    void Clear();

    // Null outside 0 .. Count - 1.
    void* Items(int Index) const;
    void* operator[](int Index) const { return Items(Index); }
    template <class T> T* ItemAs(int Index) const { return static_cast<T*>(Items(Index)); }
    // 0-based position of the first occurrence, or -1.
    int IndexOf(const void* Item) const;

    void* First() const { return FHead ? FHead->Data : nullptr; }
    void* Last() const { return FTail ? FTail->Data : nullptr; }
    // Node access for walks that must not pay for index lookups.
    const TNode* FirstNode() const { return FHead; }
    const TNode* LastNode() const { return FTail; }

private:
    TNode* NewNode(void* Item, TNode* Prev, TNode* Next);
    void Unlink(TNode* Node);
    void ForgetCursor() const { FCursor = nullptr; }

    TNode* FHead = nullptr;
    TNode* FTail = nullptr;
    int FCount = 0;
    TNode* FSpare = nullptr; // nodes to reuse, linked through Next
    // Nodes are made in blocks, side by side, so that walks over a long list stay in
    // the cache.
    std::vector<std::unique_ptr<TNode[]>> FBlocks;
    // The node Items found last, so that neighbouring lookups start next to it.
    mutable TNode* FCursor = nullptr;
    mutable int FCursorIndex = 0;
};

// A last-in-first-out stack of untyped references that it does not own.
class TKivStack : public vcl::TObject {
    VCL_CLASS(TKivStack, vcl::TObject)
public:
    int Count() const { return FList.Count(); }
    bool Empty() const { return FList.Empty(); }
    void Push(void* Item) { FList.Add(Item); }
    // The top element, removed; null on an empty stack.
    void* Pop() { return FList.RemoveLast(); }
    // The top element; null on an empty stack.
    void* Top() const { return FList.Last(); }

private:
    TKivList FList;
};

} // namespace kiv
