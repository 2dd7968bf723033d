object Form1: TForm1
  Left = 0
  Top = 0
  Caption = 'TKivExplorerBar DEMO'
  ClientHeight = 565
  ClientWidth = 819
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Segoe UI'
  Font.Style = []
  OldCreateOrder = False
  Position = poScreenCenter
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object Splitter1: TSplitter
    Left = 250
    Top = 0
    Width = 8
    Height = 546
  end
  object KivExplorerBar: TKivExplorerBar
    Left = 0
    Top = 0
    Width = 250
    Height = 546
    Align = alLeft
    Constraints.MinWidth = 200
    Font.Charset = ANSI_CHARSET
    Font.Color = clWindowText
    Font.Height = -12
    Font.Name = 'Segoe UI'
    Font.Style = []
    ParentShowHint = False
    ShowHint = True
    SectionStorage = KivExplorerBarStorage1
    ThemeController = KivExplorerBarControllerOrg
  end
  object statbar: TStatusBar
    Left = 0
    Top = 546
    Width = 819
    Height = 19
    Panels = <>
    SimplePanel = True
  end
  object Panel1: TPanel
    Left = 258
    Top = 0
    Width = 561
    Height = 546
    Align = alClient
    BevelOuter = bvNone
    TabOrder = 2
    object KivBarHTMLLabel1: TKivBarHTMLLabel
      Left = 31
      Top = 202
      Width = 476
      Height = 130
      Caption = 
        'This project demonstrates use of <b>ExplorerBar</b> in connection' +
        ' with <B>section storage</B> and <B>theme controller</B> controls' +
        ' .<br><br>'#13#10'<FONT COLOR="#FF0000"><b>Please note:</b> <br></Font>' +
        #13#10'- All section data displayed in ExplorerBar taken from the bot' +
        'h storage controls.<br>'#13#10'- The controls displayed in the first ' +
        'two sections are placed below this label (visible at designtime ' +
        'only)<BR>'#13#10'- In section 3 of section storage 1: First two items' +
        ' are actions taken from the shared datamodule<br>'#13#10'- The Explor' +
        'erBar can be resized by splitterbar control on the right edge.<b' +
        'r>'#13#10'- If ShowHint is activated for a section and no Hint is as' +
        'signed to an item: if item extends right border the full caption' +
        ' is shown as hint replacement.'#13#10
    end
    object KivBarHTMLLabel2: TKivBarHTMLLabel
      Left = 246
      Top = 80
      Width = 258
      Height = 13
      Caption = '<b>Real</b> Themes Support in Windows XP and better only'
    end
    object Label1: TLabel
      Left = 31
      Top = 354
      Width = 51
      Height = 13
      Caption = 'VCL Styles'
      Visible = False
    end
    object Button2: TButton
      Left = 31
      Top = 21
      Width = 185
      Height = 25
      Caption = 'Switch to second storage'
      TabOrder = 0
      OnClick = Button2Click
    end
    object TreeView: TTreeView
      Left = 158
      Top = 420
      Width = 114
      Height = 105
      BorderStyle = bsNone
      Images = ImageList1
      Indent = 19
      TabOrder = 1
    end
    object Button3: TButton
      Left = 31
      Top = 54
      Width = 185
      Height = 25
      Caption = 'Change color theme'
      TabOrder = 2
      OnClick = Button3Click
    end
    object Button4: TButton
      Left = 31
      Top = 87
      Width = 186
      Height = 25
      Caption = 'Add new section'
      TabOrder = 3
      OnClick = Button4Click
    end
    object ListBox: TListBox
      Left = 31
      Top = 420
      Width = 121
      Height = 105
      BorderStyle = bsNone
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
        'Line 12')
      TabOrder = 4
    end
    object Button1: TButton
      Left = 31
      Top = 119
      Width = 186
      Height = 25
      Caption = 'Expand all'
      TabOrder = 5
      OnClick = Button1Click
    end
    object Button5: TButton
      Left = 31
      Top = 153
      Width = 186
      Height = 25
      Caption = 'Collapse all'
      TabOrder = 6
      OnClick = Button5Click
    end
    object CheckBox1: TCheckBox
      Left = 246
      Top = 57
      Width = 169
      Height = 17
      Caption = 'Enable Themes Support...'
      TabOrder = 7
      OnClick = CheckBox1Click
    end
    object ComboBox1: TComboBox
      Left = 31
      Top = 373
      Width = 241
      Height = 21
      Style = csDropDownList
      TabOrder = 8
      Visible = False
      OnChange = ComboBox1Change
    end
  end
  object ImageList1: TImageList
  end
  object KivExplorerBarStorage1: TKivExplorerBarStorage
    Sections = <
      item
        Name = 'Section1'
        Caption = 'Storage : 1, Section: 1'
        Style = ebsContainer
        Height = 70
        Font.Charset = DEFAULT_CHARSET
        Font.Color = clWindowText
        Font.Height = -11
        Font.Name = 'MV Boli'
        Font.Style = []
        ParentFont = False
        Hint = 'This section displays a '#13#10'linked Listbox'
        LinkedControl = TreeView
        LinkedControlLeft = 0
        LinkedControlTop = 0
      end
      item
        Name = 'Section2'
        Caption = 'Storage: 1, Section: 2'
        Style = ebsContainer
        Height = 100
        Font.Charset = ANSI_CHARSET
        Font.Color = clWindowText
        Font.Height = -11
        Font.Name = 'Odessa LET'
        Font.Style = []
        ParentFont = False
        Hint = 'This section displays a '#13#10'linked Listbox'
        LinkedControl = ListBox
        LinkedControlLeft = 0
        LinkedControlTop = 0
      end
      item
        Name = 'Section3'
        Caption = 'Storage: 1, Section: 3'
        Items = <
          item
            Action = KivBarData.Action1
            Tag = 0
            OnMouseEnter = ItemMouseEnter
            OnMouseExit = ItemMouseExit
          end
          item
            Action = KivBarData.Action2
            Tag = 1
            OnMouseEnter = ItemMouseEnter
            OnMouseExit = ItemMouseExit
          end
          item
            Caption = 'Section 1 Item 3  (OnGetItemSettings -> Bold)'
            Enabled = True
            ImageIndex = 8
            Tag = 2
            OnClick = ItemClicked
            OnGetItemSettings = KivExplorerBarStorage1Sections2Items3GetItemSettings
            OnMouseEnter = ItemMouseEnter
            OnMouseExit = ItemMouseExit
          end
          item
            Caption = 'Section 1 Item 4 - very long entry'
            Enabled = True
            Hint = 
              'This item is also too long, but '#13#10'provides its own Hint property' +
              '...'
            ImageIndex = 2
            Tag = 4
            OnClick = ItemClicked
            OnMouseEnter = ItemMouseEnter
            OnMouseExit = ItemMouseExit
          end
          item
            Caption = 'Section 1 Item 4 - very long item, no Hint'
            Enabled = True
            ImageIndex = 1
            Tag = 3
            OnClick = ItemClicked
            OnMouseEnter = ItemMouseEnter
            OnMouseExit = ItemMouseExit
          end
          item
            Caption = 'Section 1 Item 5 - very long item!!!!'
            Enabled = True
            ImageIndex = 3
            Tag = 5
            OnClick = ItemClicked
            OnMouseEnter = ItemMouseEnter
            OnMouseExit = ItemMouseExit
          end
          item
            Caption = '(Disabled) Section 1 Item 6'
            Enabled = False
            ImageIndex = 4
            Tag = 6
            OnClick = ItemClicked
            OnMouseEnter = ItemMouseEnter
            OnMouseExit = ItemMouseExit
          end>
        Hint = 'Hints are activated'#13#10'Move cursor over long items!'
        ImageList = KivBarData.common_glyphs16
        ItemsHSpace = 8
        LinkedControlLeft = 0
        LinkedControlTop = 0
      end>
  end
  object KivExplorerBarStorage2: TKivExplorerBarStorage
    Sections = <
      item
        Name = 'Section1'
        Caption = 'Storage: 2, Section: 1'
        Items = <
          item
            Caption = 'Section 2 Item 1'
            Enabled = True
            ImageIndex = 0
            OnClick = ItemClicked
            OnMouseEnter = ItemMouseEnter
            OnMouseExit = ItemMouseExit
          end
          item
            Caption = 'Section 2 Item 2'
            Enabled = True
            ImageIndex = 1
            OnClick = ItemClicked
            OnMouseEnter = ItemMouseEnter
            OnMouseExit = ItemMouseExit
          end
          item
            Caption = 'Section 2 Item 3'
            Enabled = True
            ImageIndex = 2
            OnClick = ItemClicked
            OnMouseEnter = ItemMouseEnter
            OnMouseExit = ItemMouseExit
          end
          item
            Caption = 'Section 2 Item 4'
            Enabled = True
            ImageIndex = 3
            OnClick = ItemClicked
            OnMouseEnter = ItemMouseEnter
            OnMouseExit = ItemMouseExit
          end
          item
            Caption = 'Section 2 Item 5'
            Enabled = True
            ImageIndex = 4
            OnClick = ItemClicked
            OnMouseEnter = ItemMouseEnter
            OnMouseExit = ItemMouseExit
          end
          item
            Caption = 'Section 2 Item 6'
            Enabled = True
            ImageIndex = 5
            OnClick = ItemClicked
            OnMouseEnter = ItemMouseEnter
            OnMouseExit = ItemMouseExit
          end>
        ImageList = KivBarData.common_glyphs16
        LinkedControlLeft = 0
        LinkedControlTop = 0
      end
      item
        Name = 'Section2'
        Caption = 'OwnerDraw'
        Style = ebsOwnerDraw
        LinkedControlLeft = 0
        LinkedControlTop = 0
        OnMeasureHeight = KivExplorerBarStorage2Sections1MeasureHeight
        OnDrawInfo = KivExplorerBarStorage2Sections1DrawInfo
      end
      item
        Name = 'Section3'
        Caption = 'Info Section'
        Style = ebsInformation
        Height = 300
        LinkedControlLeft = 0
        LinkedControlTop = 0
        Information = 
          '<font face="Arial" size="3"><b>InfoLabel</b></font><br>'#13#10'This i' +
          's a <b>Test</b> demonstrating <u>InfoLabel</u> features.'
      end>
  end
  object KivExplorerBarControllerOrg: TKivExplorerBarController
    HeaderStyle = bhsRect
    HeaderFont.Charset = ANSI_CHARSET
    HeaderFont.Color = 12997202
    HeaderFont.Height = -13
    HeaderFont.Name = 'Arial'
    HeaderFont.Style = []
    CtlXP = False
  end
  object KivExplorerBarControllerNew: TKivExplorerBarController
    HeaderStyle = bhsRect
    Color = 13560815
    HeaderStartColor = 65692
    HeaderEndColor = 65692
    ItemsColor = 1118364
    ItemsHightlightColor = 4276428
    ItemsDisableColor = 10592480
    SectionBackColor = clWhite
    HightlightColor = 14737632
    HeaderFont.Charset = DEFAULT_CHARSET
    HeaderFont.Color = clWhite
    HeaderFont.Height = -11
    HeaderFont.Name = 'Tahoma'
    HeaderFont.Style = [fsBold]
    CtlXP = False
  end
end
