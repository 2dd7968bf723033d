object MainForm: TStmForm
  Caption = 
    'Caf'#233' '#$263A' it''s' +
    ' joined'#13#10'next'
  Color = $0000FF
  Items.Strings = (
    'first'
    ''
    'third' +
    ' part')
  Glyph.Data = {
    0A0B0C
    ff}
  Sections = <
    item
      Caption = 'One'
      Expanded = false
      OnClick = ItemClicked
    end
    item
    end>
  PopupMenu = Menu
  OnCreate = FormCreate
  inline Panel: TStmPanel
    Left = -12
    BevelWidth = 0
    object Inner: TStmLabel
      Left = 7
      Top = $7FFFFFFF
      Align = SACLIENT
      Visible = False
      Ratio = -2.5E-3
      Font.Name = 'Tahoma'
      Font.Size = 11
      Font.Style = [ssItalic,ssBold]
      Font.Color = clBtnFace
      Font.Shadow.Offset = -1
      PopupMenu = MainForm.Menu
      Buddy = MainForm
      OnClick = ItemClicked
    end
  end
  object Menu: TStmMenu
  end
  inherited TStmMenu
  end
end
