// SPDX-License-Identifier: MIT
// ShowMessage: a modal message box with the text and an OK button.
#pragma once

#include "platform/ui/controls/Form.h"

namespace vcl {

// Shows Msg in a modal box and returns when it is closed (OK, Enter, Space, Escape,
// or closing the window). The box is a dialog window of the window that was active,
// centred on it.
void ShowMessage(const String& Msg);

// The box ShowMessage shows (tests find it through SetModalLoopHook).
class TMessageForm : public TForm {
    VCL_CLASS(TMessageForm, TForm)
public:
    explicit TMessageForm(TComponent* AOwner);
    void SetMessage(const String& Text);
    const String& Message() const { return FMessage; }
    TControl* OkButton() const { return FButton; }

protected:
    void Paint() override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    std::unique_ptr<TAccessible> CreateAccessible() override;

private:
    String FMessage;
    TRect FTextRect;
    TControl* FButton = nullptr;
};

} // namespace vcl
