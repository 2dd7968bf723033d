// SPDX-License-Identifier: MIT
#include "core/KivList.h"

#include <algorithm>
#include <cstdlib>

// Under the address sanitizer nodes are freed at once, so that stale ones are caught.
#if defined(__SANITIZE_ADDRESS__)
#define KIV_LIST_REUSE_NODES 0
#else
#define KIV_LIST_REUSE_NODES 1
#endif

namespace kiv {

VCL_CLASS_IMPL(TKivList) {}
VCL_CLASS_IMPL(TKivStack) {}

TKivList::~TKivList() {
    Clear();
}

TKivList::TNode* TKivList::NewNode(void* Item, TNode* Prev, TNode* Next) {
#if KIV_LIST_REUSE_NODES
    if (!FSpare) {
        // Blocks grow with the list, so that short lists stay small.
        const std::size_t size = std::min<std::size_t>(1024, 8 + static_cast<std::size_t>(FCount) / 2);
        // An empty list gets 8 nodes, one of 100 elements gets 58, and the cap of 1024 is reached
        // at 2032 elements. FBlocks keeps each block until the list is destroyed.
        auto& block = FBlocks.emplace_back(std::make_unique<TNode[]>(size));
        // Threading the block from its end leaves block[0] at the head of the spares, so nodes are
        // handed out in rising address order.
        for (std::size_t i = size; i-- > 0;) {
            block[i].Next = FSpare;
            FSpare = &block[i];
        }
    }
    TNode* node = FSpare;
    FSpare = node->Next;
#else
    TNode* node = new TNode;
#endif
    *node = TNode{Item, Prev, Next};
    return node;
}

int TKivList::Add(void* Item) {
    auto* node = NewNode(Item, FTail, nullptr);
    if (FTail) {
        FTail->Next = node;
    } else {
        FHead = node;
    }
    FTail = node;
    return FCount++;
}

void TKivList::InsertFirst(void* Item) {
    auto* node = NewNode(Item, nullptr, FHead);
    if (FHead) {
        FHead->Prev = node;
    } else {
        FTail = node;
    }
    FHead = node;
    ++FCount;
    // Each element moved up one place, so the remembered index moves too; the cursor's node itself
    // stays valid.
    if (FCursor) ++FCursorIndex;
}

void TKivList::Unlink(TNode* Node) {
    if (Node->Prev) {
        Node->Prev->Next = Node->Next;
    } else {
        FHead = Node->Next;
    }
    if (Node->Next) {
        Node->Next->Prev = Node->Prev;
    } else {
        FTail = Node->Prev;
    }
    --FCount;
    // The cursor may stand on this very node, or behind it with an index that is now one too high.
    ForgetCursor();
#if KIV_LIST_REUSE_NODES
    Node->Next = FSpare;
    FSpare = Node;
#else
    delete Node;
#endif
}

void* TKivList::RemoveLast() {
    if (!FTail) return nullptr;
    // Read before Unlink, which frees the node or puts it among the spares.
    void* data = FTail->Data;
    Unlink(FTail);
    return data;
}

int TKivList::Remove(const void* Item) {
    int index = FCount - 1;
    for (TNode* node = FTail; node; node = node->Prev, --index) {
        if (node->Data == Item) {
            Unlink(node);
            return index;
        }
    }
    return -1;
}

void TKivList::Clear() {
#if KIV_LIST_REUSE_NODES
    // Joining the tail to the spares hands over the whole chain in constant time; an empty list
    // has nothing to join.
    if (FTail) {
        FTail->Next = FSpare;
        FSpare = FHead;
    }
#else
    for (TNode* node = FHead; node;) {
        // The link has to be read before its node is freed.
        TNode* next = node->Next;
        delete node;
        node = next;
    }
#endif
    FHead = FTail = nullptr;
    FCount = 0;
    ForgetCursor();
}

void* TKivList::Items(int Index) const {
    if (Index < 0 || Index >= FCount) return nullptr;
    // Start from whichever of head, tail and the cursor is nearest.
    TNode* node = FHead;
    int at = 0;
    // With 10 elements and Index 7 the tail is 2 steps away and the head 7, so the walk starts at
    // 9; a cursor at 6 would win with 1 step.
    if (FCount - 1 - Index < Index) {
        node = FTail;
        at = FCount - 1;
    }
    if (FCursor && std::abs(FCursorIndex - Index) < std::abs(at - Index)) {
        node = FCursor;
        at = FCursorIndex;
    }
    for (; at < Index; ++at)
        node = node->Next;
    for (; at > Index; --at)
        node = node->Prev;
    FCursor = node;
    FCursorIndex = Index;
    return node->Data;
}

int TKivList::IndexOf(const void* Item) const {
    int index = 0;
    for (const TNode* node = FHead; node; node = node->Next, ++index)
        if (node->Data == Item) return index;
    return -1;
}

} // namespace kiv
