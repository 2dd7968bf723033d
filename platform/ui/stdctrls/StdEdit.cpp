// SPDX-License-Identifier: MIT
// Map: properties - text and selection - measuring and scrolling - keys - mouse - caret
// - painting and the border - messages.
#include "platform/ui/stdctrls/StdEdit.h"

#include "platform/graphics/Clipping.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Region.h"
#include "platform/graphics/Text.h"
#include "platform/rtl/Scopes.h"
#include "platform/ui/themes/UxTheme.h"

#include <algorithm>

namespace vcl {

namespace {

// Draws and edits one line of text itself, including the caret, selection and scrolling. Positions
// are code points: FBounds maps each one to a byte offset and FX to a pixel offset, and both need
// one entry more than the text has code points. Keys, typed characters and SetSelText go through
// Replace, which records the undo state and sets the text. The CM_TEXTCHANGED branch of Dispatch
// then rebuilds FBounds, marks FX stale, scrolls to the caret and raises OnChange. Code that reads
// FX must call Measure first, as it is filled on demand.
constexpr UINT_PTR kCaretTimer = 1;
constexpr UINT kCaretBlink = 530; // the platform's default caret blink time
constexpr int kMargin = 1;        // between the border and the text

// Only a blank and a tab separate words here, so punctuation belongs to the word it touches: "a,b"
// is one word for Ctrl+arrows and for a double click.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

} // namespace

const TEnumInfo& EditCharCaseInfo() {
    static const TEnumInfo info{"TEditCharCase", {"ecNormal", "ecUpperCase", "ecLowerCase"}};
    return info;
}

VCL_CLASS_IMPL(TCustomEdit) {
    // The text is published as Text; Caption is the same string under another name.
    c.Redeclare("Caption").Stored(false);
    // These defaults repeat what the constructor and the field initialisers set, so a change to
    // one needs the same change to the other.
    c.Redeclare("Color").Default(clWindow);
    c.Redeclare("ParentColor").Default(false);
    c.Redeclare("TabStop").Default(true);
    PublishCtl3D(c);
    c.Enum("Alignment", &TCustomEdit::Alignment, &TCustomEdit::SetAlignment, AlignmentInfo())
        .Default(taLeftJustify);
    c.Boolean("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect).Default(true);
    c.Boolean("AutoSize", &TCustomEdit::AutoSize, &TCustomEdit::SetAutoSize).Default(true);
    c.Enum("BorderStyle", &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle, BorderStyleInfo())
        .Default(bsSingle);
    c.Enum("CharCase", &TCustomEdit::CharCase, &TCustomEdit::SetCharCase, EditCharCaseInfo())
        .Default(ecNormal);
    c.Boolean("HideSelection", &TCustomEdit::HideSelection, &TCustomEdit::SetHideSelection).Default(true);
    c.Integer("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength).Default(0);
    c.Boolean("NumbersOnly", &TCustomEdit::NumbersOnly, &TCustomEdit::SetNumbersOnly).Default(false);
    c.Str("PasswordChar", &TCustomEdit::PasswordCharText, &TCustomEdit::SetPasswordCharText);
    c.Boolean("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly).Default(false);
    // The setter is the virtual SetText, so a text set through the property passes through
    // Normalised like any other.
    c.Str(
        "Text", [](TCustomEdit* e) { return e->Text(); },
        [](TCustomEdit* e, const String& v) { e->SetText(v); });
    c.Str("TextHint", &TCustomEdit::TextHint, &TCustomEdit::SetTextHint);
    c.Event("OnChange", &TCustomEdit::OnChange, &TCustomEdit::SetOnChange);
}
VCL_CLASS_IMPL(TEdit) {}

TCustomEdit::TCustomEdit(TComponent* AOwner) : TBorderedMixin<TCustomControl>(AOwner) {
    // Paint fills the whole client rectangle, which is what csOpaque promises. Capturing the mouse
    // lets a drag selection go on outside the control.
    FControlStyle = TControlStyle{csClickEvents, csSetCaption, csDoubleClicks, csCaptureMouse, csOpaque};
    SetBounds(0, 0, 121, 21);
    SetTabStop(true);
    SetColor(clWindow);
}

TCustomEdit::~TCustomEdit() {
    BeginDestroy();
}

// AdjustHeight does nothing while the control is loading, so the height is brought into line with
// the font and border here, after the inherited Loaded.
void TCustomEdit::Loaded() {
    TBorderedMixin<TCustomControl>::Loaded();
    AdjustHeight();
}

// ---- Properties ---------------------------------------------------------------------------------

void TCustomEdit::SetAlignment(TAlignment Value) {
    if (FAlignment == Value) return;
    FAlignment = Value;
    Invalidate();
}

void TCustomEdit::SetAutoSize(bool Value) {
    if (FAutoSize == Value) return;
    FAutoSize = Value;
    AdjustHeight();
}

// SetBorderStyle calls this once the window has been recreated; the border's share of the
// automatic height differs between the styles.
void TCustomEdit::BorderChanged() {
    AdjustHeight();
}

// Replaces the mixin's version, which recreates the window only for bsSingle. The height follows
// because AdjustHeight allows more for a sunken edge than for a flat line.
void TCustomEdit::Ctl3DChanged() {
    RecreateWnd();
    AdjustHeight();
}

void TCustomEdit::SetCharCase(TEditCharCase Value) {
    if (FCharCase == Value) return;
    FCharCase = Value;
    String s = Normalised(Text());
    // Setting the text puts the caret back to 0, drops the undo state and raises OnChange, so it
    // is done only when the new case really alters something.
    if (s != Text()) SetText(s);
}

void TCustomEdit::SetHideSelection(bool Value) {
    if (FHideSelection == Value) return;
    FHideSelection = Value;
    Invalidate();
}

void TCustomEdit::SetPasswordChar(char32_t Value) {
    if (FPasswordChar == Value) return;
    FPasswordChar = Value;
    // The widths in FX belong to the characters shown, so they go stale here. FBounds describes
    // the real text and stays valid.
    FMeasured = false;
    Invalidate();
}

String TCustomEdit::PasswordCharText() const {
    String s;
    if (FPasswordChar) AppendCodePoint(s, FPasswordChar);
    return s;
}

// Only the first code point of Value counts; an empty string switches the masking off.
void TCustomEdit::SetPasswordCharText(const String& Value) {
    std::size_t pos = 0;
    SetPasswordChar(Value.empty() ? 0 : NextCodePoint(Value, pos));
}

void TCustomEdit::SetReadOnly(bool Value) {
    if (FReadOnly == Value) return;
    FReadOnly = Value;
    Invalidate();
}

void TCustomEdit::SetTextHint(const String& Value) {
    if (FTextHint == Value) return;
    FTextHint = Value;
    if (Text().empty()) Invalidate();
}

// Height is one line of the font plus a fixed allowance for border and margins. A 13-pixel line
// gives 21 with the sunken edge, 19 with a flat line and 15 with no border. It leaves the height
// alone during loading, when AutoSize is off, and without a display driver, as the font cannot be
// measured then.
void TCustomEdit::AdjustHeight() {
    if (!FAutoSize || ComponentState().Contains(csLoading) || ComponentState().Contains(csReading) ||
        !DisplayDriverInstalled())
        return;
    int border = FBorderStyle == bsNone ? 2 : Ctl3D() ? 8 : 6;
    SetHeight(FontLineHeight(Font()) + border);
}

void TCustomEdit::CreateParams(TCreateParams& Params) {
    TBorderedMixin<TCustomControl>::CreateParams(Params);
    Params.WindowClass.hCursor = LoadCursor(nullptr, IDC_IBEAM);
}

// ---- Text and selection -------------------------------------------------------------------------

String TCustomEdit::Normalised(const String& S) const {
    switch (FCharCase) {
    case ecUpperCase:
        return UpperCase(S);
    case ecLowerCase:
        return LowerCase(S);
    case ecNormal:
        break;
    }
    return S;
}

// The way in for text set by code. FSettingText is normally false here, so the CM_TEXTCHANGED
// branch treats the text as new: caret and scroll go to 0, and Modified and CanUndo are cleared.
void TCustomEdit::SetText(const String& Value) {
    TBorderedMixin<TCustomControl>::SetText(Normalised(Value));
}

void TCustomEdit::Change() {
    if (FOnChange) FOnChange(this);
}

// Turns a code point position into a byte offset, clamping it to the text first. FBounds starts
// with 0 and ends with the byte length: a one-byte character followed by a two-byte one gives {0,
// 1, 3}, so position 2 is byte 3.
std::size_t TCustomEdit::ByteOf(int Position) const {
    return FBounds[static_cast<std::size_t>(std::clamp(Position, 0, Length()))];
}

// The caret may stand on either side of the anchor, so the start is the smaller of the two and the
// length is their distance.
int TCustomEdit::SelStart() const {
    return std::min(FAnchor, FCaret);
}
int TCustomEdit::SelLength() const {
    return std::abs(FCaret - FAnchor);
}
int TCustomEdit::CaretPos() const {
    return FCaret;
}

// Moving the start also collapses the selection, so code that sets both has to set SelStart before
// SelLength.
void TCustomEdit::SetSelStart(int Value) {
    Value = std::clamp(Value, 0, Length());
    SetSelection(Value, Value);
}

// The start becomes the anchor and the caret goes to the far end. A negative Value selects
// backwards: start 5 with -2 puts the caret at 3, so SelStart then reads 3 and SelLength 2.
void TCustomEdit::SetSelLength(int Value) {
    int start = SelStart();
    SetSelection(start, std::clamp(start + Value, 0, Length()));
}

String TCustomEdit::SelText() const {
    std::size_t from = ByteOf(SelStart()), to = ByteOf(SelStart() + SelLength());
    return Text().substr(from, to - from);
}

// Passes ByUser as false, so ReadOnly does not stop it, and the MaxLength and NumbersOnly checks
// in KeyPress do not apply. Only the letter case is enforced.
void TCustomEdit::SetSelText(const String& Value) {
    int start = SelStart();
    Replace(start, start + SelLength(), Normalised(Value), false);
}

void TCustomEdit::SelectAll() {
    SetSelection(0, Length());
}

// Clamps both ends, so callers may pass one step too far, as the arrow keys do with -1 or Length()
// + 1. The fields are set before ScrollToCaret and RestartCaret because both work from FCaret.
void TCustomEdit::SetSelection(int Anchor, int Caret) {
    Anchor = std::clamp(Anchor, 0, Length());
    Caret = std::clamp(Caret, 0, Length());
    if (Anchor == FAnchor && Caret == FCaret) return;
    bool hadSelection = FAnchor != FCaret;
    FAnchor = Anchor;
    FCaret = Caret;
    ScrollToCaret();
    if (hadSelection || Anchor != Caret) Invalidate();
    RestartCaret();
}

// Replaces the code points from From up to, but not including, To. ReadOnly stops it only for the
// user's edits. If the resulting text is the same, it returns early and leaves the undo state and
// selection as they were, with no OnChange.
void TCustomEdit::Replace(int From, int To, const String& With, bool ByUser) {
    if (ByUser && FReadOnly) return;
    const String& old = Text();
    std::size_t from = ByteOf(From), to = ByteOf(To);
    String text = old.substr(0, from) + With + old.substr(to);
    if (text == old) return;
    // The old text and selection have to be saved before the text is set below. There is a single
    // undo level, so each change overwrites the one before.
    FUndoText = old;
    FUndoAnchor = FAnchor;
    FUndoCaret = FCaret;
    FCanUndo = true;
    // The selection is in place before OnChange runs.
    int caret = From + static_cast<int>(CodePointCount(With));
    // The caret lands after the inserted text: putting "XY" over positions 1 to 3 of "abcdef"
    // gives "aXYdef" with the caret at 3. FBounds still describes the old text at this point;
    // CM_TEXTCHANGED rebuilds it and clamps both ends.
    FAnchor = FCaret = caret;
    // Tells the CM_TEXTCHANGED branch that this is an edit: it keeps the caret, scroll and undo
    // state and sets Modified instead of resetting them.
    TValueScope settingText(FSettingText, true);
    TBorderedMixin<TCustomControl>::SetText(text);
}

void TCustomEdit::Undo() {
    if (!FCanUndo) return;
    // Copies are needed because Replace overwrites the undo fields with the current state, and
    // that is also what lets the next Undo go forward again.
    String text = FUndoText;
    int anchor = FUndoAnchor, caret = FUndoCaret;
    Replace(0, Length(), text, false);
    SetSelection(anchor, caret);
}

// Steps back over spaces first and then over the word before them. In "one two", position 6 goes
// to 4, the start of "two", and position 4 goes to 0.
int TCustomEdit::WordStart(int From) const {
    std::string_view s = Text();
    int i = From;
    auto at = [&](int p) {
        std::size_t b = ByteOf(p);
        return NextCodePoint(s, b);
    };
    while (i > 0 && IsSpace(at(i - 1)))
        --i;
    while (i > 0 && !IsSpace(at(i - 1)))
        --i;
    return i;
}

// Steps over the rest of the word and then the spaces after it, so it stops at the start of the
// next word: in "one two", position 1 goes to 4.
int TCustomEdit::WordEnd(int From) const {
    std::string_view s = Text();
    int i = From, n = Length();
    auto at = [&](int p) {
        std::size_t b = ByteOf(p);
        return NextCodePoint(s, b);
    };
    while (i < n && !IsSpace(at(i)))
        ++i;
    while (i < n && IsSpace(at(i)))
        ++i;
    return i;
}

// ---- Measuring and scrolling --------------------------------------------------------------------

String TCustomEdit::Shown() const {
    if (!FPasswordChar) return Text();
    String s;
    // One mask character for each code point keeps the positions of the shown string equal to
    // those of the real text, so FBounds and FX stay the same size.
    for (int i = 0; i < Length(); ++i)
        AppendCodePoint(s, FPasswordChar);
    return s;
}

// Fills FX with the width of the first i shown characters at index i, measured on a screen DC so
// that no window is needed. Without a display driver or any text the entries stay 0, but FX still
// has its full size, so indexing by a valid position holds.
void TCustomEdit::Measure() {
    if (FMeasured) return;
    FMeasured = true;
    String shown = Shown();
    FX.assign(FBounds.size(), 0);
    if (!DisplayDriverInstalled() || shown.empty()) return;
    HDC screen = GetDC(nullptr);
    TCanvas canvas;
    canvas.SetHandle(screen);
    canvas.Font()->Assign(Font());
    HDC dc = canvas.Handle();
    std::size_t pos = 0;
    for (std::size_t i = 1; i < FX.size(); ++i) {
        NextCodePoint(shown, pos);
        TSize size;
        // Measures the whole prefix each time instead of adding up single characters, so the
        // result includes any spacing the font applies between neighbours.
        GetTextExtentPoint32(dc, std::string_view(shown).substr(0, pos), &size);
        FX[i] = size.cx;
    }
    // The canvas must let go of the DC before it is released, as it outlives the release by a
    // moment.
    canvas.SetHandle(nullptr);
    ReleaseDC(nullptr, screen);
}

TRect TCustomEdit::TextArea() const {
    TRect r = ClientRect();
    // The right edge is never left of the left one, so a very narrow control gives a width of 0
    // and not a negative one.
    return TRect{r.Left + kMargin, r.Top + kMargin, std::max(r.Left + kMargin, r.Right - kMargin), r.Bottom};
}

// Scrolls no further than it takes to bring the caret into view, keeping one pixel for the caret
// itself. With a width of 100 and the caret at 250, the scroll becomes 151 and the caret shows at
// 99. The final clamp draws the text back when it gets shorter: at a total of 200 the scroll is at
// most 101.
void TCustomEdit::ScrollToCaret() {
    Measure();
    int width = TextArea().Width();
    int caret = FX[static_cast<std::size_t>(FCaret)];
    int total = FX.back();
    int scroll = FScrollX;
    if (caret - scroll > width - 1) scroll = caret - width + 1;
    if (caret < scroll) scroll = caret;
    scroll = std::clamp(scroll, 0, std::max(0, total - width + 1));
    if (scroll != FScrollX) {
        FScrollX = scroll;
        Invalidate();
    }
}

int TCustomEdit::PositionAt(int X) {
    Measure();
    TRect area = TextArea();
    int total = FX.back();
    int offset = 0;
    // Text narrower than the area is shifted by its alignment. InvalidateCaret and Paint compute
    // the same offset, and the three must agree or clicks and the caret miss the drawn characters.
    if (total < area.Width())
        offset = FAlignment == taRightJustify ? area.Width() - total
                 : FAlignment == taCenter     ? (area.Width() - total) / 2
                                              : 0;
    int x = X - area.Left - offset + FScrollX;
    // Finds the first boundary at or after x, then steps back if the one before is strictly
    // nearer. With FX {0, 10, 20}, x = 14 gives position 1, while x = 15 is a tie and gives 2. An
    // x left of the text gives 0.
    auto it = std::lower_bound(FX.begin(), FX.end(), x);
    if (it == FX.end()) return Length();
    int i = static_cast<int>(it - FX.begin());
    if (i > 0 && x - FX[i - 1] < *it - x) --i;
    return i;
}

// ---- Keys ---------------------------------------------------------------------------------------

void TCustomEdit::KeyDown(WORD& Key, TShiftState Shift) {
    TBorderedMixin<TCustomControl>::KeyDown(Key, Shift);
    // The inherited call may end with the control being freed, so nothing of it is used after
    // that. The other key and mouse methods make the same check.
    if (IsBeingFreed()) return;
    bool shift = Shift.Contains(ssShift), ctrl = Shift.Contains(ssCtrl);
    // With Shift the anchor stays and only the caret moves; without it both move and the selection
    // collapses.
    auto moveTo = [&](int caret) { SetSelection(shift ? FAnchor : caret, caret); };
    switch (Key) {
    case VK_LEFT:
        // Without Shift or Ctrl, an arrow pressed on a selection only collapses it to the end on
        // that side; the caret does not take a further step.
        if (ctrl)
            moveTo(WordStart(FCaret));
        else if (!shift && FAnchor != FCaret)
            moveTo(SelStart());
        else
            moveTo(FCaret - 1);
        break;
    case VK_RIGHT:
        if (ctrl)
            moveTo(WordEnd(FCaret));
        else if (!shift && FAnchor != FCaret)
            moveTo(SelStart() + SelLength());
        else
            moveTo(FCaret + 1);
        break;
    case VK_HOME:
        moveTo(0);
        break;
    case VK_END:
        moveTo(Length());
        break;
    case VK_BACK:
        if (FAnchor != FCaret)
            Replace(SelStart(), SelStart() + SelLength(), String(), true);
        else if (FCaret > 0)
            Replace(ctrl ? WordStart(FCaret) : FCaret - 1, FCaret, String(), true);
        break;
    case VK_DELETE:
        if (FAnchor != FCaret)
            Replace(SelStart(), SelStart() + SelLength(), String(), true);
        else if (FCaret < Length())
            Replace(FCaret, FCaret + 1, String(), true);
        break;
    case 'A':
        // Without Ctrl this is an ordinary letter: returning here leaves Key untouched, so it can
        // still arrive in KeyPress as a character.
        if (!ctrl) return;
        SelectAll();
        break;
    case 'Z':
        if (!ctrl) return;
        if (!FReadOnly) Undo();
        break;
    default:
        return;
    }
    // A zero Key marks the key as handled. This includes keys that changed nothing, such as
    // Backspace at position 0 or Ctrl+Z in a read-only control.
    Key = 0;
}

void TCustomEdit::KeyPress(char32_t& Key) {
    TBorderedMixin<TCustomControl>::KeyPress(Key);
    if (IsBeingFreed()) return;
    // Control characters are not text. Backspace, for one, also arrives as character 8 after
    // KeyDown has already done the deleting.
    if (Key < 32 || Key == 127 || FReadOnly) return;
    if (FNumbersOnly && (Key < U'0' || Key > U'9')) return;
    String typed;
    AppendCodePoint(typed, Key);
    typed = Normalised(typed);
    // The selection is about to be replaced, so it does not count. With MaxLength 5 and five
    // characters of which two are selected, 5 - 2 + 1 = 4 and the key is accepted; with nothing
    // selected, 6 is over the limit.
    if (FMaxLength > 0 && Length() - SelLength() + static_cast<int>(CodePointCount(typed)) > FMaxLength)
        return;
    Replace(SelStart(), SelStart() + SelLength(), typed, true);
}

// ---- Mouse --------------------------------------------------------------------------------------

void TCustomEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TBorderedMixin<TCustomControl>::MouseDown(Button, Shift, X, Y);
    if (IsBeingFreed()) return;
    if (Button != mbLeft) return;
    int pos = PositionAt(X);
    // Widens the clicked position both ways up to the nearest spaces, without taking them in.
    // FSelecting is not set, so moving the mouse afterwards leaves the word selected.
    if (Shift.Contains(ssDouble)) {
        int start = pos, end = pos;
        std::string_view s = Text();
        auto at = [&](int p) {
            std::size_t b = ByteOf(p);
            return NextCodePoint(s, b);
        };
        while (start > 0 && !IsSpace(at(start - 1)))
            --start;
        while (end < Length() && !IsSpace(at(end)))
            ++end;
        SetSelection(start, end);
        return;
    }
    FSelecting = true;
    // With Shift the old anchor stays and the selection runs to the click; otherwise the click
    // becomes the anchor that MouseMove drags from.
    SetSelection(Shift.Contains(ssShift) ? FAnchor : pos, pos);
}

void TCustomEdit::MouseMove(TShiftState Shift, int X, int Y) {
    TBorderedMixin<TCustomControl>::MouseMove(Shift, X, Y);
    if (IsBeingFreed()) return;
    if (FSelecting) SetSelection(FAnchor, PositionAt(X));
}

void TCustomEdit::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // The drag ends before the inherited MouseUp runs, and no member is used after that call.
    if (Button == mbLeft) FSelecting = false;
    TBorderedMixin<TCustomControl>::MouseUp(Button, Shift, X, Y);
}

// GetKeyState is negative while a key is down, so the test below holds only when the left button
// is up.
void TCustomEdit::DoEnter() {
    // Focus that comes with a click leaves the selection to the click.
    if (FAutoSelect && GetKeyState(VK_LBUTTON) >= 0) SelectAll();
    TBorderedMixin<TCustomControl>::DoEnter();
}

// ---- Caret --------------------------------------------------------------------------------------

void TCustomEdit::InvalidateCaret() {
    if (!HandleAllocated()) return;
    Measure();
    TRect area = TextArea();
    int total = FX.back();
    int offset = 0;
    if (total < area.Width())
        offset = FAlignment == taRightJustify ? area.Width() - total
                 : FAlignment == taCenter     ? (area.Width() - total) / 2
                                              : 0;
    int x = area.Left + offset - FScrollX + FX[static_cast<std::size_t>(FCaret)];
    // A strip of three pixels around the one-pixel caret, so a blink repaints only that and not
    // the whole control.
    TRect r{x - 1, area.Top, x + 2, area.Bottom};
    InvalidateRect(Handle(), &r, FALSE);
}

// Shows the caret at once and sets the timer again under the same id, which restarts its interval.
// The caret therefore stays solid while it keeps moving and blinks only after 530 ms of rest.
void TCustomEdit::RestartCaret() {
    if (!HandleAllocated() || !Focused()) return;
    FCaretOn = true;
    SetTimer(Handle(), kCaretTimer, kCaretBlink);
    FBlinking = true;
    InvalidateCaret();
}

// FCaretOn is cleared before the strip is invalidated, so the next Paint leaves the caret out.
void TCustomEdit::StopCaret() {
    if (FBlinking && HandleAllocated()) KillTimer(Handle(), kCaretTimer);
    FBlinking = false;
    FCaretOn = false;
    InvalidateCaret();
}

// ---- Painting -----------------------------------------------------------------------------------

void TCustomEdit::Paint() {
    Measure();
    TCanvas* canvas = Canvas();
    TRect client = ClientRect();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(StyledFaceColor(this, scEdit));
    canvas->FillRect(client);
    TRect area = TextArea();
    HDC dc = canvas->Handle();
    // The clip goes back afterwards; SaveDC would also take back the canvas's objects.
    HRGN clip = CreateRectRgn(0, 0, 0, 0);
    // GetClipRgn copies into an existing region, hence the empty one made above, and returns 1
    // only if the DC had a clip. Otherwise the end of Paint selects a null region, which removes
    // the clip set here.
    bool hadClip = GetClipRgn(dc, clip) == 1;
    IntersectClipRect(dc, area.Left, area.Top, area.Right, area.Bottom);
    canvas->Font()->Assign(Font());
    TColor textColor = StyledFontColor(this, sfEditBoxTextNormal, sfEditBoxTextDisabled, Enabled());
    int lineHeight = FontLineHeight(Font());
    if (Text().empty() && !FTextHint.empty() && !Focused()) {
        canvas->Font()->SetColor(StyledSysColor(clGrayText));
        canvas->Brush()->SetStyle(bsClear);
        canvas->TextOut(area.Left, area.Top, FTextHint);
    } else {
        String shown = Shown();
        int total = FX.back();
        int offset = 0;
        if (total < area.Width())
            offset = FAlignment == taRightJustify ? area.Width() - total
                     : FAlignment == taCenter     ? (area.Width() - total) / 2
                                                  : 0;
        int x0 = area.Left + offset - FScrollX;
        canvas->Font()->SetColor(textColor);
        canvas->Brush()->SetStyle(bsClear);
        canvas->TextOut(x0, area.Top, shown);
        if (SelLength() > 0 && (Focused() || !FHideSelection)) {
            TRect sel{x0 + FX[static_cast<std::size_t>(SelStart())], area.Top,
                      x0 + FX[static_cast<std::size_t>(SelStart() + SelLength())], area.Top + lineHeight};
            canvas->Brush()->SetStyle(bsSolid);
            canvas->Brush()->SetColor(StyledSysColor(clHighlight));
            canvas->Font()->SetColor(StyledSysColor(clHighlightText));
            // Draws the whole text again from the same x0, limited to the selection's rectangle,
            // so the highlighted characters fall exactly on the ones below them.
            canvas->TextRect(sel, x0, area.Top, shown);
        }
        // The caret comes last, so that the highlight does not cover it.
        if (CaretShown()) {
            int x = x0 + FX[static_cast<std::size_t>(FCaret)];
            canvas->Brush()->SetStyle(bsSolid);
            canvas->Brush()->SetColor(textColor);
            canvas->FillRect(TRect{x, area.Top, x + 1, area.Top + lineHeight});
        }
    }
    SelectClipRgn(dc, hadClip ? clip : nullptr);
    DeleteObject(clip);
}

// ---- Messages -----------------------------------------------------------------------------------

void TCustomEdit::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        // Asks a dialog to leave the arrow keys and characters to the control. Tab is not claimed,
        // so it still moves the focus.
        Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        return;
    case WM_TIMER:
        if (Message.WParam == kCaretTimer) {
            FCaretOn = !FCaretOn;
            InvalidateCaret();
            return;
        }
        break;
    case WM_SETFOCUS:
        TBorderedMixin<TCustomControl>::Dispatch(Message);
        // RestartCaret does nothing without the focus, so the inherited handling goes first. It
        // may also affect the window, hence the handle check before the frame is redrawn;
        // RDW_FRAME makes the border repaint in its focused look.
        RestartCaret();
        Invalidate();
        if (HandleAllocated())
            RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
        return;
    case WM_KILLFOCUS:
        TBorderedMixin<TCustomControl>::Dispatch(Message);
        StopCaret();
        FSelecting = false;
        Invalidate();
        if (HandleAllocated())
            RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
        return;
    case WM_NCPAINT: {
        // Under the visual theme or a custom style the border is the style's edit frame.
        TThemedEdit look = !Enabled()  ? teEditBorderNoScrollDisabled
                           : Focused() ? teEditBorderNoScrollFocused
                                       : teEditBorderNoScrollNormal;
        if (PaintStyledClientEdge(this, look)) {
            Message.Result = 0;
            return;
        }
        break;
    }
    case CM_TEXTCHANGED: {
        // Code points of the new text.
        const String& text = Text();
        // Starts with boundary 0 and adds the end of each code point, so an empty text still has
        // one entry and Length() is 0.
        FBounds.assign(1, 0);
        for (std::size_t pos = 0; pos < text.size();) {
            NextCodePoint(text, pos);
            FBounds.push_back(pos);
        }
        FMeasured = false;
        if (FSettingText) {
            FModified = true;
        } else {
            // The text was set as a whole, so the old positions and undo state mean nothing for
            // it.
            FAnchor = FCaret = 0;
            FScrollX = 0;
            FModified = false;
            FCanUndo = false;
        }
        FAnchor = std::clamp(FAnchor, 0, Length());
        FCaret = std::clamp(FCaret, 0, Length());
        ScrollToCaret();
        RestartCaret();
        Invalidate();
        // Comes last, so an OnChange handler that reads the selection or calls PositionAt finds
        // them matching the new text.
        Change();
        return;
    }
    case CM_FONTCHANGED:
        TBorderedMixin<TCustomControl>::Dispatch(Message);
        // A new font changes the widths and the line height but not the code point boundaries, so
        // FBounds is kept.
        FMeasured = false;
        AdjustHeight();
        return;
    case CM_ENABLEDCHANGED:
        TBorderedMixin<TCustomControl>::Dispatch(Message);
        if (HandleAllocated())
            RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
        return;
    }
    TBorderedMixin<TCustomControl>::Dispatch(Message);
}

} // namespace vcl
