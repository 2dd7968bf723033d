// SPDX-License-Identifier: MIT
// The items of a mini-HTML document: text runs and the other inline items, line-start
// (break) items, inputs and embedded controls.
//
// The F-fields are the engine's state. The parser, the measurement and the drawing of
// this unit read and write them directly, as the document model is a flat record list;
// the properties are what other code uses.
//
// Widths and heights are 16-bit fields. Values that do not fit are stored saturated
// (0 .. 0xFFFF, and at most 0xFFFE for FTWidth, whose 0xFFFF means "not measured")
// rather than wrapped, so that an oversized attribute cannot turn into a small one.
#pragma once

#include "html/KivHTMLTypes.h"

#include "platform/ui/controls/ControlTypes.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace kiv {

class TKivHTMLControlPainter;
class TKivHookComponent;

inline constexpr std::uint16_t KivHTMLUnmeasured = 0xFFFF;

// Saturating stores into the 16-bit fields (inline: the wrap takes one per character).
inline std::uint16_t KivHTMLClampSize(std::int64_t Value) {
    return static_cast<std::uint16_t>(std::clamp<std::int64_t>(Value, 0, 0xFFFF));
}
inline std::uint16_t KivHTMLClampTextWidth(std::int64_t Value) {
    return static_cast<std::uint16_t>(std::clamp<std::int64_t>(Value, 0, KivHTMLUnmeasured - 1));
}

// One item of a mini-HTML document (ItemType): a run of text in one format, an image, a
// rule or, as a TKivHTMLBreakItem, a line start.
class TKivHTMLItem : public TObject {
    VCL_CLASS(TKivHTMLItem, TObject)
public:
    explicit TKivHTMLItem(TKivHTMLData* Owner);
    // A copy of Format: a new item with the formatting Assign copies.
    TKivHTMLItem(TKivHTMLData* Owner, const TKivHTMLItem& Format);
    ~TKivHTMLItem() override;

    // The item's markup for GenerateHTML; empty here.
    virtual String GetHTMLText();
    virtual int GetWidth();
    // Sets BaseLine to the item's descent below the baseline (0 when it has none).
    virtual int GetHeight(int& BaseLine);

    // Items come and go by the thousand with every parse: their memory is kept per
    // size and reused (bounded by the most items alive at once).
    static void* operator new(std::size_t Size);
    static void operator delete(void* Pointer, std::size_t Size);

    // Copies the formatting only (style, height, colours, link, face, indent, colour
    // count, flags); a null source leaves the item unchanged. The copying constructor
    // takes the same fields.
    void Assign(const TKivHTMLItem* Source);

    TKivHTMLItemType ItemType() const { return FItemType; }
    const String& Text() const { return FText; }
    void SetText(const String& Value);
    const String& LinkRef() const { return FLinkRef; }
    void SetLinkRef(const String& Value) { FLinkRef = Value; }
    bool IsLink() const { return (FBoolState & hbsLink) != 0; }
    void SetIsLink(bool Value) { SetFlag(hbsLink, Value); }
    bool IsSub() const { return (FBoolState & hbsSub) != 0; }
    void SetIsSub(bool Value) { SetFlag(hbsSub, Value); }
    bool IsSuper() const { return (FBoolState & hbsSuper) != 0; }
    void SetIsSuper(bool Value) { SetFlag(hbsSuper, Value); }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value) { FTransparent = Value; }

    void SetFlag(std::int32_t Bit, bool Value) {
        FBoolState = Value ? (FBoolState | Bit) : (FBoolState & ~Bit);
    }
    bool HasFlag(std::int32_t Bit) const { return (FBoolState & Bit) != 0; }

    // Measures with the item that follows it in the document known (a line-start item
    // takes its font's height only when a line start follows it); GetHeight finds the
    // follower itself.
    int MeasureHeight(const TKivHTMLItem* Next, int& BaseLine);

    // A TKivHTMLBreakItem (whatever its item type says).
    bool IsLineStart() const { return FLineStart; }

    // By size rather than in the documented order, so that items pack without gaps: a
    // large document holds tens of thousands of them, and every parse walks them all.
    TKivHTMLData* FOwner = nullptr;
    String FText;
    String FLinkRef;
    String FFontRef;
    vcl::TFontStyles FontStyle;
    TKivHTMLItemType FItemType = hitChar;
    int FontHeight = 0;
    TColor FontBgColor = 0;
    TColor FontColor = 0;
    int FFntCnt = 0;
    int FIndent = 0;
    std::int32_t FBoolState = 0;
    int FTag = 0;
    std::uint16_t FTWidth = KivHTMLUnmeasured;
    std::uint16_t FWidth = 0;
    std::uint16_t FHeight = 0;
    bool FTransparent = false;

protected:
    TKivHTMLItem(TKivHTMLData* Owner, bool LineStart);

private:
    // Every walk over a document asks each item whether it starts a line: a field
    // instead of a class lookup.
    bool FLineStart = false;
};

// The item that starts a line: alignment, list level and number.
class TKivHTMLBreakItem : public TKivHTMLItem {
    VCL_CLASS(TKivHTMLBreakItem, TKivHTMLItem)
public:
    explicit TKivHTMLBreakItem(TKivHTMLData* Owner) : TKivHTMLItem(Owner, true) {}

    // The base copy; from a break item also the list level and number, and the
    // parameters with the alignment's two lowest bits cleared.
    void Assign(const TKivHTMLItem* Source);
    // List level, list number and all parameters of a break item (nothing for null).
    void AssignBreakProps(const TKivHTMLBreakItem* Source);

    // Bits 0-15 of FParams: 0 left, 1 centre, 2 right.
    int Alignment() const { return FParams & 0xFFFF; }
    void SetAlignment(int Value);
    // Bits 16-31, written by the line measurement: the line's largest descent.
    int Descent() const { return static_cast<int>(static_cast<std::uint32_t>(FParams) >> 16); }
    void SetDescent(int Value);

    std::int32_t FParams = 0;
    int FListLevel = 0;
    int FListItemN = 0; // ordered-list number; -1 or 0 = bullet
};

// A check box or radio button of an input tag.
class TKivHTMLInputItem : public TKivHTMLItem {
    VCL_CLASS(TKivHTMLInputItem, TKivHTMLItem)
public:
    explicit TKivHTMLInputItem(TKivHTMLData* Owner);
    ~TKivHTMLInputItem() override;

    String GetHTMLText() override;

    // The base copy; from an input item also the name, checked state, type and value.
    void Assign(const TKivHTMLItem* Source);

    bool Checked() const { return FChecked; }
    void SetChecked(bool Value);
    const String& Name() const { return FName; }
    const String& Value() const { return FValue; }
    void SetValue(const String& Value);
    TKivHTMLInputType InputType() const { return FInputType; }
    // Makes a new painter (also for an unchanged type while there is none) and joins a
    // radio button with a name to its group.
    void SetInputType(TKivHTMLInputType Value);
    TKivHTMLControlPainter* ControlPainter() const { return FControlPainter.get(); }
    // A click toggles; Space toggles a check box and checks a radio button.
    void Click();
    void KeyDownTransfer(vcl::WORD& Key, vcl::TShiftState Shift);

    bool FChecked = false;
    TKivHTMLInputType FInputType = itCheckBox;
    String FName;
    String FValue;
    std::unique_ptr<TKivHTMLControlPainter> FControlPainter;
};

// A standard control embedded in the text by a control tag.
class TKivHTMLControlItem : public TKivHTMLItem {
    VCL_CLASS(TKivHTMLControlItem, TKivHTMLItem)
public:
    explicit TKivHTMLControlItem(TKivHTMLData* Owner);
    ~TKivHTMLControlItem() override;

    String GetHTMLText() override;

    vcl::TControl* Control() const { return FControl; }

    // Applies the attributes of a control tag: the class, the sizes and the
    // published properties.
    void ApplyAttributes(vcl::TStringList* Params);

    vcl::TOwnedPtr<TKivHookComponent> FControlHook;
    String FControlClass;
    std::unique_ptr<vcl::TStringList> FControlPropList;
    vcl::TControl* FControl = nullptr;
};

// A line-start item (hitSoftBreak, hitBreak, hitPara, hitLI, hitUL, hitOL).
inline TKivHTMLBreakItem* AsBreakItem(TKivHTMLItem* Item) {
    return Item && Item->IsLineStart() ? static_cast<TKivHTMLBreakItem*>(Item) : nullptr;
}
inline const TKivHTMLBreakItem* AsBreakItem(const TKivHTMLItem* Item) {
    return Item && Item->IsLineStart() ? static_cast<const TKivHTMLBreakItem*>(Item) : nullptr;
}
inline bool IsBreakItem(const TKivHTMLItem* Item) {
    return AsBreakItem(Item) != nullptr;
}

} // namespace kiv
