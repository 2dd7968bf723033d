// SPDX-License-Identifier: MIT
// Containers of the run-time library: TList (untyped pointers), TObjectList, the stacks,
// and TStrings / TStringList.
//
// TList holds pointers as the platform's does; typed code uses TObjectList or the
// ItemAs<T> helpers. Index errors raise EListError with the platform's texts.
#pragma once

#include "platform/rtl/Events.h"
#include "platform/rtl/Persistent.h"

#include <functional>
#include <vector>

namespace vcl {

// ---- TList --------------------------------------------------------------------------------

enum TListNotification { lnAdded, lnExtracted, lnDeleted };

// <0 when Item1 sorts before Item2, 0 when equal, >0 after.
using TListSortCompare = std::function<int(void* Item1, void* Item2)>;

class TList : public TObject {
    VCL_CLASS(TList, TObject)
public:
    TList() = default;
    ~TList() override;

    int Count() const { return static_cast<int>(FList.size()); }
    // Grows with null entries or deletes from the end.
    void SetCount(int Value);
    int Capacity() const { return static_cast<int>(FList.capacity()); }
    void SetCapacity(int Value);

    void* Items(int Index) const;
    void SetItems(int Index, void* Item);
    void* operator[](int Index) const { return Items(Index); }
    template <class T> T* ItemAs(int Index) const { return static_cast<T*>(Items(Index)); }

    int Add(void* Item);
    void Insert(int Index, void* Item);
    void Delete(int Index);
    int Remove(void* Item); // first occurrence; its former index, or -1
    // Removes the first occurrence without deleting it; the item, or null.
    void* Extract(void* Item);
    int IndexOf(const void* Item) const;
    void Exchange(int Index1, int Index2);
    void Move(int CurIndex, int NewIndex);
    void Clear();
    void* First() const;
    void* Last() const;
    void Pack(); // removes null entries
    // Equal items come out in no promised order (the platform's sort is not stable).
    void Sort(const TListSortCompare& Compare);

    const std::vector<void*>& List() const { return FList; }
    auto begin() const { return FList.begin(); }
    auto end() const { return FList.end(); }

protected:
    // Told of every non-null pointer that enters or leaves, after the list changed.
    // ~TList no longer reaches an override: a descendant that needs the final
    // notifications calls Clear in its own destructor.
    virtual void Notify(void*, TListNotification) {}
    [[noreturn]] static void Error(const char* Message, int Data);

private:
    std::vector<void*> FList;
};

// ---- TObjectList -------------------------------------------------------------------------

// A TList of objects that frees the objects it deletes while OwnsObjects is set.
// Extract hands an object back without freeing it.
class TObjectList : public TList {
    VCL_CLASS(TObjectList, TList)
public:
    explicit TObjectList(bool AOwnsObjects = true) : FOwnsObjects(AOwnsObjects) {}
    // A pointer would silently convert to the bool above.
    TObjectList(const void*) = delete;
    ~TObjectList() override;

    bool OwnsObjects() const { return FOwnsObjects; }
    void SetOwnsObjects(bool Value) { FOwnsObjects = Value; }

    TObject* Items(int Index) const { return static_cast<TObject*>(TList::Items(Index)); }
    void SetItems(int Index, TObject* Item) { TList::SetItems(Index, Item); }
    TObject* operator[](int Index) const { return Items(Index); }
    template <class T> T* ItemAs(int Index) const { return static_cast<T*>(Items(Index)); }

    int Add(TObject* Item) { return TList::Add(Item); }
    void Insert(int Index, TObject* Item) { TList::Insert(Index, Item); }
    int Remove(TObject* Item) { return TList::Remove(Item); }
    TObject* Extract(TObject* Item) { return static_cast<TObject*>(TList::Extract(Item)); }
    int IndexOf(const TObject* Item) const { return TList::IndexOf(Item); }
    TObject* First() const { return static_cast<TObject*>(TList::First()); }
    TObject* Last() const { return static_cast<TObject*>(TList::Last()); }
    // Index of the first object of class AClass (or of a descendant unless AExact), or -1.
    int FindInstanceOf(TClass AClass, bool AExact = true, int AStartAt = 0) const;

protected:
    void Notify(void* Ptr, TListNotification Action) override;

private:
    bool FOwnsObjects;
};

// ---- Stacks --------------------------------------------------------------------------------

// Last in, first out. Pop and Peek on an empty stack raise EListError.
class TStack : public TObject {
    VCL_CLASS(TStack, TObject)
public:
    int Count() const { return FList.Count(); }
    bool AtLeast(int ACount) const { return FList.Count() >= ACount; }
    void* Push(void* AItem);
    void* Pop();
    void* Peek() const;

private:
    TList FList;
};

// A stack of objects; it does not own them.
class TObjectStack : public TStack {
    VCL_CLASS(TObjectStack, TStack)
public:
    TObject* Push(TObject* AObject) { return static_cast<TObject*>(TStack::Push(AObject)); }
    TObject* Pop() { return static_cast<TObject*>(TStack::Pop()); }
    TObject* Peek() const { return static_cast<TObject*>(TStack::Peek()); }
};

// ---- TStrings -------------------------------------------------------------------------------

// Lines with an object each. Descendants provide the storage (Get, GetCount, Insert,
// Delete, Clear, and PutObject / GetObject if they keep objects); everything else is
// built on those.
class TStrings : public TPersistent {
    VCL_CLASS(TStrings, TPersistent)
public:
    int Count() const { return GetCount(); }
    String Strings(int Index) const { return Get(Index); }
    void SetStrings(int Index, const String& S) { Put(Index, S); }
    TObject* Objects(int Index) const { return GetObject(Index); }
    void SetObjects(int Index, TObject* AObject) { PutObject(Index, AObject); }

    virtual int Add(const String& S);
    virtual int AddObject(const String& S, TObject* AObject);
    int AddPair(const String& Name, const String& Value);
    virtual void AddStrings(TStrings* Strings);
    virtual void Insert(int Index, const String& S) = 0;
    virtual void InsertObject(int Index, const String& S, TObject* AObject);
    virtual void Delete(int Index) = 0;
    virtual void Clear() = 0;
    virtual void Exchange(int Index1, int Index2);
    virtual void Move(int CurIndex, int NewIndex);

    virtual int IndexOf(const String& S) const;
    int IndexOfName(const String& Name) const;
    int IndexOfObject(const TObject* AObject) const;

    // Entries of the form Name=Value (NameValueSeparator).
    String Names(int Index) const; // "" when the entry has no separator
    String Values(const String& Name) const;
    // An empty value deletes the entry; an unknown name adds one.
    void SetValue(const String& Name, const String& Value);
    String ValueFromIndex(int Index) const;
    void SetValueFromIndex(int Index, const String& Value);
    char NameValueSeparator() const { return FNameValueSeparator; }
    void SetNameValueSeparator(char Value) { FNameValueSeparator = Value; }

    // Every line followed by LineBreak. Setting Text splits at "\r\n", "\n" and "\r"
    // while LineBreak is one of those, else at LineBreak.
    String Text() const;
    void SetText(std::string_view Value);
    const String& LineBreak() const { return FLineBreak; }
    void SetLineBreak(const String& Value) { FLineBreak = Value; }

    // Items separated by Delimiter; items holding the delimiter, the quote character or
    // (unless StrictDelimiter) blanks and control characters are quoted with QuoteChar,
    // a quote inside doubled. Without StrictDelimiter, blanks also separate on reading.
    String DelimitedText() const;
    void SetDelimitedText(std::string_view Value);
    // DelimitedText with ',' and '"', blanks separating, whatever the properties say.
    String CommaText() const;
    void SetCommaText(std::string_view Value);
    char Delimiter() const { return FDelimiter; }
    void SetDelimiter(char Value) { FDelimiter = Value; }
    char QuoteChar() const { return FQuoteChar; }
    void SetQuoteChar(char Value) { FQuoteChar = Value; }
    bool StrictDelimiter() const { return FStrictDelimiter; }
    void SetStrictDelimiter(bool Value) { FStrictDelimiter = Value; }

    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }

    // Copies the lines, objects and the separator settings of another TStrings.
    void Assign(TPersistent* Source) override;
    // Same lines in the same order (ordinal comparison); objects are not compared.
    bool Equals(const TStrings* Strings) const;
    // The lines in stored descriptions: the list property "Strings" (StringsStreaming.cpp).
    void DefineProperties(TFiler* Filer) override;

protected:
    virtual String Get(int Index) const = 0;
    virtual int GetCount() const = 0;
    virtual TObject* GetObject(int) const { return nullptr; }
    virtual void Put(int Index, const String& S);
    virtual void PutObject(int, TObject*) {}
    // Called when the outermost BeginUpdate starts (true) and EndUpdate ends (false).
    virtual void SetUpdateState(bool) {}
    virtual int CompareStrings(const String& S1, const String& S2) const { return CompareText(S1, S2); }
    [[noreturn]] static void Error(const char* Message, int Data);

    // Runs f between BeginUpdate and EndUpdate, also when f throws.
    template <class F> void Updating(F&& f) {
        BeginUpdate();
        try {
            f();
        } catch (...) {
            EndUpdate();
            throw;
        }
        EndUpdate();
    }

private:
    String GetDelimited(char Delim, char Quote, bool Strict) const;
    void SetDelimited(std::string_view Value, char Delim, char Quote, bool Strict);

    int FUpdateCount = 0;
    char FNameValueSeparator = '=';
    char FDelimiter = ',';
    char FQuoteChar = '"';
    bool FStrictDelimiter = false;
    String FLineBreak = "\n";
};

// ---- TStringList -----------------------------------------------------------------------------

enum TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList;
using TStringListSortCompare = std::function<int(TStringList* List, int Index1, int Index2)>;

// TStrings with its own storage. A sorted list keeps its order (CompareText, or
// CompareStr when CaseSensitive) and refuses positional changes; Duplicates applies
// only to sorted lists. OnChanging / OnChange fire around each change; inside
// BeginUpdate / EndUpdate they fire once, before the first change and at the
// outermost EndUpdate, and not at all when nothing changed.
class TStringList : public TStrings {
    VCL_CLASS(TStringList, TStrings)
public:
    TStringList() = default;
    ~TStringList() override;

    int Add(const String& S) override { return AddObject(S, nullptr); }
    int AddObject(const String& S, TObject* AObject) override;
    void Insert(int Index, const String& S) override { InsertObject(Index, S, nullptr); }
    void InsertObject(int Index, const String& S, TObject* AObject) override;
    void Delete(int Index) override;
    void Clear() override;
    void Exchange(int Index1, int Index2) override;
    void Move(int CurIndex, int NewIndex) override;
    int IndexOf(const String& S) const override;

    // Binary search of a sorted list: true and the index of the first match, or false
    // and the index where S would be inserted.
    virtual bool Find(const String& S, int& Index) const;
    virtual void Sort();
    // Compare sees indexes into this list; does nothing on a sorted list.
    virtual void CustomSort(const TStringListSortCompare& Compare);

    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);
    TDuplicates Duplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool Value);
    // Frees the objects of deleted entries and of the list itself.
    bool OwnsObjects() const { return FOwnsObjects; }
    void SetOwnsObjects(bool Value) { FOwnsObjects = Value; }

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }
    const TNotifyEvent& OnChanging() const { return FOnChanging; }
    void SetOnChanging(const TNotifyEvent& Value) { FOnChanging = Value; }

protected:
    String Get(int Index) const override;
    int GetCount() const override { return static_cast<int>(FList.size()); }
    TObject* GetObject(int Index) const override;
    void Put(int Index, const String& S) override;
    void PutObject(int Index, TObject* AObject) override;
    void SetUpdateState(bool Updating) override;
    int CompareStrings(const String& S1, const String& S2) const override;

    virtual void Changing();
    virtual void Changed();

private:
    struct TStringItem {
        String FString;
        TObject* FObject = nullptr;
    };

    void CheckIndex(int Index) const;
    void CheckUnsorted() const;
    void InsertItem(int Index, const String& S, TObject* AObject);
    void SortItems();

    std::vector<TStringItem> FList;
    bool FSorted = false;
    bool FCaseSensitive = false;
    bool FOwnsObjects = false;
    bool FChangedInUpdate = false;
    TDuplicates FDuplicates = dupIgnore;
    TNotifyEvent FOnChange;
    TNotifyEvent FOnChanging;
};

} // namespace vcl
