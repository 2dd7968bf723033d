object TasksWindow: TTasksWindow
  Left = 0
  Top = 0
  Caption = 'Explorer bar from a stored description'
  ClientHeight = 300
  ClientWidth = 460
  Color = clBtnFace
  Position = poScreenCenter
  OnCreate = FormCreate
  object Bar: TKivExplorerBar
    Left = 0
    Top = 0
    Width = 230
    Height = 281
    Align = alLeft
    Sections = <
      item
        Name = 'Files'
        Caption = 'File tasks'
        Items = <
          item
            Caption = 'Make a new folder'
            OnClick = ItemClicked
          end
          item
            Caption = 'Publish this folder'
            OnClick = ItemClicked
          end
          item
            Caption = 'Share this folder'
            Enabled = False
          end>
      end
      item
        Name = 'Details'
        Caption = 'Details'
        Style = ebsInformation
        Height = 70
        Information = 
          '<b>TasksWindow</b> is read from its stored description when the' +
          ' program starts; its handlers are bound by name.'
      end>
  end
  object Status: TStatusBar
    Left = 0
    Top = 281
    Width = 460
    Height = 19
    Panels = <>
    SimplePanel = True
  end
end
