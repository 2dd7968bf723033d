// Private to the HTML engine: one run of the markup parser over a text.
//
// The parser scans the text left to right and applies every tag to the current run (the
// item text is appended to, not yet in the document). Word wrap needs, for every
// appended character, the width of the line so far and of the run being built. The
// algorithm re-adds the line's item widths and re-measures the run each time; here the
// line's sum is kept as items come and go and the run's width grows by one cached
// advance per character, which gives the same numbers in constant time. With the
// render's reference measurement switched on, both are computed the long way instead.
#pragma once

#include "html/KivHTMLRender.h"
#include "html/KivHTMLTables.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace kiv {

class TKivHTMLFontEntry;
class TKivHTMLAttributes;

class TKivHTMLParser {
public:
    TKivHTMLParser(TKivHTMLRender& Render, TKivHTMLData& Data, std::string_view Text, int MaxWidth, bool AutoWrap);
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
    // A printable ASCII character: the common case, measured and checked inline.
    void AppendPrintable(char C);
    // As many printable ASCII characters as fit, at once; false when none could go.
    bool AppendPrintables();
    // Adds to the run's text only (no tab, no wrap).
    void AddToRun(char32_t Cp);
    void WrapCheck();
    int RunWidth();
    std::int64_t LineWidth();
    void MeasureRun();
    std::size_t FindSemicolon(std::size_t From);

    // ---- Tags ----
    void ScanTag();
    std::unique_ptr<vcl::TStringList> ReadAttributes(std::size_t& Pos);
    void ApplyTag(TKivHTMLTag Tag, const String& Name, const TKivHTMLAttributes& Params, bool R);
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

    std::size_t FPos = 0;
    std::size_t FCharStart = 0;
    std::size_t FStepBackAt = static_cast<std::size_t>(-1);
    int FStepBacks = 0;

    std::unique_ptr<TKivHTMLItem> FBase;
    TKivHTMLItem* FCur = nullptr;
    bool FCurAppended = false;
    TFontSettings FSettings;
    TKivStack FFontStack;
    int FListLevel = 0;

    // Items this parse put into the controls array (links may leave the document again).
    std::unordered_set<const TKivHTMLItem*> FInControls;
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
    String FRunFace;
    int FRunHeight = 0;
    std::uint64_t FRunStyle = 0;
    std::int64_t FRunAdvance = 0;
    std::size_t FRunBytes = 0;
    bool FRunDirty = true;
    // Where the next ';' is, so that entity scans stay linear.
    std::size_t FSemicolon = static_cast<std::size_t>(-1);
    std::size_t FNoSemicolonFrom = static_cast<std::size_t>(-1);
};

} // namespace kiv
