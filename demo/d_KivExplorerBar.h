// SPDX-License-Identifier: MIT
// TForm1: the demo window, the explorer bar on the left and its control panel on the right,
// built from its stored description; the handlers below are the whole of its logic.
#pragma once

#include "bar/KivExplorerBar.h"
#include "html/KivBarHTMLLabel.h"
#include "platform/graphics/ImageList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/stdctrls/ExtCtrls.h"

namespace kiv::demo {

// Declares the window's components as public fields that start null and are filled from the
// description by name. The handlers are public members so that the class registration can publish
// them under the same names. Two storages and two theme controllers exist side by side, and the
// bar uses one of each at a time.
class TForm1 : public vcl::TForm {
    VCL_CLASS(TForm1, vcl::TForm)
public:
    explicit TForm1(vcl::TComponent* AOwner);

    vcl::TSplitter* Splitter1 = nullptr;
    // Takes its sections from one of the storages and its look from one of the controllers below.
    TKivExplorerBar* KivExplorerBar = nullptr;
    // Shows the caption of the item under the mouse, and is emptied when the mouse leaves.
    vcl::TStatusBar* statbar = nullptr;
    vcl::TPanel* Panel1 = nullptr;
    TKivBarHTMLLabel* KivBarHTMLLabel1 = nullptr;
    TKivBarHTMLLabel* KivBarHTMLLabel2 = nullptr;
    vcl::TLabel* Label1 = nullptr;
    // Its Tag is state as well: 0 while the first storage is in use, 1 after a switch to the
    // second.
    vcl::TButton* Button2 = nullptr;
    vcl::TTreeView* TreeView = nullptr;
    vcl::TButton* Button3 = nullptr;
    vcl::TButton* Button4 = nullptr;
    vcl::TListBox* ListBox = nullptr;
    vcl::TButton* Button1 = nullptr;
    vcl::TButton* Button5 = nullptr;
    // Mirrors and sets CtlXP on the controller in use, so it has to be refreshed when the
    // controller changes.
    vcl::TCheckBox* CheckBox1 = nullptr;
    // Lists the registered style names; picking one restyles the whole application.
    vcl::TComboBox* ComboBox1 = nullptr;
    vcl::TImageList* ImageList1 = nullptr;
    TKivExplorerBarStorage* KivExplorerBarStorage1 = nullptr;
    TKivExplorerBarStorage* KivExplorerBarStorage2 = nullptr;
    TKivExplorerBarController* KivExplorerBarControllerOrg = nullptr;
    TKivExplorerBarController* KivExplorerBarControllerNew = nullptr;

    void FormCreate(vcl::TObject* Sender);
    void Button1Click(vcl::TObject* Sender);
    void Button2Click(vcl::TObject* Sender);
    void Button3Click(vcl::TObject* Sender);
    void Button4Click(vcl::TObject* Sender);
    void Button5Click(vcl::TObject* Sender);
    void CheckBox1Click(vcl::TObject* Sender);
    void ComboBox1Change(vcl::TObject* Sender);
    // Item events: Sender is the TKivExplorerBarItem.
    void ItemClicked(vcl::TObject* Sender);
    void ItemMouseEnter(vcl::TObject* Sender);
    void ItemMouseExit(vcl::TObject* Sender);
    // Height is passed by reference, and the handler answers by overwriting it.
    void KivExplorerBarStorage2Sections1MeasureHeight(TKivExplorerBarSection* Sender, int& Height);
    void KivExplorerBarStorage2Sections1DrawInfo(TKivExplorerBarSection* Sender,
                                                 const TKivBarDrawInfo& DrawInfo);
    // Changes Font alone; Caption could be replaced through its reference but is left as it is.
    void KivExplorerBarStorage1Sections2Items3GetItemSettings(vcl::TObject* Sender,
                                                              TKivExplorerBarSection* Section,
                                                              TKivExplorerBarItem* Item, vcl::TFont* Font,
                                                              String& Caption);

private:
    // Call after each change of Button2's Tag, from which the caption is derived.
    void UpdateStorageButtonCaption();
    void FillStyleList();
};

extern TForm1* Form1;

} // namespace kiv::demo
