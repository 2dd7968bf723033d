// SPDX-License-Identifier: MIT
#include "demo/d_KivExplorerBar.h"

#include "core/KivApplication.h"
#include "demo/KivDemoGlyphs.h"
#include "platform/ui/styles/StyleManager.h"

namespace kiv::demo {

using namespace vcl;

// Runs the demo window, whose controls come from a stored description. The class registration
// publishes the handlers by name and the constructor registers the fields, so the description can
// refer to both. FormCreate then sets the first captions and fills the style list. After that the
// handlers act on the bar: they switch its section storage and theme controller, open and close
// its sections, and report item events. Button2's Tag holds which storage is in use.
TForm1* Form1 = nullptr;

VCL_CLASS_IMPL(TForm1) {
    c.Method<&TForm1::FormCreate>("FormCreate");
    c.Method<&TForm1::Button1Click>("Button1Click");
    c.Method<&TForm1::Button2Click>("Button2Click");
    c.Method<&TForm1::Button3Click>("Button3Click");
    c.Method<&TForm1::Button4Click>("Button4Click");
    c.Method<&TForm1::Button5Click>("Button5Click");
    c.Method<&TForm1::CheckBox1Click>("CheckBox1Click");
    c.Method<&TForm1::ComboBox1Change>("ComboBox1Change");
    c.Method<&TForm1::ItemClicked>("ItemClicked");
    c.Method<&TForm1::ItemMouseEnter>("ItemMouseEnter");
    c.Method<&TForm1::ItemMouseExit>("ItemMouseExit");
    c.Method<&TForm1::KivExplorerBarStorage2Sections1MeasureHeight>(
        "KivExplorerBarStorage2Sections1MeasureHeight");
    c.Method<&TForm1::KivExplorerBarStorage2Sections1DrawInfo>("KivExplorerBarStorage2Sections1DrawInfo");
    c.Method<&TForm1::KivExplorerBarStorage1Sections2Items3GetItemSettings>(
        "KivExplorerBarStorage1Sections2Items3GetItemSettings");
}

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner) {
    // Each string must match the component's name in the description. All registrations have to
    // precede LoadDescription, as the fields are null until it runs.
    Field(Splitter1, "Splitter1");
    Field(KivExplorerBar, "KivExplorerBar");
    Field(statbar, "statbar");
    Field(Panel1, "Panel1");
    Field(KivBarHTMLLabel1, "KivBarHTMLLabel1");
    Field(KivBarHTMLLabel2, "KivBarHTMLLabel2");
    Field(Label1, "Label1");
    Field(Button2, "Button2");
    Field(TreeView, "TreeView");
    Field(Button3, "Button3");
    Field(Button4, "Button4");
    Field(ListBox, "ListBox");
    Field(Button1, "Button1");
    Field(Button5, "Button5");
    Field(CheckBox1, "CheckBox1");
    Field(ComboBox1, "ComboBox1");
    Field(ImageList1, "ImageList1");
    Field(KivExplorerBarStorage1, "KivExplorerBarStorage1");
    Field(KivExplorerBarStorage2, "KivExplorerBarStorage2");
    Field(KivExplorerBarControllerOrg, "KivExplorerBarControllerOrg");
    Field(KivExplorerBarControllerNew, "KivExplorerBarControllerNew");
    LoadDescription();
    // The image list exists only once the description is loaded, so its pictures are drawn last.
    if (ImageList1) FillDemoTreeImages(ImageList1);
}

void TForm1::FormCreate(TObject*) {
    ListBox->SetDoubleBuffered(false);
    // The box can be used only where the library reports support for XP themes.
    CheckBox1->SetEnabled(KivApplication()->XPThemesSupported());
    UpdateStorageButtonCaption();
    FillStyleList();
}

void TForm1::UpdateStorageButtonCaption() {
    // The caption names the storage a click would bring, not the one shown: Tag 0 means the first
    // is in use, so it offers the second.
    Button2->SetCaption(Button2->Tag() != 0 ? "Switch to First Storage" : "Switch to Second Storage");
}

void TForm1::FillStyleList() {
    // Names are appended without clearing the list, so a second call would list each style twice.
    for (const String& name : TStyleManager::StyleNames())
        ComboBox1->Items()->Add(name);
    Label1->SetVisible(true);
    ComboBox1->SetVisible(true);
}

void TForm1::Button1Click(TObject*) {
    KivExplorerBar->ExpandAll();
}

void TForm1::Button5Click(TObject*) {
    KivExplorerBar->CollapseAll();
}

void TForm1::Button2Click(TObject*) {
    // Storage, Tag and caption change together; setting the storage elsewhere without the Tag
    // would make the caption wrong.
    if (Button2->Tag() != 0) {
        KivExplorerBar->SetSectionStorage(KivExplorerBarStorage1);
        Button2->SetTag(0);
    } else {
        KivExplorerBar->SetSectionStorage(KivExplorerBarStorage2);
        Button2->SetTag(1);
    }
    UpdateStorageButtonCaption();
}

void TForm1::Button3Click(TObject*) {
    // A bar with any controller other than the original one, or with none, goes to the original. A
    // controller is therefore set before the check box reads it.
    if (KivExplorerBar->ThemeController() == KivExplorerBarControllerOrg)
        KivExplorerBar->SetThemeController(KivExplorerBarControllerNew);
    else
        KivExplorerBar->SetThemeController(KivExplorerBarControllerOrg);
    // Each controller has its own CtlXP setting, so the box is brought in line with the one now in
    // use.
    CheckBox1->SetChecked(KivExplorerBar->ThemeController()->CtlXP());
}

void TForm1::Button4Click(TObject*) {
    // The section goes into the storage in use at the time of the click, so switching to the other
    // storage does not carry it along.
    TKivExplorerBarSection* section = KivExplorerBar->SectionStorage()->Sections()->Add();
    section->SetCaption("Runtime section");
    section->SetHeight(50);
}

void TForm1::CheckBox1Click(TObject*) {
    KivExplorerBar->ThemeController()->SetCtlXP(CheckBox1->Checked());
}

void TForm1::ComboBox1Change(TObject*) {
    // With nothing selected the index is negative and cannot be used to look up a name, so the
    // "Windows" style is applied.
    if (ComboBox1->ItemIndex() < 0)
        TStyleManager::SetStyle("Windows");
    else
        TStyleManager::SetStyle(ComboBox1->Items()->Strings(ComboBox1->ItemIndex()));
}

void TForm1::ItemClicked(TObject* Sender) {
    ShowMessage("Click on " + As<TKivExplorerBarItem>(Sender)->Caption());
}

void TForm1::ItemMouseEnter(TObject* Sender) {
    statbar->SetSimpleText("MouseOver: " + As<TKivExplorerBarItem>(Sender)->Caption());
}

void TForm1::ItemMouseExit(TObject*) {
    statbar->SetSimpleText("");
}

void TForm1::KivExplorerBarStorage2Sections1MeasureHeight(TKivExplorerBarSection*, int& Height) {
    // The section's height is returned through the reference, here 100 whatever value came in.
    Height = 100;
}

void TForm1::KivExplorerBarStorage2Sections1DrawInfo(TKivExplorerBarSection*,
                                                     const TKivBarDrawInfo& DrawInfo) {
    TCanvas* canvas = DrawInfo.PaintInfo.Canvas;
    const TRect& r = DrawInfo.PaintInfo.Rect;
    // The two lines below join opposite corners of the section's rectangle in red; MoveTo sets a
    // start point without drawing.
    canvas->Pen()->SetColor(clRed);
    canvas->MoveTo(r.Left, r.Top);
    canvas->LineTo(r.Right, r.Bottom);
    canvas->MoveTo(r.Right, r.Top);
    canvas->LineTo(r.Left, r.Bottom);
    canvas->TextOut(2, 30, "OwnerDraw");
}

void TForm1::KivExplorerBarStorage1Sections2Items3GetItemSettings(TObject*, TKivExplorerBarSection*,
                                                                  TKivExplorerBarItem*, TFont* Font,
                                                                  String&) {
    // Bold is added to the styles already set, so an underline, for example, is kept.
    Font->SetStyle(Font->Style() + fsBold);
}

} // namespace kiv::demo
