// SPDX-License-Identifier: MIT
// What each tag does to the document, in the order of the tag table; font attributes and
// colours.
#include "html/KivHTMLParser_p.h"

#include "platform/graphics/MulDiv.h"

#include <algorithm>
#include <limits>

namespace kiv {

using namespace vcl;

// ---- Tag effects ---------------------------------------------------------------------------

void TKivHTMLParser::TagList(bool Ordered, bool R) {
    // R says whether the current run is to be stored when a tag ends it. Clearing it withholds a
    // current item that is itself a break.
    if (IsBreakItem(FCur) && (FCur->FItemType == hitSoftBreak || FCur->FItemType == hitBreak)) {
        R = false;
    } else if (TKivHTMLBreakItem* lastBreak = LastBreak();
               lastBreak && (lastBreak->FItemType == hitSoftBreak || lastBreak->FItemType == hitBreak) &&
               IsBlankRun(FCur)) {
        // A line break (and blank text) directly before a list is dropped.
        bool blank = true;
        for (const TKivList::TNode* node = FData.FArray.LastNode(); node && node->Data != lastBreak;
             node = node->Prev)
            if (!IsBlankRun(static_cast<TKivHTMLItem*>(node->Data))) {
                blank = false;
                break;
            }
        // Removal runs from the tail up to and including the break, so text, break, blank becomes
        // just text. If a non-blank item follows the break, everything stays.
        if (blank) {
            TKivHTMLItem* last = nullptr;
            do {
                last = LastItem();
                RemoveItem(last);
            } while (last != lastBreak);
        }
    }
    Split(R);
    ++FListLevel;
    FRender.FCurListItem = Ordered ? 1 : -1;
    auto* list = new TKivHTMLBreakItem(&FData);
    list->FItemType = Ordered ? hitOL : hitUL;
    list->Assign(FCur);
    // The list adds its own width to the indent taken from FCur, and FCur gets the sum so that the
    // text after it lines up. Adding in 64 bits and clamping keeps deep nesting from overflowing
    // an int.
    list->FIndent = ClampToInt(static_cast<std::int64_t>(list->FIndent) + list->GetWidth());
    FCur->FIndent = list->FIndent;
    Append(list);
}

void TKivHTMLParser::TagEndList(bool Ordered, bool R) {
    Split(R && FCur->FItemType != hitBreak);
    TKivHTMLItem* next = FCur;
    --FListLevel;
    // Set before the break below is assigned from this run, so that the break starts from the
    // reduced indent too.
    next->FIndent =
        ClampToInt(static_cast<std::int64_t>(next->FIndent) - FRender.FontMetricsOf(*next).MaxCharWidth);
    // Without this, a hard break at the end of the list and the one added below would leave an
    // empty line.
    if (TKivHTMLItem* last = LastItem(); last && last->FItemType == hitBreak) RemoveItem(last);
    auto* brk = new TKivHTMLBreakItem(&FData);
    brk->FItemType = hitBreak;
    brk->Assign(next);
    brk->SetAlignment(0);
    Append(brk);
    if (Ordered) FRender.FCurListItem = -1;
}

void TKivHTMLParser::TagListItem(bool R) {
    Split(R && FCur->FItemType != hitBreak);
    TKivHTMLItem* next = FCur;
    // The list item is a break itself, so a hard break just before it would add an empty line.
    if (TKivHTMLItem* last = LastItem(); last && last->FItemType == hitBreak) RemoveItem(last);
    auto* item = new TKivHTMLBreakItem(&FData);
    item->FItemType = hitLI;
    item->Assign(next);
    item->FListItemN = FRender.FCurListItem;
    item->FListLevel = FListLevel;
    item->SetAlignment(0);
    Append(item);
    // The item has already taken its number, so an ordered list counts 1, 2, 3. Bullets stay at
    // -1, and the count stops at the largest int instead of overflowing.
    int& number = FRender.FCurListItem;
    if (number > 0 && number < std::numeric_limits<int>::max()) ++number;
}

void TKivHTMLParser::TagPara(bool Closing, const TKivHTMLAttributes& Params, bool R) {
    TKivHTMLItem* last = LastItem();
    if (last && last->FItemType == hitBreak && last->HasFlag(hbsAfterClosingPara)) {
        // A closing paragraph already made this break.
        if (!Closing) last->SetFlag(hbsAfterClosingPara, false);
        return;
    }
    Split(R);
    auto* para = new TKivHTMLBreakItem(&FData);
    para->FItemType = hitPara;
    para->Assign(FCur);
    if (Closing) para->SetFlag(hbsAfterClosingPara, true);
    para->SetAlignment(0);
    if (Params.Present()) {
        String align = LowerCase(Params.Value("align"));
        // 0 is left, 1 centre, 2 right; an unknown word counts as left. Below, an indent that is
        // not a number becomes 0, while a missing one leaves the paragraph's indent alone.
        para->SetAlignment(align == "center" ? 1 : align == "right" ? 2 : 0);
        std::string_view indent = Params.Value("indent");
        if (!indent.empty()) para->FIndent = StrToIntDef(indent, 0);
    }
    FCur->Assign(para);
    Append(para);
}

void TKivHTMLParser::TagIndent(const TKivHTMLAttributes& Params, bool R) {
    std::string_view width = Params.Value("width");
    // Checked before anything is appended, so a tag without a width leaves the document as it was.
    if (width.empty()) return;
    if (R) Append(FCur);
    TKivHTMLItem* indent = NewCopy(FCur);
    indent->FItemType = hitIndent;
    indent->FWidth = KivHTMLClampSize(StrToIntDef(width, 0));
    indent->SetFlag(hbsAbsolute, LowerCase(Params.Value("pos")) == "abs");
    Append(indent);
    ContinueAfter(FCur, R);
}

void TKivHTMLParser::TagImage(const TKivHTMLAttributes& Params, bool R) {
    String src(Params.Value("src"));
    if (src.empty()) return;
    if (R) Append(FCur);
    // Owned here until it is complete, because the image handler can raise; Append takes it over
    // at the end.
    std::unique_ptr<TKivHTMLItem> image(NewCopy(FCur));
    image->FItemType = hitBitmap;
    image->FText = src;
    TPicture picture;
    FRender.DoImageNeededEx(src, &picture);
    const bool supplied = picture.Graphic() && !picture.Graphic()->Empty();
    image->FTransparent = Params.Value("transparent") != "solid";
    // A given size wins over the picture's, each dimension for itself: width 40 on a 100 by 50
    // picture gives 40 by 50. Without a picture a missing size is 0.
    image->FWidth = KivHTMLClampSize(StrToIntDef(Params.Value("width"), supplied ? picture.Width() : 0));
    image->FHeight = KivHTMLClampSize(StrToIntDef(Params.Value("height"), supplied ? picture.Height() : 0));
    Append(image.release());
    ContinueAfter(FCur, R);
}

void TKivHTMLParser::TagAnchor(const TKivHTMLAttributes& Params) {
    if (!Params.Present()) return;
    Append(FCur);
    TKivHTMLItem* link = NewCopy(FCur);
    // The link becomes the current run, so the text that follows is collected in it.
    SetCurrent(link);
    link->SetIsLink(true);
    link->FLinkRef.assign(Params.Value("href"));
    std::string_view colour = Params.Value("color");
    if (colour.empty()) {
        link->FontColor = FData.FLinkColor;
    } else {
        try {
            link->FontColor = StringToColor(colour);
        } catch (const Exception&) {
            link->FontColor = clNone; // drawn in the document's LinkColor
        }
    }
    link->FontStyle = FData.FLinkStyle;
    AddToControls(link);
}

void TKivHTMLParser::TagEndAnchor(bool R) {
    Split(R);
    FCur->FLinkRef.clear();
    FCur->SetIsLink(false);
    // TagAnchor overwrote style and colour, so they come back from the last item that is not a
    // link: after red bold text, the text behind the link is red and bold again.
    if (const TKivHTMLItem* plain = LastNonLink()) {
        FCur->FontStyle = plain->FontStyle;
        FCur->FontColor = plain->FontColor;
    } else {
        FCur->FontStyle = FData.FDefaultStyle;
        FCur->FontColor = FData.FDefaultColor;
    }
}

void TKivHTMLParser::TagRule(const TKivHTMLAttributes& Params, bool R) {
    if (R) Append(FCur);
    auto lineBreak = [&] {
        auto* brk = new TKivHTMLBreakItem(&FData);
        brk->FItemType = hitBreak;
        brk->Assign(FCur);
        brk->SetAlignment(0);
        Append(brk);
    };
    // Breaks on both sides give the rule a line of its own.
    lineBreak();
    TKivHTMLItem* rule = NewCopy(FCur);
    rule->FItemType = hitHR;
    rule->FWidth = KivHTMLClampSize(StrToIntDef(Params.Value("width"), 0));
    Append(rule);
    lineBreak();
    ContinueAfter(rule, R);
}

void TKivHTMLParser::TagFont(const TKivHTMLAttributes& Params, bool R) {
    Split(R);
    // Saved for TagEndFont. The new settings start from the current run, so what the tag does not
    // mention carries on.
    FFontStack.push_back(FSettings);
    TFontSettings s{FCur->FFontRef, FCur->FontHeight, FCur->FontColor, FCur->FontBgColor};

    if (std::string_view face = Params.Value("face"); !face.empty()) s.FontName.assign(face);
    // Read second, so name wins over face when both are given.
    if (std::string_view name = Params.Value("name"); !name.empty()) s.FontName.assign(name);

    if (std::string_view size = Params.Value("size"); !size.empty()) {
        // The sign of a height tells character height (negative) from cell height, so sizes are
        // computed on the magnitude and then take the current height's sign.
        const std::int64_t base = Magnitude(FData.FDefaultHeight);
        if (size.front() == '+' || size.front() == '-') {
            // Points relative to the document's default size, not the current one.
            int n = StrToIntDef(size, 0);
            // With default and current heights of -13 at 96 pixels per inch, +2 adds MulDiv(2, 96,
            // 72) = 3 and gives -16.
            s.Height = ClampToInt(Sign(s.Height) * (MulDiv(n, KivHTMLScreenPixelsPerInchY(), 72) + base));
        } else {
            bool pixels = size.find("px") != std::string_view::npos;
            int n = StrToIntDef(Trim(StringReplaceAll(size, "px", "")), FData.FDefaultHeight);
            // A bare 1 to 9 counts in steps of five above the default: 3 with heights of -13 gives
            // -28. With px, or from 10 up, the number is the height itself.
            if (n >= 1 && n <= 9 && !pixels) {
                s.Height = ClampToInt(Sign(s.Height) * (base + 5 * n));
            } else {
                s.Height = n; // a positive value is a cell height
            }
        }
    }

    // Raw keeps the quotes, so an attribute written with empty quotes still counts as present in
    // the test at the end.
    const std::string_view color = Params.Raw("color");
    const std::string_view bgcolor = Params.Raw("bgcolor");
    const std::string_view background = Params.Raw("background");
    s.Color = ParseColour(Unquote(color), FData.FDefaultColor, s.Color);
    s.BgColor = ParseColour(Unquote(bgcolor).empty() ? Unquote(background) : Unquote(bgcolor),
                            FData.FDefaultBgColor, s.BgColor);

    FSettings = std::move(s);
    ApplySettings(FCur);
    if (!color.empty() || !bgcolor.empty() || !background.empty()) ++FCur->FFntCnt;
}

void TKivHTMLParser::TagEndFont(bool R) {
    Split(R);
    // A closing tag without an opening one finds the stack empty and keeps the settings. The
    // colours are compared before the move replaces FSettings.
    if (!FFontStack.empty()) {
        const TFontSettings& top = FFontStack.back();
        if (top.Color != FSettings.Color || top.BgColor != FSettings.BgColor) --FCur->FFntCnt;
        FSettings = std::move(FFontStack.back());
        FFontStack.pop_back();
    }
    ApplySettings(FCur);
}

void TKivHTMLParser::TagInput(const TKivHTMLAttributes& Params, bool R) {
    if (!Params.Present()) return;
    int type = KivHTMLFindInputType(LowerCase(Params.Value("type")));
    if (type == 0) return;
    if (R) Append(FCur);
    auto input = std::make_unique<TKivHTMLInputItem>(&FData);
    input->Assign(FCur);
    input->FItemType = hitInput;
    // FindInputItemByName compares exactly, so a search has to use the lower-case name.
    if (std::string_view name = Params.Value("name"); !name.empty()) input->FName = LowerCase(name);
    input->FWidth = input->FHeight = 17;
    input->SetInputType(type == 1 ? itCheckBox : itRadioButton);
    if (std::string_view checked = Params.Value("checked"); !checked.empty())
        input->FChecked = StrToBool(checked);
    if (std::string_view value = Params.Value("value"); !value.empty()) input->FValue.assign(value);
    // Width is read first: a bad width leaves both sizes at 17 even if the height is valid, while
    // a bad height keeps the new width.
    try {
        if (std::string_view w = Params.Value("width"); !w.empty())
            input->FWidth = KivHTMLClampSize(StrToInt(w));
        if (std::string_view h = Params.Value("height"); !h.empty())
            input->FHeight = KivHTMLClampSize(StrToInt(h));
    } catch (const EConvertError&) {
        // The sizes read so far stay.
    }
    TKivHTMLItem* item = input.release();
    Append(item);
    AddToControls(item);
    ContinueAfter(FCur, R);
}

void TKivHTMLParser::TagControl(const TKivHTMLAttributes& Params, bool R) {
    if (!Params.Present()) return;
    // A class that is not in the registry drops the tag before the document changes.
    if (!GetClass(LowerCase(Params.Value("vclclass")))) return;
    if (R) Append(FCur);
    auto control = std::make_unique<TKivHTMLControlItem>(&FData);
    control->Assign(FCur);
    control->FItemType = hitControl;
    // The list the tag event saw, or one made for the control.
    std::unique_ptr<TStringList> made;
    // made is declared outside this expression so that a converted list outlives the call below;
    // FTagList stays with the parser.
    TStringList* list = FTagList ? FTagList.get() : (made = Params.ToList()).get();
    control->ApplyAttributes(list);
    TKivHTMLItem* item = control.release();
    Append(item);
    AddToControls(item);
    ContinueAfter(FCur, R);
}

void TKivHTMLParser::TagVariable(const TKivHTMLAttributes& Params, bool R) {
    if (R) Append(FCur);
    std::unique_ptr<TKivHTMLItem> variable(NewCopy(FCur));
    variable->FItemType = hitVar;
    // The name as written: its quotes stay.
    String name(Params.Raw("name"));
    if (name.empty()) name.assign(Params.Raw("p1"));
    String value = "~~";
    if (FRender.FOnVariableNeeded) FRender.FOnVariableNeeded(&FRender, name, value);
    variable->FText = value;
    Append(variable.release());
    // The run after a variable starts with a space. It is copied before FCur is discarded, and
    // with R the document holds FCur, so it is not discarded then.
    TKivHTMLItem* next = NewCopy(FCur);
    next->FText.assign(1, ' ');
    if (!R) Discard(FCur);
    SetCurrent(next);
}

} // namespace kiv
