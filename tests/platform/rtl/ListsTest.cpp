// SPDX-License-Identifier: MIT
#include "platform/rtl/Lists.h"

#include "platform/rtl/TypInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace vcl;

namespace {

std::vector<String> Lines(const TStrings& s) {
    std::vector<String> out;
    for (int i = 0; i < s.Count(); ++i)
        out.push_back(s.Strings(i));
    return out;
}

// Adds line by line, so on a sorted list the order and the duplicate rule apply to each one, and
// Count may end up lower than the number given.
void SetLines(TStrings& s, std::initializer_list<const char*> lines) {
    s.Clear();
    for (const char* line : lines)
        s.Add(line);
}

// Returns a fixed text if nothing is raised, so a call that wrongly succeeds shows up as a
// mismatch. Exceptions of other types pass through and fail the test.
template <class F> String ListErrorMessage(F f) {
    try {
        f();
    } catch (const EListError& e) {
        return e.Message();
    }
    return "no EListError";
}

// Records what TList tells its descendants.
class TRecordingList : public TList {
public:
    // Pointer and action in order of arrival, so a test can check the sequence as well as the set
    // of notices.
    std::vector<std::pair<void*, TListNotification>> Log;

protected:
    void Notify(void* Ptr, TListNotification Action) override { Log.emplace_back(Ptr, Action); }
};

// An object that reports its destruction.
class TTracked : public TObject {
public:
    // Keeps a reference to the counter, so the counter must outlive the object. Tests declare it
    // before the list that may free the object.
    explicit TTracked(int& destroyed) : FDestroyed(destroyed) {}
    ~TTracked() override { ++FDestroyed; }

private:
    int& FDestroyed;
};

} // namespace

// ---- TList ---------------------------------------------------------------------------------

TEST(TListTest, EditsKeepPositions) {
    // Only the addresses serve as entries. The values are left unset because they are not read.
    int v[5];
    TList list;
    EXPECT_EQ(list.Add(&v[0]), 0);
    EXPECT_EQ(list.Add(&v[1]), 1);
    list.Insert(0, &v[2]); // 2 0 1
    list.Insert(3, &v[3]); // 2 0 1 3
    EXPECT_EQ(list.IndexOf(&v[1]), 2);
    EXPECT_EQ(list.IndexOf(&v[4]), -1);
    list.Exchange(0, 3); // 3 0 1 2
    // The entry is taken out first and the target counts in the shortened list: 0 1 2 with 3 put
    // at index 2 gives 0 1 3 2.
    list.Move(0, 2);     // 0 1 3 2
    list.Move(3, 0);     // 2 0 1 3
    EXPECT_EQ(list.List(), (std::vector<void*>{&v[2], &v[0], &v[1], &v[3]}));
    // Remove answers with the index the entry had, or -1 if it is not there. Extract answers with
    // the pointer itself, or null.
    EXPECT_EQ(list.Remove(&v[0]), 1);
    EXPECT_EQ(list.Remove(&v[0]), -1);
    EXPECT_EQ(list.Extract(&v[3]), &v[3]);
    EXPECT_EQ(list.Extract(&v[3]), nullptr);
    EXPECT_EQ(list.First(), &v[2]);
    EXPECT_EQ(list.Last(), &v[1]);
    EXPECT_EQ(list[1], &v[1]);
    EXPECT_EQ(list.ItemAs<int>(0), &v[2]);
}

TEST(TListTest, RemoveTakesTheFirstOccurrence) {
    int a, b;
    TList list;
    for (void* p : {static_cast<void*>(&a), static_cast<void*>(&b), static_cast<void*>(&a)})
        list.Add(p);
    // With a b a, the first match is at 0, and the later a must stay.
    EXPECT_EQ(list.Remove(&a), 0);
    EXPECT_EQ(list.List(), (std::vector<void*>{&b, &a}));
}

TEST(TListTest, BadIndexesRaiseWithTheIndex) {
    int a;
    TList list;
    list.Add(&a);
    list.Add(&a);
    EXPECT_EQ(ListErrorMessage([&] { list.Items(2); }), "List index out of bounds (2)");
    EXPECT_EQ(ListErrorMessage([&] { list.Items(-1); }), "List index out of bounds (-1)");
    // Insert allows an index equal to Count, which appends. With two entries, 3 is therefore the
    // first bad one, while Items already fails at 2.
    EXPECT_EQ(ListErrorMessage([&] { list.Insert(3, &a); }), "List index out of bounds (3)");
    EXPECT_EQ(ListErrorMessage([&] { list.Delete(2); }), "List index out of bounds (2)");
    EXPECT_EQ(ListErrorMessage([&] { list.Move(0, 2); }), "List index out of bounds (2)");
    EXPECT_EQ(ListErrorMessage([&] { list.Exchange(5, 0); }), "List index out of bounds (5)");
    EXPECT_EQ(ListErrorMessage([&] { list.SetItems(2, &a); }), "List index out of bounds (2)");
    EXPECT_EQ(ListErrorMessage([&] { list.SetCount(-1); }), "List count out of bounds (-1)");
    // A capacity below Count is refused, so it can't be used to cut entries off.
    EXPECT_EQ(ListErrorMessage([&] { list.SetCapacity(1); }), "List capacity out of bounds (1)");
    EXPECT_EQ(list.Count(), 2); // nothing changed by the failed calls
    TList empty;
    EXPECT_EQ(ListErrorMessage([&] { empty.First(); }), "List index out of bounds (0)");
    // Last looks up Count - 1, which is -1 on an empty list, and the message shows that value.
    EXPECT_EQ(ListErrorMessage([&] { empty.Last(); }), "List index out of bounds (-1)");
}

TEST(TListTest, CountCapacityAndPack) {
    int a, b;
    TList list;
    list.SetCapacity(10);
    // Only a lower bound, because the storage may reserve more than was asked for.
    EXPECT_GE(list.Capacity(), 10);
    list.Add(&a);
    // Three null entries follow a. SetItems then fills index 2, which leaves gaps at 1 and 3 for
    // Pack to close without changing the order.
    list.SetCount(4); // grows with nulls
    list.SetItems(2, &b);
    EXPECT_EQ(list.List(), (std::vector<void*>{&a, nullptr, &b, nullptr}));
    list.Pack();
    EXPECT_EQ(list.List(), (std::vector<void*>{&a, &b}));
    list.SetCapacity(2);
    EXPECT_EQ(list.Capacity(), 2);
    // Lowering the count drops entries from the end.
    list.SetCount(1);
    EXPECT_EQ(list.List(), (std::vector<void*>{&a}));
}

TEST(TListTest, SortUsesTheCompareFunction) {
    int values[] = {5, 1, 4, 1, 3};
    TList list;
    for (int& v : values)
        list.Add(&v);
    // A positive result puts a after b: 5 against 1 gives 4, so 5 goes later. The callback
    // receives the stored pointers, not indexes.
    list.Sort([](void* a, void* b) { return *static_cast<int*>(a) - *static_cast<int*>(b); });
    std::vector<int> sorted;
    for (void* p : list)
        sorted.push_back(*static_cast<int*>(p));
    EXPECT_EQ(sorted, (std::vector<int>{1, 1, 3, 4, 5}));
}

TEST(TListTest, NotifiesNonNullPointersInAndOut) {
    int a, b, c;
    TRecordingList list;
    list.Add(&a);
    list.Add(nullptr);
    list.Insert(0, &b);
    // The list is b, a, null at this point. Replacing an entry counts as one pointer leaving and
    // another arriving, in that order.
    list.SetItems(0, &c); // b out, c in
    list.SetItems(0, &c); // no change
    list.Extract(&a);
    list.Delete(1); // the null entry
    list.Add(&a);
    // The list is c, a by now. Clear reports from the end, so a is deleted before c. The null
    // entry was not reported when it came or when it went.
    list.Clear();
    using Log = std::vector<std::pair<void*, TListNotification>>;
    EXPECT_EQ(list.Log, (Log{{&a, lnAdded},
                             {&b, lnAdded},
                             {&b, lnDeleted},
                             {&c, lnAdded},
                             {&a, lnExtracted},
                             {&a, lnAdded},
                             {&a, lnDeleted},
                             {&c, lnDeleted}}));
}

TEST(TListTest, HasClassInformation) {
    TObjectList list;
    EXPECT_EQ(list.ClassName(), "TObjectList");
    EXPECT_TRUE(list.Is<TList>());
    // The parent link must name the direct base class, so this would fail if the registration
    // skipped TStack.
    EXPECT_EQ(TObjectStack::StaticClass()->Parent, TStack::StaticClass());
}

// ---- TObjectList ---------------------------------------------------------------------------

TEST(TObjectListTest, FreesWhatItDeletesWhileOwning) {
    int destroyed = 0;
    auto list = std::make_unique<TObjectList>();
    EXPECT_TRUE(list->OwnsObjects());
    TTracked* items[6];
    // The loop variable refers to the array slot, so the assignment inside the call stores each
    // pointer for the checks below.
    for (TTracked*& item : items)
        list->Add(item = new TTracked(destroyed));

    list->Delete(0);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(list->Remove(items[1]), 0);
    EXPECT_EQ(destroyed, 2);
    // Extract hands the object back without freeing it, so the counter stays at 2 and the test has
    // to delete it.
    EXPECT_EQ(list->Extract(items[2]), items[2]);
    EXPECT_EQ(destroyed, 2);
    delete items[2];
    // Entries 3, 4 and 5 are left, so index 0 holds items[3]. The counter goes from 3 to 4 as the
    // replaced object is freed.
    list->SetItems(0, new TTracked(destroyed)); // replaces items[3]
    EXPECT_EQ(destroyed, 4);
    list.reset(); // items[4], items[5] and the replacement
    // Six original objects and one replacement make seven, so nothing leaked and nothing was freed
    // twice.
    EXPECT_EQ(destroyed, 7);
}

TEST(TObjectListTest, LeavesObjectsAloneWhenNotOwning) {
    int destroyed = 0;
    TTracked a(destroyed), b(destroyed);
    {
        // The objects live on the stack, so a list that freed them would corrupt memory. Ownership
        // has to be switched off here.
        TObjectList list(false);
        list.Add(&a);
        list.Add(&b);
        list.Delete(0);
        EXPECT_EQ(list.First(), &b);
    }
    EXPECT_EQ(destroyed, 0);
}

TEST(TObjectListTest, FindInstanceOfExactOrInherited) {
    TObjectList list;
    list.Add(new TStringList);
    list.Add(new TObjectList);
    list.Add(new TList);
    // Matching is exact by default, so the TObjectList at 1 is passed over. With false, derived
    // classes count and 1 is found first. The third argument is where the search starts.
    EXPECT_EQ(list.FindInstanceOf(TList::StaticClass()), 2);
    EXPECT_EQ(list.FindInstanceOf(TList::StaticClass(), false), 1);
    EXPECT_EQ(list.FindInstanceOf(TList::StaticClass(), false, 2), 2);
    EXPECT_EQ(list.FindInstanceOf(TStack::StaticClass(), false), -1);
    EXPECT_EQ(list.ItemAs<TList>(2)->Count(), 0);
}

// ---- Stacks ----------------------------------------------------------------------------------

TEST(TStackTest, LastInFirstOut) {
    int a, b;
    TStack stack;
    // Push returns its argument, so a value can be pushed and used in one expression.
    EXPECT_EQ(stack.Push(&a), &a);
    stack.Push(&b);
    EXPECT_TRUE(stack.AtLeast(2));
    EXPECT_FALSE(stack.AtLeast(3));
    EXPECT_EQ(stack.Peek(), &b);
    EXPECT_EQ(stack.Pop(), &b);
    EXPECT_EQ(stack.Pop(), &a);
    EXPECT_EQ(stack.Count(), 0);
    // The top is looked up at Count - 1, so an empty stack reports index -1.
    EXPECT_EQ(ListErrorMessage([&] { stack.Pop(); }), "List index out of bounds (-1)");
    EXPECT_THROW(stack.Peek(), EListError);
}

TEST(TStackTest, ObjectStackDoesNotOwn) {
    int destroyed = 0;
    TTracked a(destroyed);
    {
        // Unlike TObjectList, the stack leaves its objects alone when it is destroyed, which this
        // local object depends on.
        TObjectStack stack;
        stack.Push(&a);
        EXPECT_EQ(stack.Peek(), &a);
    }
    EXPECT_EQ(destroyed, 0);
}

// ---- TStringList: basics ---------------------------------------------------------------------

TEST(TStringListTest, IndexOfIgnoresCaseUnlessCaseSensitive) {
    TStringList list;
    // The umlaut checks that ignoring case also covers letters beyond ASCII.
    SetLines(list, {"Alpha", "ÄRGER", "beta"});
    EXPECT_EQ(list.IndexOf("alpha"), 0);
    EXPECT_EQ(list.IndexOf("ärger"), 1);
    EXPECT_EQ(list.IndexOf("gamma"), -1);
    list.SetCaseSensitive(true);
    EXPECT_EQ(list.IndexOf("alpha"), -1);
    EXPECT_EQ(list.IndexOf("Alpha"), 0);
}

TEST(TStringListTest, EditsAndObjects) {
    int destroyed = 0;
    TStringList list;
    TTracked object(destroyed);
    list.Add("a");
    list.AddObject("c", &object);
    list.Insert(1, "b");
    EXPECT_EQ(Lines(list), (std::vector<String>{"a", "b", "c"}));
    EXPECT_EQ(list.Objects(2), &object);
    EXPECT_EQ(list.IndexOfObject(&object), 2);
    list.Exchange(0, 2);
    EXPECT_EQ(Lines(list), (std::vector<String>{"c", "b", "a"}));
    EXPECT_EQ(list.Objects(0), &object); // objects travel with their strings
    list.Move(0, 2);
    EXPECT_EQ(Lines(list), (std::vector<String>{"b", "a", "c"}));
    EXPECT_EQ(list.Objects(2), &object);
    // Replaces the text only. The object stays with the entry and is found at index 1 once the
    // first line is deleted.
    list.SetStrings(2, "z");
    list.Delete(0);
    EXPECT_EQ(Lines(list), (std::vector<String>{"a", "z"}));
    EXPECT_EQ(list.Objects(1), &object);
    // A string list does not own its objects unless SetOwnsObjects(true) is called.
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(ListErrorMessage([&] { list.Strings(2); }), "List index out of bounds (2)");
    // With two entries, index 2 would still be a valid place to append, so 3 is the first one
    // refused.
    EXPECT_THROW(list.Insert(3, "x"), EStringListError);
    EXPECT_THROW(list.Delete(-1), EStringListError);
}

TEST(TStringListTest, OwnsObjectsFreesDeletedEntries) {
    int destroyed = 0;
    {
        TStringList list;
        list.SetOwnsObjects(true);
        list.AddObject("a", new TTracked(destroyed));
        list.AddObject("b", new TTracked(destroyed));
        list.AddObject("c", new TTracked(destroyed));
        list.Delete(0);
        EXPECT_EQ(destroyed, 1);
        list.Clear();
        // Clear frees the two objects left after Delete. The one added next is freed by the list's
        // destructor, which makes four.
        EXPECT_EQ(destroyed, 3);
        list.AddObject("d", new TTracked(destroyed));
    }
    EXPECT_EQ(destroyed, 4);
}

// ---- TStringList: sorting and duplicates -----------------------------------------------------

TEST(TStringListTest, SortedListKeepsOrderAndRefusesPositions) {
    TStringList list;
    SetLines(list, {"pear", "Apple", "fig"});
    // Switching sorting on orders the entries that are already there, not just later ones.
    list.SetSorted(true);
    EXPECT_EQ(Lines(list), (std::vector<String>{"Apple", "fig", "pear"}));
    // On a sorted list, Add returns the place the order demands: "banana" lands between "Apple"
    // and "fig".
    EXPECT_EQ(list.Add("banana"), 1);
    EXPECT_EQ(list.Add("Zucchini"), 4);
    EXPECT_EQ(list.Add("0"), 0);
    EXPECT_EQ(Lines(list), (std::vector<String>{"0", "Apple", "banana", "fig", "pear", "Zucchini"}));

    int index = -1;
    EXPECT_TRUE(list.Find("FIG", index));
    EXPECT_EQ(index, 3);
    // Find writes the index even when it returns false. "grape" belongs after "fig" at 3, so the
    // answer is 4, where "pear" stands now.
    EXPECT_FALSE(list.Find("grape", index));
    EXPECT_EQ(index, 4); // where it would go
    EXPECT_EQ(list.IndexOf("PEAR"), 4);
    EXPECT_EQ(list.IndexOf("grape"), -1);

    const std::vector<String> before = Lines(list);
    // The operations that let the caller choose a position could break the order, so a sorted list
    // refuses them.
    struct Refused {
        const char* name;
        std::function<void()> call;
    };
    const Refused refused[] = {
        {"Insert", [&] { list.Insert(0, "a"); }},
        {"SetStrings", [&] { list.SetStrings(0, "a"); }},
        {"Exchange", [&] { list.Exchange(0, 1); }},
        {"Move", [&] { list.Move(0, 1); }},
    };
    for (const Refused& r : refused)
        EXPECT_EQ(ListErrorMessage(r.call), "Operation not allowed on sorted list") << r.name;
    // A refusal must come before any entry is touched.
    EXPECT_EQ(Lines(list), before);
}

TEST(TStringListTest, DuplicatesOnSortedLists) {
    struct Case {
        TDuplicates duplicates;
        std::vector<String> expected;
    };
    const Case cases[] = {
        {dupIgnore, {"a", "b"}},
        {dupAccept, {"a", "A", "b", "B"}},
    };
    for (const Case& c : cases) {
        TStringList list;
        // Sorting is switched on before the lines go in, because the duplicate rule applies only
        // to a sorted list.
        list.SetSorted(true);
        list.SetDuplicates(c.duplicates);
        SetLines(list, {"b", "a", "A", "B"});
        ASSERT_EQ(list.Count(), static_cast<int>(c.expected.size())) << c.duplicates;
        for (int i = 0; i < list.Count(); ++i)
            EXPECT_TRUE(SameText(list.Strings(i), c.expected[i]));
    }

    TStringList list;
    list.SetSorted(true);
    list.Add("x");
    list.Add("y");
    // No rule was set on this list, so this also shows that dupIgnore is the default.
    EXPECT_EQ(list.Add("X"), 0); // dupIgnore: the index of the entry already there
    list.SetDuplicates(dupError);
    try {
        list.Add("Y");
        FAIL() << "no exception";
    } catch (const EStringListError& e) {
        EXPECT_EQ(e.Message(), "String list does not allow duplicates");
    }
    EXPECT_EQ(list.Count(), 2);
    list.SetCaseSensitive(true);
    // "Y" is byte 89 and "x" is 120, so the new entry goes first, and it no longer counts as equal
    // to "y".
    EXPECT_EQ(list.Add("Y"), 0); // differs by case now, sorts before "x" by byte order
}

TEST(TStringListTest, FindReturnsTheFirstOfEqualEntries) {
    TStringList list;
    list.SetSorted(true);
    list.SetDuplicates(dupAccept);
    // In order these are "a", four entries equal to "b", then "c". A search that stops at any
    // match could answer 1 to 4, but the first must be returned.
    SetLines(list, {"c", "b", "B", "a", "b", "B"});
    int index = -1;
    EXPECT_TRUE(list.Find("b", index));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(list.IndexOf("B"), 1);
    EXPECT_EQ(list.Add("b"), 1); // an accepted duplicate goes before its equals
}

TEST(TStringListTest, DuplicatesAreIgnoredOnUnsortedLists) {
    TStringList list;
    list.SetDuplicates(dupError);
    SetLines(list, {"a", "a", "A"});
    // dupError has no effect without sorting, so the repeated lines are kept and nothing is
    // raised.
    EXPECT_EQ(list.Count(), 3);
}

TEST(TStringListTest, SortComparesWithoutCaseUnlessCaseSensitive) {
    TStringList list;
    SetLines(list, {"b", "B", "a", "_"});
    list.Sort();
    ASSERT_EQ(list.Count(), 4);
    // In byte order "_" (95) lies between "B" (66) and "a" (97). Coming before "a" and both
    // spellings of "b" fits a comparison in lower case.
    EXPECT_EQ(list.Strings(0), "_");
    EXPECT_EQ(list.Strings(1), "a");
    EXPECT_TRUE(SameText(list.Strings(2), "b") && SameText(list.Strings(3), "b"));

    list.SetCaseSensitive(true);
    // With case, bytes decide: 66, 95, 97, 98. The list is not marked as sorted, so Sort has to be
    // called again after the rule changes.
    list.Sort();
    EXPECT_EQ(Lines(list), (std::vector<String>{"B", "_", "a", "b"}));

    // Switching the case rule re-sorts a sorted list.
    list.SetCaseSensitive(false);
    list.SetSorted(true);
    list.SetCaseSensitive(true);
    EXPECT_EQ(Lines(list), (std::vector<String>{"B", "_", "a", "b"}));
}

TEST(TStringListTest, CustomSortSeesIndexes) {
    TStringList list;
    SetLines(list, {"ccc", "a", "dddd", "bb", "eeeee", "", "ff"});
    // The callback gets positions and must look the strings up itself. Subtracting i from j sorts
    // by falling length: "a" against "ccc" gives 3 - 1 = 2, so "a" goes later.
    list.CustomSort([](TStringList* l, int i, int j) {
        return static_cast<int>(l->Strings(j).size()) - static_cast<int>(l->Strings(i).size());
    });
    std::vector<std::size_t> lengths;
    for (const String& s : Lines(list))
        lengths.push_back(s.size());
    EXPECT_EQ(lengths, (std::vector<std::size_t>{5, 4, 3, 2, 2, 1, 0}));

    // A comparison that is not an order must not break the list.
    list.CustomSort([](TStringList*, int, int) { return 1; });
    // No order can satisfy this callback, so only the number of entries is checked.
    EXPECT_EQ(list.Count(), 7);
}

// ---- TStringList: name=value -----------------------------------------------------------------

TEST(TStringListTest, NameValueEntries) {
    TStringList list;
    // The entries cover a plain pair, a line without separator, a second separator in the value,
    // an empty name and an empty value.
    SetLines(list, {"Width=10", "plain", "Caption=a=b", "=anon", "Empty="});
    EXPECT_EQ(list.Names(0), "Width");
    EXPECT_EQ(list.Names(1), "");
    EXPECT_EQ(list.ValueFromIndex(1), "");
    EXPECT_EQ(list.Values("width"), "10");
    EXPECT_EQ(list.Values("Caption"), "a=b"); // the first separator splits
    // "=anon" has a separator and so has a name, the empty one. That sets it apart from "plain",
    // which can't be found by name.
    EXPECT_EQ(list.Values(""), "anon");
    EXPECT_EQ(list.Values("plain"), ""); // a line without separator has no name
    EXPECT_EQ(list.IndexOfName("EMPTY"), 4);
    EXPECT_EQ(list.IndexOfName("missing"), -1);

    list.SetValue("WIDTH", "20"); // replaces in place, with the name as given
    EXPECT_EQ(list.Strings(0), "WIDTH=20");
    list.SetValue("Height", "5"); // unknown: appended
    EXPECT_EQ(list.Strings(5), "Height=5");
    list.SetValue("Caption", ""); // empty: deleted
    EXPECT_EQ(list.IndexOfName("Caption"), -1);
    // Five entries, plus "Height", minus "Caption", is five again, so AddPair below returns index
    // 5.
    EXPECT_EQ(list.Count(), 5);
    // Only the part after the separator changes. The name comes from the entry itself.
    list.SetValueFromIndex(0, "30");
    EXPECT_EQ(list.Strings(0), "WIDTH=30");
    EXPECT_EQ(list.AddPair("Top", "1"), 5);

    list.SetNameValueSeparator(':');
    list.Add("Left:7");
    EXPECT_EQ(list.Values("left"), "7");
    // The separator is applied when an entry is read, and stored lines are not rewritten. "Top=1"
    // therefore has no name once ':' is in force.
    EXPECT_EQ(list.Values("Top"), "");
}

// ---- TStringList: text forms -----------------------------------------------------------------

TEST(TStringListTest, TextJoinsWithLineBreakAndSplitsAnyNewline) {
    TStringList list;
    SetLines(list, {"one", "", "three"});
    // A line break follows the last line too, which is why reading "a\n" must give one line and
    // not two.
    EXPECT_EQ(list.Text(), "one\n\nthree\n");

    struct Case {
        const char* text;
        std::vector<String> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\n\nb\n", {"a", "", "b"}},
        {"\n", {""}},
        {"a\n\r\nb", {"a", "", "b"}},
        {"a\r\rb", {"a", "", "b"}},
    };
    // "\r\n" counts as one break but "\r\r" as two, with an empty line between. A break at the
    // very end adds no line, though "\n" alone still gives one empty line.
    for (const Case& c : cases) {
        list.SetText(c.text);
        EXPECT_EQ(Lines(list), c.lines) << testing::PrintToString(String(c.text));
    }

    list.SetLineBreak("\r\n");
    SetLines(list, {"x", "y"});
    EXPECT_EQ(list.Text(), "x\r\ny\r\n");
    list.SetLineBreak("|");
    // With a line break of its own, the list splits at that text only, so "\n" stays inside the
    // second line. The final "|" adds no empty line.
    list.SetText("p|q\nr|");
    EXPECT_EQ(Lines(list), (std::vector<String>{"p", "q\nr"}));
}

TEST(TStringListTest, CommaTextQuotesWhatWouldNotReadBack) {
    struct Case {
        std::vector<String> lines;
        const char* text;
    };
    // Blanks, tabs, commas and quotes force quoting, and inner quotes are doubled. One empty line
    // is written as a pair of quotes, because empty text already stands for an empty list.
    const Case cases[] = {
        {{"a", "b"}, "a,b"},
        {{"a b", "c"}, "\"a b\",c"},
        {{"x,y"}, "\"x,y\""},
        {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
        {{"tab\there"}, "\"tab\there\""},
        {{"a", "", "b"}, "a,,b"},
        {{"a", ""}, "a,"},
        {{""}, "\"\""},
        {{}, ""},
        {{"ünï"}, "ünï"},
    };
    for (const Case& c : cases) {
        TStringList list;
        for (const String& s : c.lines)
            list.Add(s);
        EXPECT_EQ(list.CommaText(), c.text);
        TStringList back;
        // Reading the text back must give the same lines, which is the reason for the quoting
        // rules.
        back.SetCommaText(list.CommaText());
        EXPECT_EQ(Lines(back), c.lines) << c.text;
    }
}

TEST(TStringListTest, CommaTextReading) {
    struct Case {
        const char* text;
        std::vector<String> lines;
    };
    // Blanks around an entry are dropped, but two commas with nothing or only blanks between them
    // still make an empty entry. Text right after a closing quote starts a new entry.
    const Case cases[] = {
        {"a, b", {"a", "b"}},
        {"a b", {"a", "b"}}, // blanks separate too
        {"  a ,b  ", {"a", "b"}},
        {" \"x y\" ,z", {"x y", "z"}},
        {"a,,b", {"a", "", "b"}},
        {"a, ,b", {"a", "", "b"}},
        {",", {"", ""}},
        {"\"un\"\"closed", {"un\"closed"}}, // an open quote runs to the end
        {"\"ab\"cd", {"ab", "cd"}},
    };
    for (const Case& c : cases) {
        TStringList list;
        list.SetCommaText(c.text);
        EXPECT_EQ(Lines(list), c.lines) << c.text;
    }
}

TEST(TStringListTest, DelimitedTextUsesTheProperties) {
    TStringList list;
    list.SetDelimiter(';');
    list.SetQuoteChar('\'');
    // Without the strict setting, blanks separate as well as ';', so "a b" becomes two entries.
    // The quotes keep "c;d" together.
    list.SetDelimitedText("a b;'c;d';e");
    EXPECT_EQ(Lines(list), (std::vector<String>{"a", "b", "c;d", "e"}));
    EXPECT_EQ(list.DelimitedText(), "a;b;'c;d';e");
    // "c;d" holds no comma, blank or double quote, so it needs no quoting in this form.
    EXPECT_EQ(list.CommaText(), "a,b,c;d,e"); // CommaText ignores the properties

    list.SetStrictDelimiter(true);
    list.SetDelimitedText(" a b ; c;");
    // In strict mode only the delimiter splits. Blanks are kept as text, and the final ';' leaves
    // an empty entry behind it.
    EXPECT_EQ(Lines(list), (std::vector<String>{" a b ", " c", ""}));
    EXPECT_EQ(list.DelimitedText(), " a b ; c;");
    list.Add("it's");
    // Blanks need no quotes in strict mode, but the quote character itself does, and it is doubled
    // inside them.
    EXPECT_EQ(list.DelimitedText(), " a b ; c;;'it''s'");
}

// ---- TStringList: notifications --------------------------------------------------------------

class TStringListEvents : public testing::Test {
protected:
    void SetUp() override {
        // The handlers log the count at the moment they run, so "changing" shows the state before
        // the edit and "change" the state after it.
        list.SetOnChanging([this](TObject* sender) {
            EXPECT_EQ(sender, &list);
            log.push_back("changing:" + IntToStr(list.Count()));
        });
        list.SetOnChange([this](TObject* sender) {
            EXPECT_EQ(sender, &list);
            log.push_back("change:" + IntToStr(list.Count()));
        });
    }

    TStringList list;
    std::vector<String> log;
};

TEST_F(TStringListEvents, FireAroundEachChange) {
    list.Add("a");
    list.Insert(0, "b");
    list.Delete(1);
    EXPECT_EQ(log, (std::vector<String>{"changing:0", "change:1", "changing:1", "change:2", "changing:2",
                                        "change:1"}));
}

TEST_F(TStringListEvents, NoChangeNoEvent) {
    list.Add("a");
    list.SetSorted(true);
    list.Add("b");
    log.clear();
    list.Add("A"); // ignored duplicate
    // Sorting must be off before the calls below, as a sorted list would refuse SetStrings,
    // Exchange and Move.
    list.SetSorted(false);
    list.SetStrings(0, "a"); // same text
    list.SetObjects(0, nullptr);
    list.Exchange(1, 1);
    list.Move(0, 0);
    // An update block with no edit inside stays silent, so BeginUpdate alone must not fire the
    // changing event.
    list.BeginUpdate();
    list.EndUpdate();
    EXPECT_EQ(log, std::vector<String>{});
    list.Clear();
    list.Clear(); // already empty
    EXPECT_EQ(log, (std::vector<String>{"changing:2", "change:0"}));
}

TEST_F(TStringListEvents, UpdateBlocksFireOnce) {
    list.BeginUpdate();
    list.BeginUpdate();
    list.Add("a");
    list.Add("b");
    list.EndUpdate();
    list.Add("c");
    // The first edit in the block has announced itself, but the inner EndUpdate fires nothing
    // because the outer block is still open.
    EXPECT_EQ(log, (std::vector<String>{"changing:0"}));
    list.EndUpdate();
    EXPECT_EQ(log, (std::vector<String>{"changing:0", "change:3"}));
    list.EndUpdate(); // unbalanced: ignored
    EXPECT_EQ(list.UpdateCount(), 0);
}

TEST_F(TStringListEvents, BulkSettersFireOnce) {
    list.SetCommaText("a,b,c");
    // Clearing the old lines and adding new ones happens in one block, so the log goes from 3
    // straight to 2 and a count of 0 in between is not seen.
    list.SetText("x\ny");
    TStringList other;
    SetLines(other, {"1", "2", "3", "4"});
    list.Assign(&other);
    list.AddStrings(&other);
    EXPECT_EQ(log, (std::vector<String>{"changing:0", "change:3", "changing:3", "change:2", "changing:2",
                                        "change:4", "changing:4", "change:8"}));
}

TEST_F(TStringListEvents, UpdateEndsWhenAChangeThrows) {
    list.SetSorted(true);
    list.SetDuplicates(dupError);
    TStringList other;
    // The source is unsorted and can hold "a" twice. The sorted target raises at the third line.
    SetLines(other, {"a", "b", "a"});
    EXPECT_THROW(list.AddStrings(&other), EStringListError);
    EXPECT_EQ(list.UpdateCount(), 0);
    // The two lines added before the error remain, and the closing event still fires. Without
    // that, the list would stay in its update block and later changes would go unreported.
    EXPECT_EQ(log, (std::vector<String>{"changing:0", "change:2"}));
}

// ---- TStringList: copying --------------------------------------------------------------------

TEST(TStringListTest, AssignCopiesLinesObjectsAndSeparators) {
    int destroyed = 0;
    TTracked object(destroyed);
    TStringList source;
    source.AddObject("k=v", &object);
    source.Add("two");
    // Set after the lines were added, which leaves the text "k=v" as it was. The point is that
    // Assign carries the setting over.
    source.SetNameValueSeparator(':');
    source.SetDelimiter(';');
    source.SetQuoteChar('\'');
    source.SetLineBreak("\r\n");
    TStringList dest;
    dest.Add("old");
    dest.Assign(&source);
    EXPECT_TRUE(dest.Equals(&source));
    // The pointer is copied, not the object, so both lists refer to the same one and neither owns
    // it.
    EXPECT_EQ(dest.Objects(0), &object);
    EXPECT_EQ(dest.NameValueSeparator(), ':');
    EXPECT_EQ(dest.DelimitedText(), "k=v;two");
    EXPECT_EQ(dest.Text(), "k=v\r\ntwo\r\n");
    // Assigning a list to itself must not clear it first, or its lines would be lost before they
    // are copied.
    dest.Assign(&dest);
    EXPECT_EQ(dest.Count(), 2);

    // A sorted destination stays sorted and applies its own duplicate rule.
    TStringList sorted;
    sorted.SetSorted(true);
    SetLines(source, {"b", "a", "B"});
    // The lines arrive as b, a, B. The last equals "b" without case, so the default dupIgnore
    // drops it and the spelling that came first stays.
    sorted.Assign(&source);
    EXPECT_EQ(Lines(sorted), (std::vector<String>{"a", "b"}));
}

TEST(TStringListTest, AssignFromOtherClassesRaises) {
    TStringList list;
    try {
        list.Assign(nullptr);
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Cannot assign a nil to a TStringList");
    }
    struct TOther : TPersistent {};
    // A persistent class that is not a string list, so there is nothing to copy from it.
    TOther other;
    EXPECT_THROW(list.Assign(&other), EConvertError);
}

TEST(TStringListTest, EqualsComparesLinesExactly) {
    TStringList a, b;
    SetLines(a, {"x", "Y"});
    SetLines(b, {"x", "Y"});
    EXPECT_TRUE(a.Equals(&b));
    b.SetStrings(1, "y");
    // "Y" and "y" differ here, although IndexOf on the same list would treat them as equal.
    EXPECT_FALSE(a.Equals(&b));
    b.Delete(1);
    // The remaining line still matches the other list's first, so the line counts have to be
    // compared as well.
    EXPECT_FALSE(a.Equals(&b));
    EXPECT_FALSE(a.Equals(nullptr));
}

TEST(TStringListTest, ClassInformation) {
    TClass cls = TStringList::StaticClass();
    EXPECT_EQ(cls->Name, "TStringList");
    EXPECT_TRUE(cls->InheritsFrom(TStrings::StaticClass()));
    EXPECT_TRUE(cls->InheritsFrom(TPersistent::StaticClass()));
    ASSERT_TRUE(cls->Factory);
    // The factory returns a new object that the caller must free, hence the unique_ptr.
    std::unique_ptr<TObject> made(cls->Factory(nullptr));
    EXPECT_TRUE(made->Is<TStringList>());
    // An abstract class can't be instantiated, so its class record has an empty factory, which
    // callers have to test for.
    EXPECT_FALSE(TStrings::StaticClass()->Factory); // abstract
}

// ---- TStrings: the base's own algorithms -----------------------------------------------------

namespace {

// Storage without objects, so that the base class's Put, Exchange, Move and AddObject
// run instead of TStringList's.
class TVectorStrings : public TStrings {
public:
    std::vector<String> Data;
    // Positions are used unchecked, so a caller must pass 0 to Count here and 0 to Count - 1 in
    // Delete.
    void Insert(int Index, const String& S) override { Data.insert(Data.begin() + Index, S); }
    void Delete(int Index) override { Data.erase(Data.begin() + Index); }
    void Clear() override { Data.clear(); }

protected:
    // A bad index raises std::out_of_range from at(), not EListError, so this class is no model
    // for the list's error behavior.
    String Get(int Index) const override { return Data.at(static_cast<std::size_t>(Index)); }
    int GetCount() const override { return static_cast<int>(Data.size()); }
};

} // namespace

TEST(TStringsTest, BaseAlgorithmsWorkThroughTheStorageInterface) {
    TVectorStrings s;
    // The base class parses the text and stores the entries through the overrides above, here four
    // of them.
    s.SetCommaText("a,b,\"c d\",Key=1");
    EXPECT_EQ(s.Data, (std::vector<String>{"a", "b", "c d", "Key=1"}));
    s.Exchange(0, 2);
    EXPECT_EQ(s.Data, (std::vector<String>{"c d", "b", "a", "Key=1"}));
    // As in TList, the target counts after removal: b a Key=1 with "c d" put at 3 places it last.
    s.Move(0, 3);
    EXPECT_EQ(s.Data, (std::vector<String>{"b", "a", "Key=1", "c d"}));
    s.SetStrings(0, "B");
    // Finds "Key=1" without regard to case and rewrites the line with the name as given, hence
    // "key=2".
    s.SetValue("key", "2");
    EXPECT_EQ(s.Data, (std::vector<String>{"B", "a", "key=2", "c d"}));
    EXPECT_EQ(s.IndexOf("b"), 0);
    // This storage has no room for objects, so a null object is passed and only the returned index
    // is checked.
    EXPECT_EQ(s.AddObject("o", nullptr), 4);
    TStringList copy;
    // Assign accepts a TStrings of another class, so it can rely only on the common interface of
    // the source.
    copy.Assign(&s);
    EXPECT_TRUE(copy.Equals(&s));
    // Every update block opened by the base class's own methods must have been closed again.
    EXPECT_EQ(s.UpdateCount(), 0);
}
