object ResourceForm: TResourceForm
  Left = 10
  Top = 20
  Caption = 'Resource form'
  ClientWidth = 200
  ClientHeight = 120
  object Picture: TImage
    Left = 8
    Top = 8
    AutoSize = True
    Picture.Data = @'pictures/tiny.pic'
  end
  object Prompt: TLabel
    Left = 8
    Top = 40
    Caption = '&Go'
    FocusControl = Go
  end
  object Go: TButton
    Left = 8
    Top = 70
    Caption = 'Go'
    TabOrder = 0
    OnClick = GoClick
  end
end
