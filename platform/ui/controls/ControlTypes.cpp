// SPDX-License-Identifier: MIT
#include "platform/ui/controls/ControlTypes.h"

#include "platform/ui/controls/Control.h"

#include <array>

namespace vcl {

VCL_CLASS_IMPL(TSizeConstraints) {
    c.Integer("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight).Default(0);
    c.Integer("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth).Default(0);
    c.Integer("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight).Default(0);
    c.Integer("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth).Default(0);
}

VCL_CLASS_IMPL(TMargins) {
    c.Integer("Left", &TMargins::Left, &TMargins::SetLeft).Default(3);
    c.Integer("Top", &TMargins::Top, &TMargins::SetTop).Default(3);
    c.Integer("Right", &TMargins::Right, &TMargins::SetRight).Default(3);
    c.Integer("Bottom", &TMargins::Bottom, &TMargins::SetBottom).Default(3);
}

VCL_CLASS_IMPL(TPadding) {
    c.Redeclare("Left").Default(0);
    c.Redeclare("Top").Default(0);
    c.Redeclare("Right").Default(0);
    c.Redeclare("Bottom").Default(0);
}

TAnchors AnchorAlign(TAlign align) {
    switch (align) {
    case alTop:
        return {akLeft, akTop, akRight};
    case alBottom:
        return {akLeft, akRight, akBottom};
    case alLeft:
        return {akLeft, akTop, akBottom};
    case alRight:
        return {akRight, akTop, akBottom};
    case alClient:
        return {akLeft, akTop, akRight, akBottom};
    default:
        return {akLeft, akTop};
    }
}

TShiftState KeysToShiftState(WPARAM keys) {
    TShiftState s;
    if (keys & MK_SHIFT) s += ssShift;
    if (keys & MK_CONTROL) s += ssCtrl;
    if (keys & MK_LBUTTON) s += ssLeft;
    if (keys & MK_RBUTTON) s += ssRight;
    if (keys & MK_MBUTTON) s += ssMiddle;
    if (GetKeyState(VK_MENU) < 0) s += ssAlt;
    return s;
}

TShiftState KeyDataToShiftState(LPARAM keyData) {
    TShiftState s;
    if (GetKeyState(VK_SHIFT) < 0) s += ssShift;
    if (GetKeyState(VK_CONTROL) < 0) s += ssCtrl;
    if (keyData & (LPARAM{1} << 29)) s += ssAlt;
    return s;
}

TShiftState KeyboardStateToShiftState() {
    TShiftState s;
    if (GetKeyState(VK_SHIFT) < 0) s += ssShift;
    if (GetKeyState(VK_CONTROL) < 0) s += ssCtrl;
    if (GetKeyState(VK_MENU) < 0) s += ssAlt;
    if (GetKeyState(VK_LBUTTON) < 0) s += ssLeft;
    if (GetKeyState(VK_RBUTTON) < 0) s += ssRight;
    if (GetKeyState(VK_MBUTTON) < 0) s += ssMiddle;
    return s;
}

// ---- Cursor identifiers --------------------------------------------------------------------

namespace {
struct TCursorIdent {
    int Value;
    const char* Name;
};
constexpr std::array<TCursorIdent, 22> kCursorIdents{{
    {crDefault, "crDefault"},     {crNone, "crNone"},           {crArrow, "crArrow"},
    {crCross, "crCross"},         {crIBeam, "crIBeam"},         {crSizeNESW, "crSizeNESW"},
    {crSizeNS, "crSizeNS"},       {crSizeNWSE, "crSizeNWSE"},   {crSizeWE, "crSizeWE"},
    {crUpArrow, "crUpArrow"},     {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
    {crNoDrop, "crNoDrop"},       {crHSplit, "crHSplit"},       {crVSplit, "crVSplit"},
    {crMultiDrag, "crMultiDrag"}, {crSQLWait, "crSQLWait"},     {crNo, "crNo"},
    {crAppStart, "crAppStart"},   {crHelp, "crHelp"},           {crHandPoint, "crHandPoint"},
    {crSizeAll, "crSizeAll"},
}};
} // namespace

bool CursorToIdent(int cursor, String& ident) {
    for (const auto& c : kCursorIdents)
        if (c.Value == cursor) {
            ident = c.Name;
            return true;
        }
    return false;
}

bool IdentToCursor(std::string_view ident, int& cursor) {
    for (const auto& c : kCursorIdents)
        if (SameText(c.Name, ident)) {
            cursor = c.Value;
            return true;
        }
    // crSize is the obsolete name of crSizeAll.
    if (SameText(ident, "crSize")) {
        cursor = crSize;
        return true;
    }
    return false;
}

void RegisterCursorIdents() {
    RegisterIntegerConsts("TCursor", TIntegerIdents{[](std::string_view ident, std::int64_t& value) {
                                                        int v = 0;
                                                        if (!IdentToCursor(ident, v)) return false;
                                                        value = v;
                                                        return true;
                                                    },
                                                    [](std::int64_t value, String& ident) {
                                                        return CursorToIdent(static_cast<int>(value), ident);
                                                    }});
}

// ---- Constraints and margins ----------------------------------------------------------------

void TSizeConstraints::Set(int& field, int value) {
    if (value < 0) value = 0;
    if (field == value) return;
    field = value;
    // A maximum below the minimum lifts the maximum, as the platform's setters do.
    if (FMaxHeight > 0 && FMaxHeight < FMinHeight) {
        if (&field == &FMaxHeight)
            FMinHeight = FMaxHeight;
        else
            FMaxHeight = FMinHeight;
    }
    if (FMaxWidth > 0 && FMaxWidth < FMinWidth) {
        if (&field == &FMaxWidth)
            FMinWidth = FMaxWidth;
        else
            FMaxWidth = FMinWidth;
    }
    Change();
}

void TSizeConstraints::SetMaxHeight(int Value) {
    Set(FMaxHeight, Value);
}
void TSizeConstraints::SetMaxWidth(int Value) {
    Set(FMaxWidth, Value);
}
void TSizeConstraints::SetMinHeight(int Value) {
    Set(FMinHeight, Value);
}
void TSizeConstraints::SetMinWidth(int Value) {
    Set(FMinWidth, Value);
}

void TSizeConstraints::Change() {
    if (FOnChange) FOnChange(this);
}

void TSizeConstraints::Assign(TPersistent* Source) {
    if (auto* s = TryAs<TSizeConstraints>(Source)) {
        FMinHeight = s->FMinHeight;
        FMaxHeight = s->FMaxHeight;
        FMinWidth = s->FMinWidth;
        FMaxWidth = s->FMaxWidth;
        Change();
        return;
    }
    TPersistent::Assign(Source);
}

void TMargins::Set(int& field, int value) {
    if (field == value) return;
    field = value;
    Change();
}

void TMargins::SetBounds(int ALeft, int ATop, int ARight, int ABottom) {
    if (FLeft == ALeft && FTop == ATop && FRight == ARight && FBottom == ABottom) return;
    FLeft = ALeft;
    FTop = ATop;
    FRight = ARight;
    FBottom = ABottom;
    Change();
}

void TMargins::Change() {
    if (FOnChange) FOnChange(this);
}

void TMargins::Assign(TPersistent* Source) {
    if (auto* s = TryAs<TMargins>(Source)) {
        SetBounds(s->FLeft, s->FTop, s->FRight, s->FBottom);
        return;
    }
    TPersistent::Assign(Source);
}

// ---- Enumeration names --------------------------------------------------------------------------

const TEnumInfo& AlignInfo() {
    static const TEnumInfo info{"TAlign",
                                {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"}};
    return info;
}
const TEnumInfo& AnchorKindInfo() {
    static const TEnumInfo info{"TAnchorKind", {"akLeft", "akTop", "akRight", "akBottom"}};
    return info;
}
const TEnumInfo& BorderStyleInfo() {
    static const TEnumInfo info{"TBorderStyle", {"bsNone", "bsSingle"}};
    return info;
}
const TEnumInfo& FormBorderStyleInfo() {
    static const TEnumInfo info{
        "TFormBorderStyle",
        {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"}};
    return info;
}
const TEnumInfo& StyleElementInfo() {
    static const TEnumInfo info{"TStyleElements", {"seFont", "seClient", "seBorder"}};
    return info;
}
const TEnumInfo& BiDiModeInfo() {
    static const TEnumInfo info{
        "TBiDiMode", {"bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign", "bdRightToLeftReadingOnly"}};
    return info;
}
const TEnumInfo& DragModeInfo() {
    static const TEnumInfo info{"TDragMode", {"dmManual", "dmAutomatic"}};
    return info;
}
const TEnumInfo& DragKindInfo() {
    static const TEnumInfo info{"TDragKind", {"dkDrag", "dkDock"}};
    return info;
}

} // namespace vcl
