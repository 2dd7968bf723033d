// SPDX-License-Identifier: MIT
// TCustomEdit / TEdit: a single line of editable text with a caret and a selection.
//
// Positions (SelStart, SelLength) count code points. The keyboard: arrows (with Ctrl by
// words, with Shift extending the selection), Home, End, Backspace, Delete, Ctrl+A;
// typed characters replace the selection. The mouse places the caret, drags a selection,
// Shift+click extends it and a double click selects a word. Every change of Text, by the
// user or by code, raises OnChange; the user's changes also set Modified.
#pragma once

#include "platform/ui/controls/CustomControl.h"
#include "platform/ui/stdctrls/StdCtrlsCommon.h"

#include <vector>

namespace vcl {

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
const TEnumInfo& EditCharCaseInfo();

class TCustomEdit : public TBorderedMixin<TCustomControl> {
    VCL_CLASS(TCustomEdit, TBorderedMixin<TCustomControl>)
protected:
    std::unique_ptr<TAccessible> CreateAccessible() override;

public:
    explicit TCustomEdit(TComponent* AOwner);
    ~TCustomEdit() override;

    // Where the text sits when it is narrower than the control.
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    // Entering the control with the keyboard selects all of its text.
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool Value) { FAutoSelect = Value; }
    // The height follows the font: a line and the border.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    TEditCharCase CharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase Value);
    // The selection shows only while the control has the focus.
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool Value);
    // The most code points the user may type; 0: no limit. Text set by code is not cut.
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int Value) { FMaxLength = Value < 0 ? 0 : Value; }
    bool NumbersOnly() const { return FNumbersOnly; }
    void SetNumbersOnly(bool Value) { FNumbersOnly = Value; }
    // Shown instead of every character; 0: the text itself.
    char32_t PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(char32_t Value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    // Shown in grey while the text is empty and the control has no focus.
    const String& TextHint() const { return FTextHint; }
    void SetTextHint(const String& Value);

    bool Modified() const { return FModified; }
    void SetModified(bool Value) { FModified = Value; }
    int SelStart() const;
    void SetSelStart(int Value);
    int SelLength() const;
    void SetSelLength(int Value);
    String SelText() const;
    // Replaces the selection (an edit, like typing it).
    void SetSelText(const String& Value);
    void SelectAll();
    void ClearSelection() { SetSelText(String()); }
    void Clear() { SetText(String()); }
    bool CanUndo() const { return FCanUndo; }
    // Back to the text before the last change (a second Undo redoes it).
    void Undo();

    void SetText(const String& Value) override;
    void Dispatch(TMessage& Message) override;
    void Loaded() override;

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent v) { FOnChange = std::move(v); }

    // The caret's position in code points, and whether it shows now (it blinks).
    int CaretPos() const;
    bool CaretShown() const { return FCaretOn && Focused(); }
    // The code point boundary nearest to client x.
    int PositionAt(int X);

    // String forms of PasswordChar for stored descriptions.
    String PasswordCharText() const;
    void SetPasswordCharText(const String& Value);

protected:
    virtual void Change();
    void CreateParams(TCreateParams& Params) override;
    void Paint() override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DoEnter() override;
    void Ctl3DChanged() override;
    void BorderChanged() override;
    // The rectangle the text is drawn in.
    TRect TextArea() const;

private:
    // Byte offsets of the code point boundaries, and their x (before scrolling).
    void Measure();
    std::size_t ByteOf(int Position) const;
    int Length() const { return static_cast<int>(FBounds.size()) - 1; }
    void SetSelection(int Anchor, int Caret);
    void Replace(int From, int To, const String& With, bool ByUser);
    int WordStart(int From) const;
    int WordEnd(int From) const;
    String Shown() const;
    String Normalised(const String& S) const;
    void ScrollToCaret();
    void AdjustHeight();
    void RestartCaret();
    void StopCaret();
    void InvalidateCaret();

    TAlignment FAlignment = taLeftJustify;
    bool FAutoSelect = true;
    bool FAutoSize = true;
    TEditCharCase FCharCase = ecNormal;
    bool FHideSelection = true;
    int FMaxLength = 0;
    bool FNumbersOnly = false;
    char32_t FPasswordChar = 0;
    bool FReadOnly = false;
    String FTextHint;
    TNotifyEvent FOnChange;

    bool FModified = false;
    int FAnchor = 0; // code points
    int FCaret = 0;
    int FScrollX = 0;
    bool FSelecting = false;
    bool FCaretOn = false;
    bool FBlinking = false;
    bool FCanUndo = false;
    String FUndoText;
    int FUndoAnchor = 0, FUndoCaret = 0;
    std::vector<std::size_t> FBounds{0};
    std::vector<int> FX{0};
    bool FMeasured = false;
    bool FSettingText = false;
};

class TEdit : public TCustomEdit {
    VCL_CLASS(TEdit, TCustomEdit)
public:
    explicit TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}
};

} // namespace vcl
