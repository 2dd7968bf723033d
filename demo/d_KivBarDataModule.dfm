object KivBarData: TKivBarData
  OldCreateOrder = False
  Height = 479
  Width = 741
  object common_glyphs24: TImageList
    Height = 24
    Width = 24
  end
  object common_glyphs16: TImageList
  end
  object demoactions: TActionList
    object Action1: TAction
      Caption = 'This is Action1!'
      Hint = 'Hint for action 1!'
      ImageIndex = 0
      OnExecute = Action1Execute
    end
    object Action2: TAction
      Caption = 'Test Action 2'
      Hint = 'Hint for Action 2'
      ImageIndex = 1
      OnExecute = Action2Execute
    end
  end
end
