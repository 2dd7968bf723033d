// SPDX-License-Identifier: MIT
// The markup parser: it scans text and tags into the document's items and wraps lines as
// it goes. What each tag does is in KivHTMLTagEffects.cpp, the values of attributes in
// KivHTMLValues.cpp.
//
// Map: PrepareText / PrepareToData; the document and its trails; the current run; scanning
// text and entities; word wrap; tags and their attributes.
#include "html/KivHTMLParser_p.h"

#include "html/KivHTMLMeasure_p.h"

#include "platform/graphics/FontEngine.h"

#include <algorithm>
#include <array>
#include <limits>
#include <typeinfo>

namespace kiv {

using namespace vcl;

// ---- PrepareText / PrepareToData -------------------------------------------------------------

void TKivHTMLRender::PrepareText(const String& Text, int MaxWidth, bool AutoWrap) {
    // PrepareToData takes the pointer by reference and reassigns FData while it works; passing a
    // local copy keeps its parameter from being an alias of the member.
    TKivHTMLData* data = FData;
    PrepareToData(Text, MaxWidth, AutoWrap, data);
}

void TKivHTMLRender::PrepareToData(const String& Text, int MaxWidth, bool AutoWrap, TKivHTMLData*& CurData) {
    if (!CurData) return;
    // A "control" tag finds its class registered however the program started.
    KivHTMLRegisterControlClasses();
    // FData points at the document being parsed for as long as the parse runs and is put back on
    // each way out: after success, after a swallowed Exception, and before anything else is
    // rethrown.
    TKivHTMLData* previous = FData;
    FData = CurData;
    CurData->FRender = this;
    CurData->FMaxWidth = MaxWidth;
    CurData->ClearArray();
    // The selection could still point at an item of the old content.
    CurData->FSelectedItem = nullptr;
    // Must come before the parser exists: the parser keeps a pointer to a cache entry for its
    // whole run, and Trim may drop entries.
    FFonts->Trim();
    try {
        // The parser is a temporary, so when Run throws, its destructor has already released the
        // unfinished run before a handler below clears the document.
        TKivHTMLParser(*this, *CurData, Text, MaxWidth, AutoWrap).Run();
    } catch (const Exception&) {
        // An Exception, such as the one raised for a tab width of 0, ends here: the caller gets an
        // empty document rather than a half-built one.
        CurData->ClearArray();
    } catch (...) {
        FData = previous;
        throw;
    }
    FData = previous;
}

// ---- Setup -----------------------------------------------------------------------------------

TKivHTMLParser::TKivHTMLParser(TKivHTMLRender& Render, TKivHTMLData& Data, std::string_view Text,
                               int MaxWidth, bool AutoWrap)
    : FRender(Render), FData(Data), FText(Text), FMaxWidth(MaxWidth), FAutoWrap(AutoWrap),
      FFast(!Render.FReferenceMeasure), FDerivedRender(typeid(Render) != typeid(TKivHTMLRender)) {}

// Frees the run still in hand, which nothing else owns until it is appended. After a normal Run
// this concerns a last run that stayed empty; a last run with content was appended and FCur set to
// null.
TKivHTMLParser::~TKivHTMLParser() {
    // A run appended just before an exception belongs to the document already.
    if (!FCurAppended) Discard(FCur);
}

void TKivHTMLParser::Run() {
    FBase = std::make_unique<TKivHTMLItem>(&FData);
    FBase->FontStyle = FData.FDefaultStyle;
    FSettings =
        TFontSettings{FData.FDefaultFont, FData.FDefaultHeight, FData.FDefaultColor, FData.FDefaultBgColor};
    ApplySettings(FBase.get());
    SetCurrent(NewCopy(FBase.get()));

    while (FPos < FText.size()) {
        FCharStart = FPos;
        char c = FText[FPos];
        if (c == '<') {
            ScanTag();
        } else if (c == '\r') {
            // Line breaks in the source never break lines.
            ++FPos;
            if (FPos < FText.size() && FText[FPos] == '\n') ++FPos;
        } else if (c == '&') {
            ScanEntity();
        } else if (!AppendText()) {
            // What the bulk scan leaves: a space that collapses, a control character,
            // malformed UTF-8, or a character that does not fit on the line.
            if (c == ' ') {
                ++FPos;
                AppendSpace();
            } else {
                AppendChar(NextCodePoint(FText, FPos));
            }
        }
    }

    if (FCur->FItemType != hitChar || !FCur->FText.empty()) {
        Append(FCur);
        FCur = nullptr;
    }
    auto* first = static_cast<TKivHTMLItem*>(FData.FArray.First());
    if (first && !(IsBreakItem(first) && first->FItemType == hitPara)) {
        auto* para = new TKivHTMLBreakItem(&FData);
        para->FItemType = hitPara;
        FData.FArray.InsertFirst(para);
    }
    FRender.MeasureLines(FData);
}

// ---- The document --------------------------------------------------------------------------

void TKivHTMLParser::Append(TKivHTMLItem* Item) {
    // Adds an item to the document and keeps the parser's bookkeeping in step: the trail of
    // breaks, the trail of non-links, and FLineSum, the width of the items after the last break.
    // Items added during the scan must come through here, or LastBreak, LastNonLink and the wrap
    // checks would work from stale data.
    FData.FArray.Add(Item);
    if (Item == FCur) FCurAppended = true;
    if (auto* brk = AsBreakItem(Item)) {
        FBreaks.push_back(brk);
        FLineSum = 0;
        FLineSumValid = true;
    } else if (FFast && FAutoWrap && FLineSumValid) {
        // The current run's width is tracked (RunWidth also stores it in the run).
        FLineSum += Item == FCur && RunTracked() ? RunWidth() : Item->GetWidth();
    }
    if (!Item->IsLink()) FNonLinks.push_back(Item);
}

void TKivHTMLParser::RemoveItem(TKivHTMLItem* Item) {
    // Takes an item out of the list and the trails, then deletes it. The trails come before
    // Discard because the item's kind is read from the item itself. The caller's pointer is dead
    // afterwards.
    FData.FArray.Remove(Item);
    if (IsBreakItem(Item)) EraseFromBack(FBreaks, Item);
    if (!Item->IsLink()) EraseFromBack(FNonLinks, Item);
    // Removals happen just before a new line start, where the sum starts again.
    FLineSumValid = false;
    Discard(Item);
}

void TKivHTMLParser::Discard(TKivHTMLItem* Item) {
    // Deletes an item that is not, or no longer, in the document's list.
    if (!Item) return;
    // FInControls mirrors FControlsArray, so the array is touched only for items that were
    // registered there.
    if (FInControls.erase(Item)) FData.FControlsArray.Remove(Item);
    // A new item could be allocated at the same address and would then pass for the run whose
    // advance is known.
    if (FRunItem == Item) FRunItem = nullptr;
    delete Item;
}

void TKivHTMLParser::AddToControls(TKivHTMLItem* Item) {
    // Both containers must change together, since Discard relies on the set to know whether the
    // array holds the item.
    FData.FControlsArray.Add(Item);
    FInControls.insert(Item);
}

TKivHTMLItem* TKivHTMLParser::LastItem() const {
    return static_cast<TKivHTMLItem*>(FData.FArray.Last());
}

TKivHTMLBreakItem* TKivHTMLParser::LastBreak() const {
    // The fast mode reads the end of the trail, the reference mode walks the list backwards; both
    // must find the same item. The result is null until the first break has been appended, so
    // callers check it.
    if (FFast) return FBreaks.empty() ? nullptr : FBreaks.back();
    for (const TKivList::TNode* node = FData.FArray.LastNode(); node; node = node->Prev)
        if (auto* brk = AsBreakItem(static_cast<TKivHTMLItem*>(node->Data))) return brk;
    return nullptr;
}

TKivHTMLItem* TKivHTMLParser::LastNonLink() const {
    // Found in the same two ways as the last break. TagEndAnchor uses it to get back the
    // formatting from before a link.
    if (FFast) return FNonLinks.empty() ? nullptr : FNonLinks.back();
    for (const TKivList::TNode* node = FData.FArray.LastNode(); node; node = node->Prev) {
        auto* item = static_cast<TKivHTMLItem*>(node->Data);
        if (!item->IsLink()) return item;
    }
    return nullptr;
}

// ---- The current run -----------------------------------------------------------------------

TKivHTMLItem* TKivHTMLParser::NewCopy(const TKivHTMLItem* Source) {
    return new TKivHTMLItem(&FData, *Source);
}

// Does not free the previous run: the caller must have appended or discarded it. The dirty mark
// makes the next RunWidth check font and text before it trusts the tracked advance.
void TKivHTMLParser::SetCurrent(TKivHTMLItem* Item) {
    FCur = Item;
    FCurAppended = false;
    FRunDirty = true;
}

// Ends the current run and starts another with its formatting. Keep says whether the old run goes
// into the document or is deleted; the copy is made first because the old run may be gone
// afterwards.
void TKivHTMLParser::Split(bool Keep) {
    TKivHTMLItem* old = FCur;
    TKivHTMLItem* next = NewCopy(old);
    if (Keep) {
        Append(old);
    } else {
        Discard(old);
    }
    SetCurrent(next);
}

// Starts the next run after a tag that put an item of its own into the document. Appended tells
// whether the tag had already appended the current run; if not, it is freed here. CopyFrom may be
// that very run, hence the copy before the Discard.
void TKivHTMLParser::ContinueAfter(const TKivHTMLItem* CopyFrom, bool Appended) {
    TKivHTMLItem* next = NewCopy(CopyFrom);
    if (!Appended) Discard(FCur);
    SetCurrent(next);
}

// The font style is left alone, so bold or italic goes on across the start and end of a font tag.
void TKivHTMLParser::ApplySettings(TKivHTMLItem* Item) const {
    Item->FFontRef = FSettings.FontName;
    Item->FontHeight = FSettings.Height;
    Item->FontColor = FSettings.Color;
    Item->FontBgColor = FSettings.BgColor;
}

// ---- Text ----------------------------------------------------------------------------------

std::size_t TKivHTMLParser::FindSemicolon(std::size_t From) {
    // Remembers the last semicolon found, and the position from which there is none, so that a
    // text full of '&' is not searched to its end each time. This relies on requests not going
    // back before an earlier one; after a step back, WrapCheck returns to the same '&', which asks
    // for the same position again.
    constexpr auto npos = std::string_view::npos;
    if (FSemicolon != npos && FSemicolon >= From) return FSemicolon;
    if (FNoSemicolonFrom != npos && From >= FNoSemicolonFrom) return npos;
    std::size_t found = FText.find(';', From);
    if (found == npos) {
        FNoSemicolonFrom = From;
    } else {
        FSemicolon = found;
    }
    return found;
}

namespace {

// The number of a numeric entity: decimal (an optional sign, then digits), or, as in
// HTML, "x" and hexadecimal digits. The platform's own hexadecimal forms ("$41",
// "0x41") are not read, so they count as invalid.
bool ReadEntityNumber(std::string_view Text, int& Number) {
    if (!Text.empty() && (Text.front() == 'x' || Text.front() == 'X')) {
        Text.remove_prefix(1);
        if (Text.empty() || Text.size() > 8) return false;
        std::uint32_t value = 0;
        for (char c : Text) {
            int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
            if (digit < 0) return false;
            value = value << 4 | static_cast<std::uint32_t>(digit);
        }
        Number = static_cast<int>(value);
        return true;
    }
    if (Text.find_first_of("$xX") != std::string_view::npos) return false;
    return TryStrToInt(Text, Number);
}

} // namespace

void TKivHTMLParser::ScanEntity() {
    const std::size_t amp = FPos;
    const std::size_t next = amp + 1;
    if (next < FText.size() && FText[next] == ' ') {
        FPos = next;
        AppendChar(U'&');
        return;
    }
    if (next < FText.size() && FText[next] == '#') {
        std::size_t semicolon = FindSemicolon(next + 1);
        std::size_t end = semicolon == std::string_view::npos ? FText.size() : semicolon;
        int number = 0;
        if (!ReadEntityNumber(FText.substr(next + 1, end - next - 1), number)) number = 32;
        FPos = semicolon == std::string_view::npos ? FText.size() : semicolon + 1;
        char32_t code = static_cast<std::uint32_t>(number) & 0xFFFFu;
        if (code == 32) {
            AppendSpace();
        } else {
            AppendChar(code);
        }
        return;
    }
    std::size_t semicolon = FindSemicolon(next);
    if (semicolon == std::string_view::npos) {
        AddToRun(U'&');
        FPos = next;
        return;
    }
    FPos = semicolon + 1;
    char32_t code = 0;
    if (KivHTMLFindEntity(FText.substr(next, semicolon - next), code)) AppendChar(code);
}

void TKivHTMLParser::AppendSpace() {
    // Looks at the current run only, so an empty run takes its space even when the run before it
    // ended with one.
    if (FCur->FText.empty() || FCur->FText.back() != ' ') AppendChar(U' ');
}

namespace {

// How the bulk scan of text treats a byte: printable ASCII and well-formed UTF-8 go
// into the run, a space too unless it collapses; anything else (tags, entities, control
// characters, malformed UTF-8) is left to the scan character by character.
enum class TTextByte : unsigned char { Other, Printable, Space, Lead };

constexpr std::array<TTextByte, 256> kTextBytes = [] {
    std::array<TTextByte, 256> kinds{};
    for (int c = '!'; c < 0x80; ++c)
        kinds[c] = TTextByte::Printable;
    for (int c = 0xC2; c <= 0xF4; ++c)
        kinds[c] = TTextByte::Lead;
    kinds[' '] = TTextByte::Space;
    kinds['<'] = kinds['&'] = TTextByte::Other;
    return kinds;
}();

} // namespace

bool TKivHTMLParser::AppendText() {
    TrackRun();
    if (!RunTracked()) return false;
    // The characters that fit on the line, as the per-character wrap checks would find.
    // A run fits while its width (advance + 1, saturated at 0xFFFE) stays within the
    // room; below the saturation that is advance < room.
    std::int64_t limit = std::numeric_limits<std::int64_t>::max();
    if (FAutoWrap) {
        const std::int64_t room = static_cast<std::int64_t>(FMaxWidth) - LineIndent() - FLineSum;
        if (room < 0) return false; // not even an empty run fits
        if (room < KivHTMLUnmeasured - 1) limit = room - 1;
    }
    const std::string_view text = FText;
    const TKivHTMLFontEntry& font = *FRunFont;
    String& run = FCur->FText;
    std::int64_t advance = FRunAdvance;
    bool afterSpace = !run.empty() && run.back() == ' ';
    std::size_t pos = FPos;
    for (;;) {
        // A stretch that goes into the run as written.
        const std::size_t from = pos;
        while (pos < text.size()) {
            const auto c = static_cast<unsigned char>(text[pos]);
            const TTextByte kind = kTextBytes[c];
            std::size_t next = pos + 1;
            int a = 0;
            if (kind == TTextByte::Printable || (kind == TTextByte::Space && !afterSpace)) {
                a = font.Latin1Advance(c);
            } else if (kind == TTextByte::Lead) {
                std::size_t end = pos;
                const char32_t cp = NextCodePoint(text, end);
                if (end == next) break;               // malformed: the character path writes U+FFFD
                if (CodePointNeedsShaping(cp)) break; // the character path measures the shaped run
                next = end;
                a = font.Advance(cp);
            } else {
                break;
            }
            if (advance + a > limit) break;
            advance += a;
            afterSpace = kind == TTextByte::Space;
            pos = next;
        }
        run.append(text.data() + from, pos - from);
        if (pos == text.size() || !afterSpace || text[pos] != ' ') break;
        // Spaces after a space collapse.
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
    }
    if (pos == FPos) return false;
    FRunAdvance = advance;
    FRunBytes = run.size();
    FCur->FTWidth = FAutoWrap ? KivHTMLClampTextWidth(advance + 1) : KivHTMLUnmeasured;
    FPos = pos;
    return true;
}

void TKivHTMLParser::AddToRun(char32_t Cp) {
    if (Cp < 0x80) {
        FCur->FText.push_back(static_cast<char>(Cp));
    } else {
        AppendCodePoint(FCur->FText, Cp);
    }
    FCur->FTWidth = KivHTMLUnmeasured;
    if (FRunShaped || (Cp >= 0x0300 && CodePointNeedsShaping(Cp))) {
        FRunDirty = true; // a shaped run is measured whole
    } else if (RunTracked()) {
        FRunAdvance += FRunFont->Advance(Cp);
        FRunBytes = FCur->FText.size();
    }
}

bool TKivHTMLParser::RunFitsTracked() {
    // False means only that the run is not known to fit; the caller then has to make the full
    // WrapCheck.
    if (!RunTracked() || !FLineSumValid) return false;
    FCur->FTWidth = KivHTMLClampTextWidth(FRunAdvance + 1);
    return LineIndent() + FLineSum + FCur->FTWidth <= FMaxWidth;
}

void TKivHTMLParser::AppendChar(char32_t Cp) {
    if (Cp == U'\t') {
        const int tabWidth = FData.FHTMLTabWidth;
        const int w = RunWidth();
        if (tabWidth == 0) throw Exception("Division by zero");
        Append(FCur);
        auto* tab = NewCopy(FCur);
        tab->FTWidth = KivHTMLClampTextWidth(static_cast<std::int64_t>(tabWidth) - w % tabWidth);
        Append(tab);
        SetCurrent(NewCopy(tab));
        return;
    }
    // A run reads in one direction, so that a line is put in visual order run by run.
    if (const TTextDirection d = StrongDirectionOf(Cp); d != TTextDirection::Auto && !FCur->FText.empty()) {
        const TTextDirection run = StrongDirectionOf(FCur->FText);
        if (run != TTextDirection::Auto && run != d) Split(true);
    }
    TrackRun();
    AddToRun(Cp);
    // Most characters fit: the full check only when they may not.
    if (FAutoWrap && !RunFitsTracked()) WrapCheck();
}

void TKivHTMLParser::TrackRun() {
    // RunWidth clears the dirty mark, and LineWidth makes the line's sum valid again after a
    // removal. The sum matters only when lines wrap.
    if (!FFast) return;
    if (FRunDirty) RunWidth();
    if (FAutoWrap && !FLineSumValid) LineWidth();
}

bool TKivHTMLParser::RunFontFits() const {
    return FRunFont && FRunFont->Key().Is(KivHTMLFaceOf(*FCur), KivHTMLFontHeightOf(*FCur),
                                          FCur->FontStyle.Bits(), FData.FCharset);
}

void TKivHTMLParser::MeasureRun() {
    // Most tags start a new run with the same font as the last.
    if (!RunFontFits())
        FRunFont = &FRender.FFonts->Get(KivHTMLFaceOf(*FCur), KivHTMLFontHeightOf(*FCur), FCur->FontStyle,
                                        FData.FCharset);
    FRunAdvance = FRunFont->TextWidth(FCur->FText);
    FRunBytes = FCur->FText.size();
    FRunItem = FCur;
    FRunShaped = TextNeedsShaping(FCur->FText);
}

int TKivHTMLParser::RunWidth() {
    if (!FFast) {
        FCur->FTWidth = KivHTMLUnmeasured;
        return FCur->GetWidth();
    }
    if (FRunDirty) {
        // After a tag: the run may be another one, or carry other formatting.
        const std::string_view added = FRunBytes <= FCur->FText.size()
                                           ? std::string_view(FCur->FText).substr(FRunBytes)
                                           : std::string_view();
        if (FRunItem == FCur && FRunBytes <= FCur->FText.size() && RunFontFits() && !FRunShaped &&
            !TextNeedsShaping(added)) {
            FRunAdvance += FRunFont->TextWidth(added);
            FRunBytes = FCur->FText.size();
        } else {
            MeasureRun();
        }
        FRunDirty = false;
    }
    // DT_CALCRECT width plus one, in the run's 16-bit cache.
    FCur->FTWidth = KivHTMLClampTextWidth(FRunAdvance + 1);
    return FCur->FTWidth;
}

std::int64_t TKivHTMLParser::LineWidth() {
    // The width taken up before the current run: the items after the last break plus that break's
    // indent. The run itself is not included until it has been appended.
    TKivHTMLBreakItem* lastBreak = LastBreak();
    // Adds the line up from its end when no valid sum is kept. The reference mode does this each
    // time and leaves the kept sum alone.
    if (!FFast || !FLineSumValid) {
        std::int64_t sum = 0;
        for (const TKivList::TNode* node = FData.FArray.LastNode(); node; node = node->Prev) {
            auto* item = static_cast<TKivHTMLItem*>(node->Data);
            if (item == lastBreak) break;
            sum += item->GetWidth();
        }
        if (!FFast) return sum + (lastBreak ? lastBreak->FIndent : 0);
        FLineSum = sum;
        FLineSumValid = true;
    }
    return FLineSum + (lastBreak ? lastBreak->FIndent : 0);
}

void TKivHTMLParser::WrapCheck() {
    if (LineWidth() + RunWidth() <= FMaxWidth) return;

    // The run's advance stays known through the cuts below, so that neither the line
    // it ends nor the carry has to be measured again.
    const bool tracked = RunTracked();
    String& text = FCur->FText;
    std::size_t space = text.rfind(' ');
    std::size_t addedStart = PrevCodePointStart(text, text.size());
    String carry;
    // An empty document is at the start of its first line: the paragraph that opens it
    // is only inserted at the end. Without that, a first word wider than the line would
    // leave an empty first line.
    const bool lineStart = FData.FArray.Empty() || IsBreakItem(LastItem());
    if (space == String::npos && lineStart) {
        // The word alone is wider than the line: it breaks at the character just added.
        carry = text.substr(addedStart);
        text.erase(addedStart);
    } else {
        bool longer = addedStart > 0; // more than one character
        if (longer && !(FStepBackAt == FCharStart && FStepBacks >= 3)) {
            if (tracked) FRunAdvance -= FRunFont->TextWidth(std::string_view(text).substr(addedStart));
            text.erase(addedStart);
            // Read the character again after the break.
            FStepBacks = FStepBackAt == FCharStart ? FStepBacks + 1 : 1;
            FStepBackAt = FCharStart;
            FPos = FCharStart;
        }
        std::size_t from = space == String::npos ? 0 : space + 1;
        if (from < text.size()) {
            carry = text.substr(from);
            text.erase(from);
        }
    }
    std::int64_t carryAdvance = 0;
    if (tracked) {
        carryAdvance = FRunFont->TextWidth(carry);
        FRunAdvance -= carryAdvance;
        FRunBytes = text.size();
        FCur->FTWidth = KivHTMLClampTextWidth(FRunAdvance + 1);
    } else {
        FCur->FTWidth = KivHTMLUnmeasured;
        FRunDirty = true;
    }

    TKivHTMLItem* run = FCur;
    TKivHTMLBreakItem* lastBreak = LastBreak();
    Append(run);
    auto* soft = new TKivHTMLBreakItem(&FData);
    soft->FItemType = hitSoftBreak;
    soft->Assign(run);
    // Wrapped lines keep the alignment and list of their paragraph.
    soft->AssignBreakProps(lastBreak);
    Append(soft);
    TKivHTMLItem* next = NewCopy(soft);
    next->FText = std::move(carry);
    SetCurrent(next);
    if (tracked) {
        // Same formatting as the run it came from: same font.
        FRunItem = next;
        FRunAdvance = carryAdvance;
        FRunBytes = next->FText.size();
        FRunDirty = false;
    }
    if (run->FText.empty()) RemoveItem(run);
}

// ---- Tags ----------------------------------------------------------------------------------

void TKivHTMLParser::ScanTag() {
    const std::size_t lt = FPos;
    if (lt + 1 < FText.size() && FText[lt + 1] == '!' && FText.substr(lt + 1, 3) == "!--") {
        // A comment. The closing may share the second dash of the opening.
        std::size_t close = FText.find("-->", lt + 3);
        FPos = close == std::string_view::npos ? FText.size() : close + 3;
        return;
    }
    std::size_t p = lt + 1;
    while (p < FText.size() && FText[p] != ' ' && FText[p] != '>')
        ++p;
    if (p >= FText.size()) {
        FPos = FText.size(); // a tag cut off by the end is dropped
        return;
    }
    std::string_view name = FText.substr(lt + 1, p - lt - 1);
    FAttributes.Reset();
    if (FText[p] == ' ') {
        ReadAttributes(p);
        if (p >= FText.size()) {
            FPos = FText.size();
            return;
        }
    } else if (name.compare(0, 2, "~~") == 0) {
        FAttributes.Open();
        FAttributes.Add("p1", name.substr(2));
        name = "~~";
    }
    FPos = p + 1;

    name = Lowered(name, FTagName);
    const bool r = FCur->FItemType != hitChar || !FCur->FText.empty();
    std::optional<TKivHTMLTag> tag = KivHTMLFindTag(name);
    if (TagObserved()) ReportTag(name, tag);
    if (tag) ApplyTag(*tag, name, FAttributes, r);
    FTagList.reset();
    FRunDirty = true;
}

bool TKivHTMLParser::TagObserved() const {
    return FRender.FOnTagFound || FDerivedRender;
}

void TKivHTMLParser::ReportTag(std::string_view& Name, std::optional<TKivHTMLTag>& Tag) {
    // Name, item and list are handed out as variables that the listener may replace; the rest of
    // the function takes the changes over.
    String reported(Name);
    TKivHTMLItem* item = FCur;
    FTagList = FAttributes.Present() ? FAttributes.ToList() : nullptr;
    TStringList* list = FTagList.get();
    FRender.DoTagFound(reported, item, list, Name.find('/') != std::string_view::npos, Tag.has_value());
    // A replaced item becomes the current run. The old one is freed unless the document already
    // owns it, and a null item leaves the run as it was.
    if (item && item != FCur) {
        if (!FCurAppended) Discard(FCur);
        SetCurrent(item);
    }
    // Takes ownership of a list the listener put in place and deletes the one handed out, so the
    // listener must not delete that one itself.
    if (list != FTagList.get()) FTagList.reset(list);
    // The handler may have edited the list in place.
    FAttributes.Load(FTagList.get());
    // A changed name is looked up again, so a listener can turn an unknown tag into a known one or
    // the reverse. Name may be a view of FTagName and is therefore set anew right after it
    // changes.
    if (reported != Name) {
        FTagName = LowerCase(reported);
        Name = FTagName;
        Tag = KivHTMLFindTag(Name);
    }
}

void TKivHTMLParser::ReadAttributes(std::size_t& Pos) {
    // Leaves Pos on the closing '>' or at the end of the text, which the caller takes as a cut-off
    // tag. A '>' or a space between quotes does not end the token.
    FAttributes.Open();
    while (Pos < FText.size() && FText[Pos] != '>') {
        if (FText[Pos] == ' ') {
            ++Pos;
            continue;
        }
        // One token, up to a space or '>' outside quotes. It is the text as written
        // unless a quoted part drops a space after a space; only then is it copied.
        const std::size_t start = Pos;
        // Start of the part not yet copied to FToken; still equal to start at the end if nothing
        // was dropped.
        std::size_t copied = start;
        FToken.clear();
        char quote = 0;
        for (; Pos < FText.size(); ++Pos) {
            const char c = FText[Pos];
            if (quote) {
                if (c == quote) {
                    quote = 0;
                } else if (c == ' ' && FText[Pos - 1] == ' ') {
                    // For t="a  b" with two spaces, the part up to the first space is copied here
                    // and the rest after the loop, which gives t="a b".
                    FToken.append(FText.substr(copied, Pos - copied));
                    copied = Pos + 1;
                }
            } else if (c == ' ' || c == '>') {
                break;
            } else if (c == '"' || c == '\'') {
                quote = c;
            }
        }
        if (copied == start) {
            FAttributes.AddToken(FText.substr(start, Pos - start), false);
        } else {
            FToken.append(FText.substr(copied, Pos - copied));
            // Copied, because FToken is cleared for the next token.
            FAttributes.AddToken(FToken, true);
        }
    }
}

void TKivHTMLParser::ApplyTag(TKivHTMLTag Tag, std::string_view Name, const TKivHTMLAttributes& Params,
                              bool R) {
    using T = TKivHTMLTag;
    const bool closing = !Name.empty() && Name.front() == '/';
    auto style = [&](TFontStyles bits) {
        Split(R);
        if (closing) {
            FCur->FontStyle -= bits - FData.FDefaultStyle;
        } else {
            FCur->FontStyle += bits;
        }
    };
    switch (Tag) {
    case T::Sub:
    case T::Sup:
        Split(R);
        FCur->SetFlag(Tag == T::Sub ? hbsSub : hbsSuper, !closing);
        break;
    case T::Bold:
        style({fsBold});
        break;
    case T::Italic:
        style({fsItalic});
        break;
    case T::BoldItalic:
        style({fsBold, fsItalic});
        break;
    case T::StrikeOut:
        style({fsStrikeOut});
        break;
    case T::Underline:
        style({fsUnderline});
        break;
    case T::UL:
        TagList(false, R);
        break;
    case T::OL:
        TagList(true, R);
        break;
    case T::EndUL:
        TagEndList(false, R);
        break;
    case T::EndOL:
        TagEndList(true, R);
        break;
    case T::LI:
        TagListItem(R);
        break;
    case T::Para:
        TagPara(closing, Params, R);
        break;
    case T::Break: {
        Split(R);
        TKivHTMLBreakItem* lastBreak = LastBreak();
        auto* brk = new TKivHTMLBreakItem(&FData);
        brk->FItemType = hitBreak;
        brk->Assign(FCur);
        brk->FParams = lastBreak ? lastBreak->FParams : 0;
        Append(brk);
        break;
    }
    case T::Indent:
        TagIndent(Params, R);
        break;
    case T::Image:
        TagImage(Params, R);
        break;
    case T::Anchor:
        TagAnchor(Params);
        break;
    case T::EndAnchor:
        TagEndAnchor(R);
        break;
    case T::Html:
        break;
    case T::Rule:
        TagRule(Params, R);
        break;
    case T::Font:
        TagFont(Params, R);
        break;
    case T::EndFont:
        TagEndFont(R);
        break;
    case T::Input:
        TagInput(Params, R);
        break;
    case T::Control:
        TagControl(Params, R);
        break;
    case T::Variable:
        TagVariable(Params, R);
        break;
    }
}

} // namespace kiv
