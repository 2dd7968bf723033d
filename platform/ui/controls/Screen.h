// SPDX-License-Identifier: MIT
// TScreen (the screen and the program's forms) and TMouse (the pointer).
#pragma once

#include "platform/ui/controls/Form.h"

#include <vector>

namespace vcl {

class TDataModule;

class TScreen : public TComponent {
    VCL_CLASS(TScreen, TComponent)
public:
    explicit TScreen(TComponent* AOwner);

    int Width() const;
    int Height() const;
    int PixelsPerInch() const;
    TRect WorkAreaRect() const { return TRect{0, 0, Width(), Height()}; }

    // A cursor for the whole screen; crDefault lets every control show its own.
    TCursor Cursor() const { return ScreenCursorValue(); }
    void SetCursor(TCursor Value);
    HCURSOR Cursors(TCursor Index) const { return CursorHandle(Index); }
    void SetCursors(TCursor Index, HCURSOR Handle) { SetCursorHandle(Index, Handle); }

    int FormCount() const { return static_cast<int>(FForms.size()); }
    TCustomForm* Forms(int Index) const;
    int CustomFormCount() const { return FormCount(); }
    TCustomForm* CustomForms(int Index) const { return Forms(Index); }
    // The form whose window is active, or null.
    TCustomForm* ActiveForm() const;
    TWinControl* ActiveControl() const;
    int DataModuleCount() const { return static_cast<int>(FDataModules.size()); }
    TDataModule* DataModules(int Index) const;

    TFont* HintFont() const { return FHintFont.get(); }

    // Kept by the forms and data modules themselves.
    void AddForm(TCustomForm* Form);
    void RemoveForm(TCustomForm* Form);
    void AddDataModule(TDataModule* Module);
    void RemoveDataModule(TDataModule* Module);

private:
    std::vector<TCustomForm*> FForms;
    std::vector<TDataModule*> FDataModules;
    std::unique_ptr<TFont> FHintFont;
};

class TMouse {
public:
    TPoint CursorPos() const;
    void SetCursorPos(TPoint Value);
    HWND Capture() const { return GetCapture(); }
    void SetCapture(HWND Value);
    bool WheelPresent() const { return true; }
    // The backend's setting, else the platform's default of 3.
    int WheelScrollLines() const;
    bool IsDragging() const { return false; }
};

extern TScreen* Screen;
extern TMouse* Mouse;

} // namespace vcl
