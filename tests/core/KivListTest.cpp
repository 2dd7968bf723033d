// SPDX-License-Identifier: MIT
// TKivList and TKivStack: order, removal from the end, index lookup from any side, and
// node reuse after Clear.
#include "core/KivList.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kiv;

namespace {

// The lists hold bare pointers. Using addresses within one array lets Contents turn each pointer
// back into its number by subtraction.
int Values[8] = {0, 1, 2, 3, 4, 5, 6, 7};
void* P(int i) {
    return &Values[i];
}

// Returns the elements as numbers after walking the list in both directions, so a broken Prev link
// is noticed even when the Next links are right.
std::vector<int> Contents(const TKivList& List) {
    std::vector<int> out;
    for (const TKivList::TNode* node = List.FirstNode(); node; node = node->Next)
        out.push_back(static_cast<int*>(node->Data) - Values);
    std::vector<int> back;
    for (const TKivList::TNode* node = List.LastNode(); node; node = node->Prev)
        back.insert(back.begin(), static_cast<int*>(node->Data) - Values);
    EXPECT_EQ(out, back) << "the links both ways agree";
    return out;
}

TEST(KivList, AddsAtTheEndAndInsertsAtTheFront) {
    TKivList list;
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(list.Add(P(1)), 0);
    EXPECT_EQ(list.Add(P(2)), 1);
    list.InsertFirst(P(0));
    EXPECT_EQ(Contents(list), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.First(), P(0));
    EXPECT_EQ(list.Last(), P(2));
}

TEST(KivList, RemovesTheLastElementAndTheLastOccurrence) {
    TKivList list;
    for (int i : {1, 2, 1, 3})
        list.Add(P(i));
    // In 1, 2, 1, 3 the value 1 stands at 0 and 2. The later one goes, and its index before
    // removal is returned.
    EXPECT_EQ(list.Remove(P(1)), 2) << "the last occurrence, by its former index";
    EXPECT_EQ(Contents(list), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list.Remove(P(7)), -1);
    EXPECT_EQ(list.RemoveLast(), P(3));
    EXPECT_EQ(list.RemoveLast(), P(2));
    EXPECT_EQ(list.RemoveLast(), P(1));
    EXPECT_EQ(list.RemoveLast(), nullptr);
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(list.First(), nullptr);
}

TEST(KivList, IndexLookupFromEitherEndAndAfterChanges) {
    TKivList list;
    for (int i = 0; i < 8; ++i)
        list.Add(P(i));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(list.Items(i), P(i)) << "ascending " << i;
    for (int i = 7; i >= 0; --i)
        EXPECT_EQ(list[i], P(i)) << "descending " << i;
    EXPECT_EQ(list.Items(5), P(5));
    // The lookup just above may have left a remembered position behind, which would now be off by
    // one: P(5) has moved from index 5 to 6.
    list.InsertFirst(P(7)); // shifts every index, the looked-up one included
    EXPECT_EQ(list.Items(6), P(5));
    EXPECT_EQ(list.Items(0), P(7));
    list.Remove(P(3));
    // Removing P(3) from index 4 moves P(4) down into its place.
    EXPECT_EQ(list.Items(4), P(4));
    EXPECT_EQ(list.Items(-1), nullptr);
    EXPECT_EQ(list.Items(list.Count()), nullptr);
    EXPECT_EQ(list.IndexOf(P(4)), 4);
    EXPECT_EQ(list.IndexOf(P(3)), -1);
}

TEST(KivList, ClearEmptiesAndTheListFillsAgain) {
    TKivList list;
    // Repeated rounds show that a cleared list leaves no old links or counts behind when it is
    // filled again.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 5; ++i)
            list.Add(P(i));
        EXPECT_EQ(Contents(list), (std::vector<int>{0, 1, 2, 3, 4}));
        list.Clear();
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(list.LastNode(), nullptr);
        EXPECT_EQ(list.Items(0), nullptr);
    }
}

TEST(KivStack, LastInFirstOut) {
    TKivStack stack;
    // An empty stack answers with null instead of failing, for Pop and Top alike.
    EXPECT_EQ(stack.Pop(), nullptr);
    EXPECT_EQ(stack.Top(), nullptr);
    stack.Push(P(1));
    stack.Push(P(2));
    EXPECT_EQ(stack.Top(), P(2));
    EXPECT_EQ(stack.Count(), 2);
    EXPECT_EQ(stack.Pop(), P(2));
    EXPECT_EQ(stack.Pop(), P(1));
    EXPECT_TRUE(stack.Empty());
}

} // namespace
