// SPDX-License-Identifier: MIT
// Private to the HTML engine: one run of the markup parser over a text.
//
// The parser scans the text left to right and applies every tag to the current run (the
// item text is appended to, not yet in the document). Word wrap needs, for every
// appended character, the width of the line so far and of the run being built. The
// algorithm re-adds the line's item widths and re-measures the run each time; here the
// line's sum is kept as items come and go and the run's width grows by one cached
// advance per character, which gives the same numbers in constant time. Text between
// tags goes into the run a stretch at a time, up to the character that would not fit,
// and only that one takes the full wrap check. With the render's reference measurement
// switched on, all of it is computed the long way instead.
#pragma once

#include "html/KivHTMLRender.h"
#include "html/KivHTMLTables.h"
#include "html/KivHTMLValues_p.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace kiv {

class TKivHTMLFontEntry;

// The attributes of one tag, read by name: the entry names trimmed and lower-cased, the
// values trimmed with their quotes. Names and values are views: into the markup where
// it holds them as they are, else into text of their own entry. Entries are reused from
// tag to tag, so that reading attributes costs no allocation once a few tags are read.
class TKivHTMLAttributes {
public:
    // No attribute list (the tag name ended on its '>').
    void Reset() {
        FEntries.clear();
        FTextCount = 0;
        FPositional = 0;
        FPresent = false;
    }
    // An attribute list, empty so far.
    void Open() {
        Reset();
        FPresent = true;
    }
    // The entry a token makes: "name=value", or the next positional entry "pN". The
    // entry keeps views into Token, which must outlive it, unless Copy.
    void AddToken(std::string_view Token, bool Copy);
    // An entry as it stands; both views must outlive it.
    void Add(std::string_view Name, std::string_view Value);
    // The entries of a list handed back by the tag event ("name=value"; others skipped).
    void Load(const vcl::TStringList* List);
    // The entries as "name=value" lines, for the tag event and embedded controls.
    std::unique_ptr<vcl::TStringList> ToList() const;

    bool Present() const { return FPresent; }
    // As written; empty when absent.
    std::string_view Raw(std::string_view Name) const;
    // Without one surrounding pair of quotes.
    std::string_view Value(std::string_view Name) const;

private:
    struct TEntry {
        std::string_view Name;
        std::string_view Value;
    };
    // A copy of Text that lives as long as the entries.
    std::string_view Keep(std::string_view Text);

    std::vector<TEntry> FEntries;
    // The texts entries own: tokens that are not in the markup as they are, lower-cased
    // and numbered names. A deque, so that the views into them stay valid.
    std::deque<String> FTexts;
    std::size_t FTextCount = 0;
    int FPositional = 0;
    bool FPresent = false;
};

class TKivHTMLParser {
public:
    TKivHTMLParser(TKivHTMLRender& Render, TKivHTMLData& Data, std::string_view Text, int MaxWidth,
                   bool AutoWrap);
    ~TKivHTMLParser();
    TKivHTMLParser(const TKivHTMLParser&) = delete;
    TKivHTMLParser& operator=(const TKivHTMLParser&) = delete;

    // Builds the document and measures its lines; platform exceptions propagate.
    void Run();

private:
    // ---- The document ----
    void Append(TKivHTMLItem* Item);
    // Takes an item out of the document and frees it.
    void RemoveItem(TKivHTMLItem* Item);
    // Frees an item that is not in the document.
    void Discard(TKivHTMLItem* Item);
    void AddToControls(TKivHTMLItem* Item);
    TKivHTMLItem* LastItem() const;
    TKivHTMLBreakItem* LastBreak() const;
    TKivHTMLItem* LastNonLink() const;

    // ---- The current run ----
    TKivHTMLItem* NewCopy(const TKivHTMLItem* Source);
    void SetCurrent(TKivHTMLItem* Item);
    // Appends the current run when Keep, else discards it, and continues with a copy.
    void Split(bool Keep);
    void ApplySettings(TKivHTMLItem* Item) const;

    // ---- Text ----
    void ScanEntity();
    void AppendSpace();
    void AppendChar(char32_t Cp);
    // As many characters as fit, at once; false when none could go.
    bool AppendText();
    // Adds to the run's text only (no tab, no wrap).
    void AddToRun(char32_t Cp);
    // The wrap check's test on the tracked widths, without the check; false when the run
    // may not fit or its width is not tracked.
    bool RunFitsTracked();
    // The current run's advance is known: it grows with every character added.
    // A shaped run's width is not the sum of its pieces' widths, so it is never tracked.
    bool RunTracked() const { return FFast && !FRunDirty && FRunItem == FCur && !FRunShaped; }
    // Measures the run and the line once after a tag, so that the characters that follow
    // only add their advances.
    void TrackRun();
    // The indent of the line being filled (the last line start's).
    int LineIndent() const { return FBreaks.empty() ? 0 : FBreaks.back()->FIndent; }
    void WrapCheck();
    int RunWidth();
    std::int64_t LineWidth();
    void MeasureRun();
    // FRunFont is the current run's font.
    bool RunFontFits() const;
    std::size_t FindSemicolon(std::size_t From);

    // ---- Tags ----
    void ScanTag();
    void ReadAttributes(std::size_t& Pos);
    // Whether the tag event has a listener: a handler, or a render class of its own that
    // may override DoTagFound. Only then are the tag's name and list made for it.
    bool TagObserved() const;
    // Fires the tag event; the handler may change the name, the current run and the list.
    void ReportTag(std::string_view& Name, std::optional<TKivHTMLTag>& Tag);
    void ApplyTag(TKivHTMLTag Tag, std::string_view Name, const TKivHTMLAttributes& Params, bool R);
    void TagList(bool Ordered, bool R);
    void TagEndList(bool Ordered, bool R);
    void TagListItem(bool R);
    void TagPara(bool Closing, const TKivHTMLAttributes& Params, bool R);
    void TagIndent(const TKivHTMLAttributes& Params, bool R);
    void TagImage(const TKivHTMLAttributes& Params, bool R);
    void TagAnchor(const TKivHTMLAttributes& Params);
    void TagEndAnchor(bool R);
    void TagRule(const TKivHTMLAttributes& Params, bool R);
    void TagFont(const TKivHTMLAttributes& Params, bool R);
    void TagEndFont(bool R);
    void TagInput(const TKivHTMLAttributes& Params, bool R);
    void TagControl(const TKivHTMLAttributes& Params, bool R);
    void TagVariable(const TKivHTMLAttributes& Params, bool R);
    // Continues with a copy of the current run after an item was placed; the old run
    // is discarded when it was not appended.
    void ContinueAfter(const TKivHTMLItem* CopyFrom, bool Appended);

    TKivHTMLRender& FRender;
    TKivHTMLData& FData;
    std::string_view FText;
    int FMaxWidth;
    bool FAutoWrap;
    bool FFast;
    // A render class of its own, whose DoTagFound may want to see every tag.
    bool FDerivedRender;

    std::size_t FPos = 0;
    std::size_t FCharStart = 0;
    std::size_t FStepBackAt = static_cast<std::size_t>(-1);
    int FStepBacks = 0;

    std::unique_ptr<TKivHTMLItem> FBase;
    TKivHTMLItem* FCur = nullptr;
    bool FCurAppended = false;
    TFontSettings FSettings;
    std::vector<TFontSettings> FFontStack;
    int FListLevel = 0;

    // The tag being read: its attributes, the lower-cased name when the markup was not
    // already lower case, the attribute token being read, and the attribute list given
    // to the tag event.
    TKivHTMLAttributes FAttributes;
    String FTagName;
    String FToken;
    std::unique_ptr<vcl::TStringList> FTagList;

    // Items this parse put into the controls array (links may leave the document again),
    // the set's nodes from a buffer that lives as long as the parse.
    std::pmr::monotonic_buffer_resource FScratch;
    std::pmr::unordered_set<const TKivHTMLItem*> FInControls{&FScratch};
    // Line starts and non-link items of the document in order, for the searches that
    // the algorithm runs backwards from the last item.
    std::vector<TKivHTMLBreakItem*> FBreaks;
    std::vector<TKivHTMLItem*> FNonLinks;
    // Sum of the widths of the items after the last line start.
    std::int64_t FLineSum = 0;
    bool FLineSumValid = true;
    // The current run's measured state: its font, advance sum and the bytes it covers.
    const TKivHTMLItem* FRunItem = nullptr;
    const TKivHTMLFontEntry* FRunFont = nullptr;
    std::int64_t FRunAdvance = 0;
    std::size_t FRunBytes = 0;
    bool FRunDirty = true;
    bool FRunShaped = false; // the run holds text that shapes
    // Where the next ';' is, so that entity scans stay linear.
    std::size_t FSemicolon = static_cast<std::size_t>(-1);
    std::size_t FNoSemicolonFrom = static_cast<std::size_t>(-1);
};

// A text run that is empty after trimming.
inline bool IsBlankRun(const TKivHTMLItem* Item) {
    return Item->FItemType == hitChar && std::all_of(Item->FText.begin(), Item->FText.end(), IsBlank);
}

// Takes Item out of Trail, looking from the end, where it was most likely added.
template <class T> void EraseFromBack(std::vector<T*>& Trail, const void* Item) {
    for (auto it = Trail.rbegin(); it != Trail.rend(); ++it) {
        if (*it == Item) {
            Trail.erase(std::next(it).base());
            return;
        }
    }
}

} // namespace kiv
