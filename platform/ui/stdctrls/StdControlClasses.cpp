// SPDX-License-Identifier: MIT
#include "platform/ui/stdctrls/StdControlClasses.h"

#include "platform/ui/stdctrls/ComStatusBar.h"
#include "platform/ui/stdctrls/ComTreeView.h"
#include "platform/ui/stdctrls/ExtCtrls.h"
#include "platform/ui/stdctrls/Menus.h"
#include "platform/ui/stdctrls/StdButtons.h"
#include "platform/ui/stdctrls/StdComboBox.h"
#include "platform/ui/stdctrls/StdEdit.h"
#include "platform/ui/stdctrls/StdLabel.h"
#include "platform/ui/stdctrls/StdListBox.h"
#include "platform/ui/stdctrls/StdScrollBar.h"
#include "platform/ui/styles/StyleManager.h"

namespace vcl {

void RegisterStdControlClasses() {
    const TClass classes[] = {
        TLabel::StaticClass(),       TButton::StaticClass(),    TCheckBox::StaticClass(),
        TRadioButton::StaticClass(), TEdit::StaticClass(),      TListBox::StaticClass(),
        TComboBox::StaticClass(),    TScrollBar::StaticClass(), TPanel::StaticClass(),
        TSplitter::StaticClass(),    TStatusBar::StaticClass(), TTreeView::StaticClass(),
        TMenuItem::StaticClass(),    TPopupMenu::StaticClass(),
    };
    for (TClass cls : classes)
        RegisterClass(cls);
    // Under a custom style the controls with window scroll bars have them drawn and
    // operated by the style, border included.
    static const bool hooks = [] {
        TCustomStyleEngine::RegisterStyleHook<TCustomListBox, TScrollingStyleHook>("TScrollingStyleHook");
        TCustomStyleEngine::RegisterStyleHook<TCustomTreeView, TScrollingStyleHook>("TScrollingStyleHook");
        return true;
    }();
    (void)hooks;
}

} // namespace vcl
