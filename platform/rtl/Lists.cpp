// SPDX-License-Identifier: MIT
// Sections: TList, TObjectList, stacks, TStrings, TStringList.
#include "platform/rtl/Lists.h"

#include "platform/rtl/TypInfo.h"

#include <algorithm>
#include <utility>

namespace vcl {

// Implements pointer lists, object lists, stacks and string lists on top of std::vector. The
// pointer list changes its storage first and then calls the virtual Notify; the object list frees
// deleted objects in that hook, and the stacks delegate to a pointer list they hold. The abstract
// string class builds names and values, text and delimited conversion, and default moves from a
// few storage primitives. The concrete string list overrides much of that with direct work on its
// vector and brackets changes with Changing and Changed. The update counter in the base and the
// changed flag in the descendant together fold a batch of edits into one pair of events.
VCL_CLASS_IMPL(TList) {}
VCL_CLASS_IMPL(TObjectList) {}
VCL_CLASS_IMPL(TStack) {}
VCL_CLASS_IMPL(TObjectStack) {}
VCL_CLASS_IMPL(TStrings) {}
VCL_CLASS_IMPL(TStringList) {}

// ---- TList -----------------------------------------------------------------------------------

TList::~TList() {
    Clear();
}

void TList::Error(const char* Message, int Data) {
    throw EListError(Format(Message, {Data}));
}

void TList::SetCount(int Value) {
    if (Value < 0) Error(msg::SListCountError, Value);
    if (Value > Count()) {
        FList.resize(static_cast<std::size_t>(Value), nullptr);
        return;
    }
    // Shrinking goes through Delete so that non-null entries are reported and an owning list frees
    // them. Count is read again on each pass because a notified item may itself remove entries.
    while (Count() > Value)
        Delete(Count() - 1);
}

void TList::SetCapacity(int Value) {
    if (Value < Count()) Error(msg::SListCapacityError, Value);
    auto wanted = static_cast<std::size_t>(Value);
    if (wanted > FList.capacity()) {
        FList.reserve(wanted);
    } else if (wanted < FList.capacity()) {
        // reserve never shrinks a vector, so a smaller capacity needs a new buffer that is filled
        // and swapped in. The entries stay the same, hence no notifications.
        std::vector<void*> copy;
        copy.reserve(wanted);
        copy.assign(FList.begin(), FList.end());
        FList.swap(copy);
    }
}

void* TList::Items(int Index) const {
    if (Index < 0 || Index >= Count()) Error(msg::SListIndexError, Index);
    return FList[static_cast<std::size_t>(Index)];
}

void TList::SetItems(int Index, void* Item) {
    void* old = Items(Index);
    // Storing the same pointer again must not notify: an owning list would free the object it
    // still holds.
    if (old == Item) return;
    // The new pointer is in place before the old one is reported, so a handler for lnDeleted
    // already sees the final contents.
    FList[static_cast<std::size_t>(Index)] = Item;
    if (old) Notify(old, lnDeleted);
    if (Item) Notify(Item, lnAdded);
}

int TList::Add(void* Item) {
    FList.push_back(Item);
    int index = Count() - 1;
    if (Item) Notify(Item, lnAdded);
    return index;
}

void TList::Insert(int Index, void* Item) {
    // Index may equal Count, which appends; Delete and Items accept only existing positions.
    if (Index < 0 || Index > Count()) Error(msg::SListIndexError, Index);
    FList.insert(FList.begin() + Index, Item);
    if (Item) Notify(Item, lnAdded);
}

void TList::Delete(int Index) {
    // Items does the range check, so a bad index raises before anything is erased. Null entries
    // leave without a notification.
    void* item = Items(Index);
    FList.erase(FList.begin() + Index);
    if (item) Notify(item, lnDeleted);
}

int TList::Remove(void* Item) {
    int index = IndexOf(Item);
    if (index >= 0) Delete(index);
    return index;
}

void* TList::Extract(void* Item) {
    int index = IndexOf(Item);
    if (index < 0) return nullptr;
    void* item = FList[static_cast<std::size_t>(index)];
    FList.erase(FList.begin() + index);
    // The removal matches Delete except for the action reported: lnExtracted does not make
    // TObjectList free the object, so the caller receives it alive.
    if (item) Notify(item, lnExtracted);
    return item;
}

int TList::IndexOf(const void* Item) const {
    auto it = std::find(FList.begin(), FList.end(), Item);
    return it == FList.end() ? -1 : static_cast<int>(it - FList.begin());
}

void TList::Exchange(int Index1, int Index2) {
    // These two calls serve only as range checks; both run before the swap, so a bad index leaves
    // the list as it was.
    Items(Index1);
    Items(Index2);
    std::swap(FList[static_cast<std::size_t>(Index1)], FList[static_cast<std::size_t>(Index2)]);
}

void TList::Move(int CurIndex, int NewIndex) {
    Items(CurIndex);
    if (CurIndex == NewIndex) return;
    Items(NewIndex);
    // Rotating only the range between the two positions shifts the entries in between by one. With
    // [a,b,c,d], Move(0,2) gives [b,c,a,d] and Move(3,1) gives [a,d,b,c]. NewIndex is thus the
    // final position of the item.
    auto cur = FList.begin() + CurIndex;
    auto dest = FList.begin() + NewIndex;
    if (CurIndex < NewIndex)
        std::rotate(cur, cur + 1, dest + 1);
    else
        std::rotate(dest, cur, cur + 1);
}

void TList::Clear() {
    // One at a time from the end, so that a notified item that removes others from
    // the list finds it consistent.
    while (!FList.empty()) {
        void* item = FList.back();
        FList.pop_back();
        if (item) Notify(item, lnDeleted);
    }
    // pop_back keeps the buffer, so swapping with an empty vector is what gives the memory back.
    std::vector<void*>().swap(FList);
}

void* TList::First() const {
    return Items(0);
}
void* TList::Last() const {
    // On an empty list this asks for index -1, which raises EListError instead of returning null.
    return Items(Count() - 1);
}

void TList::Pack() {
    // Only nulls go, and nulls are never reported to Notify, so this bypasses Delete. The other
    // entries keep their order.
    FList.erase(std::remove(FList.begin(), FList.end(), nullptr), FList.end());
}

void TList::Sort(const TListSortCompare& Compare) {
    // A merge sort never leaves the range, even for a comparison that is not a strict
    // order, which an unguarded quicksort partition cannot promise.
    std::stable_sort(FList.begin(), FList.end(), [&](void* a, void* b) { return Compare(a, b) < 0; });
}

// ---- TObjectList -----------------------------------------------------------------------------

TObjectList::~TObjectList() {
    // Here rather than in ~TList, where Notify no longer reaches this class.
    Clear();
}

void TObjectList::Notify(void* Ptr, TListNotification Action) {
    // Only lnDeleted frees; lnExtracted and lnAdded pass through. The list has already dropped the
    // pointer here, so code run by the object's destruction does not find it in the list. After
    // this line Ptr may be dangling and is good only as a value to pass on.
    if (FOwnsObjects && Action == lnDeleted) FreeObject(static_cast<TObject*>(Ptr));
    TList::Notify(Ptr, Action);
}

int TObjectList::FindInstanceOf(TClass AClass, bool AExact, int AStartAt) const {
    // A negative start is treated as 0, and a start at or past the end finds nothing. To continue
    // a search, pass the previous result plus one.
    for (int i = std::max(AStartAt, 0); i < Count(); ++i) {
        TObject* item = Items(i);
        if (!item) continue;
        if (AExact ? item->ClassType() == AClass : item->InheritsFrom(AClass)) return i;
    }
    return -1;
}

// ---- Stacks ----------------------------------------------------------------------------------

void* TStack::Push(void* AItem) {
    FList.Add(AItem);
    return AItem;
}

void* TStack::Pop() {
    // Peek comes first because it raises on an empty stack, before SetCount could be asked for -1.
    void* item = Peek();
    FList.SetCount(FList.Count() - 1);
    return item;
}

void* TStack::Peek() const {
    return FList.Items(FList.Count() - 1);
}

// ---- TStrings ----------------------------------------------------------------------------------

void TStrings::Error(const char* Message, int Data) {
    throw EStringListError(Format(Message, {Data}));
}

int TStrings::Add(const String& S) {
    int index = GetCount();
    Insert(index, S);
    return index;
}

int TStrings::AddObject(const String& S, TObject* AObject) {
    int index = Add(S);
    PutObject(index, AObject);
    return index;
}

int TStrings::AddPair(const String& Name, const String& Value) {
    return Add(Name + FNameValueSeparator + Value);
}

void TStrings::AddStrings(TStrings* Strings) {
    if (!Strings) return;
    Updating([&] {
        // The count is taken once before the loop, so appending a list to itself stops after the
        // original lines.
        for (int i = 0, n = Strings->Count(); i < n; ++i)
            AddObject(Strings->Get(i), Strings->GetObject(i));
    });
}

void TStrings::InsertObject(int Index, const String& S, TObject* AObject) {
    Insert(Index, S);
    PutObject(Index, AObject);
}

void TStrings::Put(int Index, const String& S) {
    // The object is read before Delete drops the line with it, and goes back in with the new text.
    // A descendant that refuses positional inserts needs its own Put.
    TObject* object = GetObject(Index);
    Updating([&] {
        Delete(Index);
        InsertObject(Index, S, object);
    });
}

void TStrings::Exchange(int Index1, int Index2) {
    Updating([&] {
        // Text and object of the first line are saved because the next Put overwrites them. Put
        // carries the old object along, which is why each one is followed by PutObject.
        String s1 = Get(Index1);
        TObject* o1 = GetObject(Index1);
        Put(Index1, Get(Index2));
        PutObject(Index1, GetObject(Index2));
        Put(Index2, s1);
        PutObject(Index2, o1);
    });
}

void TStrings::Move(int CurIndex, int NewIndex) {
    if (CurIndex == NewIndex) return;
    // Both reads happen before the update starts, so a bad CurIndex raises with nothing changed.
    // NewIndex counts positions after the removal, which makes it the final position of the line.
    String s = Get(CurIndex);
    TObject* object = GetObject(CurIndex);
    Updating([&] {
        Delete(CurIndex);
        InsertObject(NewIndex, s, object);
    });
}

int TStrings::IndexOf(const String& S) const {
    for (int i = 0, n = GetCount(); i < n; ++i)
        if (CompareStrings(Get(i), S) == 0) return i;
    return -1;
}

int TStrings::IndexOfName(const String& Name) const {
    for (int i = 0, n = GetCount(); i < n; ++i) {
        String s = Get(i);
        std::size_t sep = s.find(FNameValueSeparator);
        // Only the first separator splits an entry, and a line without one never matches, even if
        // the whole line equals Name. The comparison follows CompareStrings, so a descendant
        // decides about case.
        if (sep != String::npos && CompareStrings(s.substr(0, sep), Name) == 0) return i;
    }
    return -1;
}

int TStrings::IndexOfObject(const TObject* AObject) const {
    for (int i = 0, n = GetCount(); i < n; ++i)
        if (GetObject(i) == AObject) return i;
    return -1;
}

String TStrings::Names(int Index) const {
    String s = Get(Index);
    std::size_t sep = s.find(FNameValueSeparator);
    return sep == String::npos ? String() : s.substr(0, sep);
}

String TStrings::ValueFromIndex(int Index) const {
    String s = Get(Index);
    std::size_t sep = s.find(FNameValueSeparator);
    // Everything after the first separator belongs to the value: "a=b=c" yields "b=c". A missing
    // separator and an empty value both give an empty string.
    return sep == String::npos ? String() : s.substr(sep + 1);
}

String TStrings::Values(const String& Name) const {
    int index = IndexOfName(Name);
    return index < 0 ? String() : ValueFromIndex(index);
}

void TStrings::SetValue(const String& Name, const String& Value) {
    int index = IndexOfName(Name);
    if (Value.empty()) {
        if (index >= 0) Delete(index);
        return;
    }
    String entry = Name + FNameValueSeparator + Value;
    if (index < 0)
        Add(entry);
    else
        Put(index, entry);
}

void TStrings::SetValueFromIndex(int Index, const String& Value) {
    if (Value.empty()) {
        if (Index >= 0) Delete(Index);
        return;
    }
    // A negative index adds a new line. It has no name yet, so SetValueFromIndex(-1, "x") on an
    // unsorted list leaves "=x".
    if (Index < 0) Index = Add(String());
    Put(Index, Names(Index) + FNameValueSeparator + Value);
}

String TStrings::Text() const {
    String out;
    for (int i = 0, n = GetCount(); i < n; ++i) {
        out += Get(i);
        out += FLineBreak;
    }
    return out;
}

void TStrings::SetText(std::string_view Value) {
    // An empty LineBreak has to count as "any newline": searching for an empty string matches at
    // pos itself, and the loop below would never advance.
    bool anyNewline = FLineBreak == "\n" || FLineBreak == "\r\n" || FLineBreak == "\r" || FLineBreak.empty();
    Updating([&] {
        Clear();
        std::size_t pos = 0;
        // Ending at Value.size() means a final line break adds no extra empty line. "a\r\n\nb"
        // gives "a", "" and "b", while "a\n" gives just "a", so the output of Text reads back with
        // the same count when no line holds a break.
        while (pos < Value.size()) {
            std::size_t end;
            std::size_t next;
            if (anyNewline) {
                end = Value.find_first_of("\r\n", pos);
                if (end == std::string_view::npos) end = Value.size();
                next = end;
                // "\r\n" is consumed as one break. A lone "\r" at the very end compares unequal
                // because compare clamps the length, so next never passes the end.
                if (next < Value.size()) next += Value.compare(next, 2, "\r\n") == 0 ? 2 : 1;
            } else {
                end = Value.find(FLineBreak, pos);
                if (end == std::string_view::npos) end = Value.size();
                next = end < Value.size() ? end + FLineBreak.size() : end;
            }
            Add(String(Value.substr(pos, end - pos)));
            pos = next;
        }
    });
}

namespace {

bool IsBlank(char c) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would count
    // as blanks, splitting UTF-8 text.
    return static_cast<unsigned char>(c) <= ' ';
}

void AppendQuoted(String& out, std::string_view s, char quote) {
    out.push_back(quote);
    for (char c : s) {
        out.push_back(c);
        if (c == quote) out.push_back(quote);
    }
    out.push_back(quote);
}

// Reads a quoted item at text[pos] (the opening quote); a doubled quote stands for one.
// An unterminated item runs to the end.
String ExtractQuoted(std::string_view text, std::size_t& pos, char quote) {
    String out;
    // Steps over the opening quote; on return pos is just past the closing quote, or at the end of
    // the text when there is none.
    ++pos;
    while (pos < text.size()) {
        char c = text[pos++];
        if (c != quote) {
            out.push_back(c);
        } else if (pos < text.size() && text[pos] == quote) {
            out.push_back(quote);
            ++pos;
        } else {
            break;
        }
    }
    return out;
}

} // namespace

String TStrings::GetDelimited(char Delim, char Quote, bool Strict) const {
    int n = GetCount();
    // A single empty item would otherwise read back as no item at all.
    if (n == 1 && Get(0).empty()) return String(2, Quote);
    String out;
    for (int i = 0; i < n; ++i) {
        if (i > 0) out.push_back(Delim);
        String s = Get(i);
        // The quote character forces quoting even in strict mode, since a leading quote would
        // otherwise start a quoted item on reading. With ',' and '"', the items a b and c"d become
        // "a b","c""d".
        bool quote = std::any_of(s.begin(), s.end(),
                                 [&](char c) { return c == Delim || c == Quote || (!Strict && IsBlank(c)); });
        if (quote)
            AppendQuoted(out, s, Quote);
        else
            out += s;
    }
    return out;
}

void TStrings::SetDelimited(std::string_view Value, char Delim, char Quote, bool Strict) {
    auto skipBlanks = [&](std::size_t& pos) {
        if (!Strict)
            while (pos < Value.size() && IsBlank(Value[pos]))
                ++pos;
    };
    Updating([&] {
        Clear();
        std::size_t pos = 0;
        skipBlanks(pos);
        while (pos < Value.size()) {
            if (Value[pos] == Quote) {
                Add(ExtractQuoted(Value, pos, Quote));
            } else {
                std::size_t start = pos;
                // Blanks end an unquoted item unless Strict is set. "a b,c" therefore reads as
                // three items without Strict and as "a b" and "c" with it. A delimiter right at
                // pos adds an empty item, so ",b" starts with one.
                while (pos < Value.size() && Value[pos] != Delim && (Strict || !IsBlank(Value[pos])))
                    ++pos;
                Add(String(Value.substr(start, pos - start)));
            }
            skipBlanks(pos);
            if (pos < Value.size() && Value[pos] == Delim) {
                ++pos;
                // "a," holds two items, the second empty.
                if (pos == Value.size()) Add(String());
                skipBlanks(pos);
            }
        }
    });
}

String TStrings::DelimitedText() const {
    return GetDelimited(FDelimiter, FQuoteChar, FStrictDelimiter);
}
void TStrings::SetDelimitedText(std::string_view Value) {
    SetDelimited(Value, FDelimiter, FQuoteChar, FStrictDelimiter);
}
String TStrings::CommaText() const {
    return GetDelimited(',', '"', false);
}
void TStrings::SetCommaText(std::string_view Value) {
    SetDelimited(Value, ',', '"', false);
}

void TStrings::BeginUpdate() {
    // Only the outermost call of a nested group reaches SetUpdateState, here and in EndUpdate.
    if (FUpdateCount++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate() {
    // An EndUpdate without a matching BeginUpdate is ignored, which keeps the counter from going
    // negative.
    if (FUpdateCount == 0) return;
    // The counter is already 0 when SetUpdateState(false) runs; TStringList::Changed depends on
    // that to fire OnChange.
    if (--FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::Assign(TPersistent* Source) {
    if (auto* source = TryAs<TStrings>(Source)) {
        // Without this check, Clear would empty the source before it was copied.
        if (source == this) return;
        // One update around the whole copy lets a string list report it as a single change instead
        // of one per line.
        Updating([&] {
            Clear();
            FNameValueSeparator = source->FNameValueSeparator;
            FDelimiter = source->FDelimiter;
            FQuoteChar = source->FQuoteChar;
            FStrictDelimiter = source->FStrictDelimiter;
            FLineBreak = source->FLineBreak;
            AddStrings(source);
        });
        return;
    }
    inherited::Assign(Source);
}

bool TStrings::Equals(const TStrings* Strings) const {
    if (!Strings) return false;
    int n = GetCount();
    if (n != Strings->GetCount()) return false;
    for (int i = 0; i < n; ++i)
        if (Get(i) != Strings->Get(i)) return false;
    return true;
}

// ---- TStringList -------------------------------------------------------------------------------

TStringList::~TStringList() {
    // No notifications from a list being destroyed.
    FOnChange = nullptr;
    FOnChanging = nullptr;
    // Clear is not used here because it would call Changing and Changed. Each pointer is nulled
    // before its object is freed, so the item never holds a freed object.
    if (FOwnsObjects)
        for (TStringItem& item : FList)
            FreeObject(std::exchange(item.FObject, nullptr));
}

void TStringList::CheckIndex(int Index) const {
    if (Index < 0 || Index >= GetCount()) Error(msg::SListIndexError, Index);
}

void TStringList::CheckUnsorted() const {
    if (FSorted) throw EStringListError(msg::SSortedListError);
}

void TStringList::Changing() {
    // Inside an update only the first change gets past this point. The flag also tells
    // SetUpdateState at the end that something changed.
    if (UpdateCount() > 0) {
        if (FChangedInUpdate) return;
        FChangedInUpdate = true;
    }
    if (FOnChanging) FOnChanging(this);
}

void TStringList::Changed() {
    if (UpdateCount() == 0 && FOnChange) FOnChange(this);
}

void TStringList::SetUpdateState(bool Updating) {
    if (Updating || !FChangedInUpdate) return;
    // The flag is reset before OnChange runs, so a handler that opens its own update starts with a
    // fresh one.
    FChangedInUpdate = false;
    Changed();
}

String TStringList::Get(int Index) const {
    CheckIndex(Index);
    return FList[static_cast<std::size_t>(Index)].FString;
}

TObject* TStringList::GetObject(int Index) const {
    CheckIndex(Index);
    return FList[static_cast<std::size_t>(Index)].FObject;
}

void TStringList::Put(int Index, const String& S) {
    CheckUnsorted();
    CheckIndex(Index);
    String& slot = FList[static_cast<std::size_t>(Index)].FString;
    if (slot == S) return;
    Changing();
    slot = S;
    Changed();
}

void TStringList::PutObject(int Index, TObject* AObject) {
    CheckIndex(Index);
    TObject*& slot = FList[static_cast<std::size_t>(Index)].FObject;
    if (slot == AObject) return;
    Changing();
    slot = AObject;
    Changed();
}

int TStringList::CompareStrings(const String& S1, const String& S2) const {
    return FCaseSensitive ? CompareStr(S1, S2) : CompareText(S1, S2);
}

void TStringList::InsertItem(int Index, const String& S, TObject* AObject) {
    Changing();
    FList.insert(FList.begin() + Index, TStringItem{S, AObject});
    Changed();
}

int TStringList::AddObject(const String& S, TObject* AObject) {
    int index = GetCount();
    // Find runs only on a sorted list and replaces the append position with the sorted one. On a
    // match, dupIgnore returns the existing entry's index and inserts nothing, while dupAccept
    // inserts in front of the first equal entry.
    if (FSorted && Find(S, index)) {
        if (FDuplicates == dupIgnore) return index;
        if (FDuplicates == dupError) throw EStringListError(msg::SDuplicateString);
    }
    InsertItem(index, S, AObject);
    return index;
}

void TStringList::InsertObject(int Index, const String& S, TObject* AObject) {
    CheckUnsorted();
    if (Index < 0 || Index > GetCount()) Error(msg::SListIndexError, Index);
    InsertItem(Index, S, AObject);
}

void TStringList::Delete(int Index) {
    CheckIndex(Index);
    Changing();
    // The object is picked up before erase destroys its entry and freed once the list no longer
    // refers to it. OnChange comes last.
    TObject* object = FList[static_cast<std::size_t>(Index)].FObject;
    FList.erase(FList.begin() + Index);
    if (FOwnsObjects) FreeObject(object);
    Changed();
}

void TStringList::Clear() {
    if (FList.empty()) return;
    Changing();
    // The entries move to a local vector first, so the list is already empty while the objects are
    // being freed.
    std::vector<TStringItem> old;
    old.swap(FList);
    if (FOwnsObjects)
        for (TStringItem& item : old)
            FreeObject(item.FObject);
    Changed();
}

void TStringList::Exchange(int Index1, int Index2) {
    CheckUnsorted();
    CheckIndex(Index1);
    CheckIndex(Index2);
    if (Index1 == Index2) return;
    Changing();
    std::swap(FList[static_cast<std::size_t>(Index1)], FList[static_cast<std::size_t>(Index2)]);
    Changed();
}

void TStringList::Move(int CurIndex, int NewIndex) {
    CheckUnsorted();
    CheckIndex(CurIndex);
    CheckIndex(NewIndex);
    if (CurIndex == NewIndex) return;
    Changing();
    auto cur = FList.begin() + CurIndex;
    auto dest = FList.begin() + NewIndex;
    if (CurIndex < NewIndex)
        std::rotate(cur, cur + 1, dest + 1);
    else
        std::rotate(dest, cur, cur + 1);
    Changed();
}

bool TStringList::Find(const String& S, int& Index) const {
    int lo = 0, hi = GetCount();
    bool found = false;
    // The search does not stop at a match but narrows to the left, so it ends on the first of
    // several equal entries. For "b" in [a,b,b,c]: mid 2 matches and hi becomes 2, mid 1 matches
    // and hi becomes 1, mid 0 is smaller and lo becomes 1. The result is index 1. The order of the
    // list must agree with CompareStrings.
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        int c = CompareStrings(FList[static_cast<std::size_t>(mid)].FString, S);
        if (c < 0) {
            lo = mid + 1;
        } else {
            if (c == 0) found = true;
            hi = mid;
        }
    }
    Index = lo;
    return found;
}

int TStringList::IndexOf(const String& S) const {
    if (!FSorted) return TStrings::IndexOf(S);
    int index;
    return Find(S, index) ? index : -1;
}

void TStringList::SortItems() {
    std::stable_sort(FList.begin(), FList.end(), [this](const TStringItem& a, const TStringItem& b) {
        return CompareStrings(a.FString, b.FString) < 0;
    });
}

void TStringList::Sort() {
    if (FSorted || GetCount() < 2) return;
    Changing();
    SortItems();
    Changed();
}

void TStringList::CustomSort(const TStringListSortCompare& Compare) {
    if (FSorted || GetCount() < 2) return;
    Changing();
    // Heap sort: Compare speaks of positions in the list, so the items are exchanged in
    // place, and the indexes stay in range whatever Compare answers.
    auto less = [&](int a, int b) { return Compare(this, a, b) < 0; };
    auto swap = [&](int a, int b) {
        std::swap(FList[static_cast<std::size_t>(a)], FList[static_cast<std::size_t>(b)]);
    };
    // Sinks the item at root until neither child is greater, looking only at positions below end.
    // The children of position i are 2i+1 and 2i+2, so the larger child is chosen first.
    auto siftDown = [&](int root, int end) {
        for (int child; (child = 2 * root + 1) < end; root = child) {
            if (child + 1 < end && less(child, child + 1)) ++child;
            if (!less(root, child)) return;
            swap(root, child);
        }
    };
    int n = GetCount();
    // Builds the heap from the last parent upwards; with 5 items that is position 1, whose
    // children are 3 and 4.
    for (int start = n / 2 - 1; start >= 0; --start)
        siftDown(start, n);
    // The greatest remaining item goes to the end of the shrinking range, which leaves the list
    // ascending. Unlike Sort, this does not keep equal items in their earlier order.
    for (int end = n - 1; end > 0; --end) {
        swap(0, end);
        siftDown(0, end);
    }
    Changed();
}

void TStringList::SetSorted(bool Value) {
    if (FSorted == Value) return;
    // Sort does nothing once FSorted is set, so it has to run before the flag changes. Handlers it
    // fires therefore still see Sorted as false. Clearing the flag keeps the current order.
    if (Value) Sort();
    FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value) {
    if (FCaseSensitive == Value) return;
    FCaseSensitive = Value;
    // The order depends on the comparison just switched, and Find would miss entries if it stayed
    // as it was. SortItems is called directly because Sort returns at once on a sorted list.
    if (FSorted && GetCount() > 1) {
        Changing();
        SortItems();
        Changed();
    }
}

} // namespace vcl
