// SPDX-License-Identifier: MIT
#include "demo/ControlGallery.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/ImageList.h"
#include "platform/rtl/Reader.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/stdctrls/ExtCtrls.h"
#include "platform/ui/stdctrls/Menus.h"
#include "platform/ui/styles/StyleManager.h"
#include "platform/ui/themes/UxTheme.h"

namespace vcl {

namespace {

// The form in the text format that ReadRootComponent reads. LoadControlGallery finds components by
// the names given here, so a renamed object has to be renamed there too, and its class has to
// match the type asked for. The main areas add up to the client size: 200 for the tree, 3 for the
// splitter and 616 for the panel make 819 across, and 546 plus 19 for the status bar make 565
// down. MenuOpen's ImageIndex counts in the order in which FillImages adds its pictures.
const char* kGalleryDescription = R"(object ControlGallery: TForm
  Caption = 'Standard controls'
  ClientHeight = 565
  ClientWidth = 819
  Position = poScreenCenter
  object Tree: TTreeView
    Left = 0
    Top = 0
    Width = 200
    Height = 546
    Align = alLeft
    HideSelection = False
    TabOrder = 0
  end
  object Splitter1: TSplitter
    Left = 200
    Top = 0
    Width = 3
    Height = 546
  end
  object Status: TStatusBar
    Left = 0
    Top = 546
    Width = 819
    Height = 19
    SimplePanel = True
    SimpleText = 'Ready'
  end
  object Client: TPanel
    Left = 203
    Top = 0
    Width = 616
    Height = 546
    Align = alClient
    BevelOuter = bvNone
    TabOrder = 1
    object LabelButtons: TLabel
      Left = 16
      Top = 12
      Caption = 'Buttons'
    end
    object ButtonDefault: TButton
      Left = 16
      Top = 32
      Width = 90
      Height = 25
      Caption = 'Default'
      Default = True
      TabOrder = 0
    end
    object ButtonNormal: TButton
      Left = 112
      Top = 32
      Width = 90
      Height = 25
      Caption = '&Normal'
      TabOrder = 1
    end
    object ButtonDisabled: TButton
      Left = 208
      Top = 32
      Width = 90
      Height = 25
      Caption = 'Disabled'
      Enabled = False
      TabOrder = 2
    end
    object CheckChecked: TCheckBox
      Left = 16
      Top = 72
      Width = 120
      Height = 17
      Caption = 'Checked'
      TabOrder = 3
      Checked = True
      State = cbChecked
    end
    object CheckUnchecked: TCheckBox
      Left = 16
      Top = 94
      Width = 120
      Height = 17
      Caption = 'Unchecked'
      TabOrder = 4
    end
    object CheckGrayed: TCheckBox
      Left = 16
      Top = 116
      Width = 120
      Height = 17
      Caption = 'Grayed'
      TabOrder = 5
      AllowGrayed = True
      State = cbGrayed
    end
    object CheckDisabled: TCheckBox
      Left = 16
      Top = 138
      Width = 120
      Height = 17
      Caption = 'Disabled'
      Enabled = False
      TabOrder = 6
      Checked = True
      State = cbChecked
    end
    object RadioFirst: TRadioButton
      Left = 150
      Top = 72
      Width = 130
      Height = 17
      Caption = 'First choice'
      TabOrder = 7
      TabStop = True
      Checked = True
    end
    object RadioSecond: TRadioButton
      Left = 150
      Top = 94
      Width = 130
      Height = 17
      Caption = 'Second choice'
      TabOrder = 8
    end
    object RadioDisabled: TRadioButton
      Left = 150
      Top = 116
      Width = 130
      Height = 17
      Caption = 'Disabled choice'
      Enabled = False
      TabOrder = 9
    end
    object LabelText: TLabel
      Left = 320
      Top = 12
      Caption = 'Text'
    end
    object EditText: TEdit
      Left = 320
      Top = 32
      Width = 180
      Height = 21
      TabOrder = 10
      Text = 'Some text'
    end
    object EditHint: TEdit
      Left = 320
      Top = 60
      Width = 180
      Height = 21
      TabOrder = 11
      TextHint = 'Type here'
    end
    object EditPassword: TEdit
      Left = 320
      Top = 88
      Width = 180
      Height = 21
      PasswordChar = '*'
      TabOrder = 12
      Text = 'secret'
    end
    object EditDisabled: TEdit
      Left = 320
      Top = 116
      Width = 180
      Height = 21
      Enabled = False
      TabOrder = 13
      Text = 'Disabled'
    end
    object LabelStyle: TLabel
      Left = 320
      Top = 150
      Caption = 'Style'
    end
    object StyleList: TComboBox
      Left = 320
      Top = 168
      Width = 180
      Height = 21
      Style = csDropDownList
      TabOrder = 14
    end
    object ThemeBox: TCheckBox
      Left = 320
      Top = 198
      Width = 160
      Height = 17
      Caption = 'Visual theme'
      TabOrder = 15
    end
    object LabelLists: TLabel
      Left = 16
      Top = 170
      Caption = 'Lists and scroll bars'
    end
    object List: TListBox
      Left = 16
      Top = 190
      Width = 180
      Height = 150
      TabOrder = 16
      ItemHeight = 13
      Items.Strings = (
        'Line 1'
        'Line 2'
        'Line 3'
        'Line 4'
        'Line 5'
        'Line 6'
        'Line 7'
        'Line 8'
        'Line 9'
        'Line 10'
        'Line 11'
        'Line 12'
        'Line 13')
    end
    object BarVertical: TScrollBar
      Left = 210
      Top = 190
      Width = 17
      Height = 150
      TabOrder = 17
      Kind = sbVertical
      PageSize = 10
      Position = 60
    end
    object BarHorizontal: TScrollBar
      Left = 16
      Top = 350
      Width = 280
      Height = 17
      TabOrder = 18
      PageSize = 20
      Position = 30
    end
    object LabelPanels: TLabel
      Left = 320
      Top = 232
      Caption = 'Panels'
    end
    object PanelRaised: TPanel
      Left = 320
      Top = 252
      Width = 130
      Height = 40
      Caption = 'Raised'
      TabOrder = 19
    end
    object PanelLowered: TPanel
      Left = 460
      Top = 252
      Width = 130
      Height = 40
      BevelOuter = bvLowered
      Caption = 'Lowered'
      TabOrder = 20
    end
    object PanelFramed: TPanel
      Left = 320
      Top = 302
      Width = 270
      Height = 60
      Alignment = taLeftJustify
      BevelInner = bvLowered
      BevelWidth = 2
      BorderWidth = 2
      Caption = '  Framed: a border between two bevels'
      TabOrder = 21
    end
    object LabelDisabled: TLabel
      Left = 16
      Top = 384
      Caption = 'A disabled label'
      Enabled = False
    end
    object LabelWrapped: TLabel
      Left = 320
      Top = 380
      Width = 270
      Height = 40
      AutoSize = False
      Caption = 'A label without AutoSize wraps its text over the lines its width leaves, and a right click here shows the popup menu.'
      WordWrap = True
    end
  end
  object Images: TImageList
  end
  object Popup: TPopupMenu
    Images = Images
    object MenuOpen: TMenuItem
      Caption = '&Open'
      ImageIndex = 0
    end
    object MenuSave: TMenuItem
      Caption = '&Save'
      ShortCut = 16467
    end
    object MenuLine: TMenuItem
      Caption = '-'
    end
    object MenuRecent: TMenuItem
      Caption = '&Recent'
      object MenuRecentA: TMenuItem
        Caption = 'Gallery &A'
        Checked = True
      end
      object MenuRecentB: TMenuItem
        Caption = 'Gallery &B'
      end
    end
    object MenuDisabled: TMenuItem
      Caption = 'Disabled'
      Enabled = False
    end
  end
end
)";

// A style as text, in sections of name and value pairs with colours as hexadecimal #RRGGBB.
// Nothing in the gallery loads it: ControlGalleryDarkStyle() hands it out, and the style list
// offers it only if it has been registered with the style manager before the form is loaded.
const char* kDarkStyle = R"(; The gallery's dark style.
[Style]
Name = Gallery Dark
Kind = Dark
Author = Kiv

[SysColors]
clBtnFace = #2D2D30
clWindow = #1E1E1E
clWindowText = #DCDCDC
clBtnText = #DCDCDC
clBtnHighlight = #505055
clBtnShadow = #151517
cl3DLight = #3C3C40
cl3DDkShadow = #000000
clHighlight = #264F78
clHighlightText = #FFFFFF
clGrayText = #7A7A7A
clScrollBar = #3E3E42
clMenu = #2B2B2E
clMenuText = #DCDCDC
clWindowFrame = #000000
clInfoBk = #424245
clInfoText = #F0F0F0

[StyleColors]
scWindow = #1E1E1E
scEdit = #1E1E1E
scEditDisabled = #2D2D30
scListBox = #1E1E1E
scListBoxDisabled = #2D2D30
scTreeView = #1E1E1E
scComboBox = #333337
scComboBoxDisabled = #2D2D30
scPanel = #2D2D30
scPanelDisabled = #2D2D30
scSplitter = #3F3F46
scGenericBackground = #2D2D30
scBorder = #3F3F46
scButtonNormal = #3E3E42
scButtonHot = #505055
scButtonPressed = #007ACC
scButtonFocused = #3E3E42
scButtonDisabled = #2D2D30

[FontColors]
sfWindowTextNormal = #DCDCDC
sfWindowTextDisabled = #7A7A7A
sfButtonTextNormal = #F1F1F1
sfButtonTextHot = #FFFFFF
sfButtonTextPressed = #FFFFFF
sfButtonTextFocused = #F1F1F1
sfButtonTextDisabled = #6D6D6D
sfCheckBoxTextNormal = #DCDCDC
sfCheckBoxTextDisabled = #6D6D6D
sfRadioButtonTextNormal = #DCDCDC
sfRadioButtonTextDisabled = #6D6D6D
sfEditBoxTextNormal = #DCDCDC
sfEditBoxTextDisabled = #6D6D6D
sfListItemTextNormal = #DCDCDC
sfListItemTextSelected = #FFFFFF
sfListItemTextDisabled = #6D6D6D
sfTreeItemTextNormal = #DCDCDC
sfTreeItemTextSelected = #FFFFFF
sfTreeItemTextDisabled = #6D6D6D
sfComboBoxItemNormal = #DCDCDC
sfComboBoxItemDisabled = #6D6D6D
sfPanelTextNormal = #DCDCDC
sfPanelTextDisabled = #6D6D6D
sfStatusPanelTextNormal = #DCDCDC
sfStatusPanelTextDisabled = #6D6D6D
sfTextLabelNormal = #DCDCDC
sfTextLabelDisabled = #6D6D6D
sfPopupMenuItemTextNormal = #DCDCDC
sfPopupMenuItemTextHot = #FFFFFF
sfPopupMenuItemTextSelected = #FFFFFF
sfPopupMenuItemTextDisabled = #6D6D6D
)";

// Four small pictures for the tree and the menu: a square, a disc, a triangle, a diamond.
void FillImages(TImageList* images) {
    // A TColor holds blue, green and red from the high byte down, the reverse of the #RRGGBB in
    // the style text: 0x0030A0E0 is red E0, green A0, blue 30, an orange. The others are a green,
    // a blue and a red.
    const TColor fills[] = {static_cast<TColor>(0x0030A0E0), static_cast<TColor>(0x0040B040),
                            static_cast<TColor>(0x00D07030), static_cast<TColor>(0x004050D0)};
    for (int i = 0; i < 4; ++i) {
        TBitmap b(16, 16, pf32bit);
        TCanvas* c = b.Canvas();
        // Fuchsia covers the whole bitmap first and is named as the mask colour below, so whatever
        // the shape leaves uncovered becomes transparent. No fill may therefore be fuchsia itself.
        c->Brush()->SetColor(clFuchsia);
        c->FillRect(TRect{0, 0, 16, 16});
        c->Brush()->SetColor(fills[i]);
        c->Pen()->SetColor(clBlack);
        switch (i) {
        case 0:
            // The right and bottom edges are exclusive, so the square covers pixels 2 to 13 and
            // leaves a margin of two on each side.
            c->Rectangle(2, 2, 14, 14);
            break;
        case 1:
            // Covers pixels 1 to 14, a little more than the square, since a disc of the same
            // extent would look smaller.
            c->Ellipse(1, 1, 15, 15);
            break;
        // The braces are needed: without them the jump to the default case would cross the
        // initialization of p.
        case 2: {
            TPoint p[] = {{8, 1}, {15, 14}, {1, 14}};
            // Polygon joins the last point to the first, so the corners are listed once each.
            c->Polygon(p);
            break;
        }
        default: {
            TPoint p[] = {{8, 1}, {15, 8}, {8, 15}, {1, 8}};
            c->Polygon(p);
            break;
        }
        }
        // The list starts empty, so the picture of pass i gets index i: 0 square, 1 disc, 2
        // triangle, 3 diamond. FillTree and the menu rely on this order.
        images->AddMasked(&b, clFuchsia);
    }
}

void FillTree(TTreeView* tree) {
    TTreeNodes* n = tree->Items();
    // Holds back repainting while the nodes are added; it has to be paired with the EndUpdate
    // below.
    n->BeginUpdate();
    // Adds a node under parent, or at the top level when parent is null, and returns it so that
    // children can be hung below it.
    auto add = [&](TTreeNode* parent, const char* text, int image) {
        TTreeNode* node = parent ? n->AddChild(parent, text) : n->Add(nullptr, text);
        node->SetImageIndex(image);
        // A tree node has a separate picture for its selected state; giving both the same index
        // keeps the picture from changing on selection.
        node->SetSelectedIndex(image);
        return node;
    };
    TTreeNode* std = add(nullptr, "StdCtrls", 0);
    for (const char* c :
         {"TLabel", "TButton", "TCheckBox", "TRadioButton", "TEdit", "TListBox", "TComboBox", "TScrollBar"})
        add(std, c, 1);
    TTreeNode* ext = add(nullptr, "ExtCtrls", 0);
    add(ext, "TPanel", 2);
    add(ext, "TSplitter", 2);
    TTreeNode* com = add(nullptr, "ComCtrls", 0);
    add(com, "TTreeView", 3);
    add(com, "TStatusBar", 3);
    TTreeNode* menus = add(nullptr, "Menus", 0);
    add(menus, "TPopupMenu", 1);
    n->EndUpdate();
    // Expanding comes after the children exist, and false limits it to one level. The ComCtrls and
    // Menus groups stay closed.
    std->Expand(false);
    ext->Expand(false);
    // Item counts from 0, so this selects TButton. LoadControlGallery attaches the tree's OnChange
    // only after this function returns, so the status bar still says Ready at the start.
    tree->SetSelected(std->Item(1));
}

// Looks a component up by name and casts it to the class asked for. Callers use the result without
// a test, so name and class have to agree with the form description.
template <class T> T* Find(TComponent* form, const char* name) {
    return As<T>(form->FindComponent(name));
}

} // namespace

const char* ControlGalleryDarkStyle() {
    // The text is a literal that lasts as long as the program; the caller must not free it.
    return kDarkStyle;
}

TForm* CreateControlGalleryForm(TComponent* AOwner) {
    // The smart pointer destroys the half-built form if loading throws; release() hands it to the
    // caller once everything is wired.
    TOwnedPtr<TForm> form(new TForm(AOwner));
    LoadControlGallery(form.get());
    return form.release();
}

// Builds the gallery in a form the caller supplies: the description creates the controls, then
// pictures, tree and lists are filled, and the handlers come after the data they report on.
// Component names are unique within an owner, so f must not already hold components with the names
// used here, which also rules out loading the same form twice.
void LoadControlGallery(TForm* f) {
    // The reader creates objects from class names such as TTreeView in the text, so the classes
    // have to be registered before it runs.
    RegisterStdControlClasses();
    RegisterGraphicsClasses();
    ReadRootComponent(f, kGalleryDescription, "ControlGallery.dfm");

    auto* images = Find<TImageList>(f, "Images");
    // The pictures go in before the tree and its nodes refer to them by index.
    FillImages(images);
    auto* tree = Find<TTreeView>(f, "Tree");
    tree->SetImages(images);
    FillTree(tree);
    Find<TListBox>(f, "List")->SetItemIndex(2);

    auto* status = Find<TStatusBar>(f, "Status");
    // Captures the status bar pointer by value, because the handlers that copy this lambda run
    // long after this function has returned. The pointer stays good as long as the form keeps its
    // status bar.
    auto say = [status](const String& text) { status->SetSimpleText(text); };
    // ButtonDisabled is left out, since a disabled button cannot be clicked.
    for (const char* name : {"ButtonDefault", "ButtonNormal"})
        Find<TButton>(f, name)->SetOnClick(
            [say](TObject* s) { say("Clicked " + static_cast<TButton*>(s)->Caption()); });
    // The node is null when the selection is cleared, and the bar then returns to the text it
    // started with.
    tree->SetOnChange(
        [say](TObject*, TTreeNode* node) { say(node ? "Selected " + node->Text() : String("Ready")); });

    auto* styles = Find<TComboBox>(f, "StyleList");
    // The names are copied once, so a style registered after this point does not show up in the
    // list.
    for (const String& name : TStyleManager::StyleNames())
        styles->Items()->Add(name);
    // Shows the active style as chosen. The handler is attached only afterwards, so filling the
    // list cannot switch styles.
    styles->SetItemIndex(styles->Items()->IndexOf(TStyleManager::ActiveStyle()->Name()));
    styles->SetOnChange([styles](TObject*) {
        // An index of -1 means that nothing is chosen, and there is no name to switch to.
        if (styles->ItemIndex() >= 0) TStyleManager::TrySetStyle(styles->Text());
    });
    auto* theme = Find<TCheckBox>(f, "ThemeBox");
    // Set before the handler is attached: changing Checked can itself raise OnClick, which would
    // write the setting straight back.
    theme->SetChecked(VisualThemesAvailable());
    theme->SetOnClick([theme](TObject*) { SetVisualThemesAvailable(theme->Checked()); });

    auto* popup = Find<TPopupMenu>(f, "Popup");
    // Only the entries that act get a handler; the separator, the disabled entry and the Recent
    // entry, which just opens its submenu, do not.
    for (const char* name : {"MenuOpen", "MenuSave", "MenuRecentA", "MenuRecentB"})
        Find<TMenuItem>(f, name)->SetOnClick(
            [say](TObject* s) { say("Menu " + static_cast<TMenuItem*>(s)->Caption()); });
    auto* client = Find<TPanel>(f, "Client");
    client->SetPopupMenu(popup);
    // The handler captures both pointers by value, since it outlives this call, and leaves every
    // button but the right one alone.
    client->SetOnMouseUp([client, popup](TObject*, TMouseButton button, TShiftState, int x, int y) {
        if (button != mbRight) return;
        // The mouse position is relative to the panel, while Popup expects screen coordinates. A
        // click at (10, 20) in a panel whose client area starts at (300, 100) on the screen opens
        // the menu at (310, 120).
        TPoint p = client->ClientToScreen(TPoint{x, y});
        // The menu is opened by a direct call here, so the component it was opened for has to be
        // recorded by hand, and before Popup runs.
        popup->SetPopupComponent(client);
        popup->Popup(p.X, p.Y);
    });
    // Focus starts on the button marked Default in the description. Without this line the form
    // would pick its own first control in tab order.
    f->SetActiveControl(Find<TButton>(f, "ButtonDefault"));
}

} // namespace vcl
