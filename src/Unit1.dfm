object Form1: TForm1
  Left = 634
  Top = 512
  Width = 520
  Height = 383
  Caption = ' Pangeo'
  Color = $00E0E0E0
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  PixelsPerInch = 96
  TextHeight = 13
  object kcURLLabel1: TkcURLLabel
    Left = 120
    Top = 304
    Width = 156
    Height = 18
    AccessibleDescription = 'Opens the US Geological Survey page on the history of plate tectonics'
    Caption = 'USGS Plate Tectonics'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clBlack
    Font.Height = -16
    Font.Name = 'Arial'
    Font.Style = []
    ParentFont = False
    URL = 'http://pubs.usgs.gov/publications/text/historical.html'
  end
  object ImagePermian: TImage
    Left = 40
    Top = 40
    Width = 309
    Height = 250
    AccessibleDescription = 'World map of the continents in the Permian, when all land formed Pangaea'
    AccessibleName = 'Permian, 225 million years ago'
    AutoSize = True
    Picture.Data = @'pictures/permian.pic'
    Transparent = True
    Visible = False
  end
  object ImageTriassic: TImage
    Left = 40
    Top = 40
    Width = 309
    Height = 250
    AccessibleDescription = 'World map of the continents in the Triassic, with Laurasia in the north and Gondwanaland in the south'
    AccessibleName = 'Triassic, 200 million years ago'
    AutoSize = True
    Picture.Data = @'pictures/triassic.pic'
    Transparent = True
    Visible = False
  end
  object ImageJurassic: TImage
    Left = 40
    Top = 40
    Width = 309
    Height = 250
    AccessibleDescription = 'World map of the continents in the Jurassic'
    AccessibleName = 'Jurassic, 135 million years ago'
    AutoSize = True
    Picture.Data = @'pictures/jurassic.pic'
    Transparent = True
    Visible = False
  end
  object ImageCretaceous: TImage
    Left = 40
    Top = 40
    Width = 309
    Height = 250
    AccessibleDescription = 'World map of the continents in the Cretaceous'
    AccessibleName = 'Cretaceous, 65 million years ago'
    AutoSize = True
    Picture.Data = @'pictures/cretaceous.pic'
    Transparent = True
    Visible = False
  end
  object ImagePresent: TImage
    Left = 40
    Top = 40
    Width = 309
    Height = 250
    AccessibleDescription = 'World map of the continents today'
    AccessibleName = 'Present day'
    AutoSize = True
    Picture.Data = @'pictures/present.pic'
    Transparent = True
    Visible = False
  end
  object ImageDraw: TImage
    Left = 40
    Top = 40
    Width = 309
    Height = 250
    AutoSize = True
    Picture.Data = @'pictures/blank.pic'
    Transparent = True
    Visible = False
  end
  object Panel1: TPanel
    Left = 376
    Top = 24
    Width = 113
    Height = 305
    Color = $00F5EDBA
    Font.Charset = DEFAULT_CHARSET
    Font.Color = $00F5EDBA
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    TabOrder = 0
    object ButtonPresent: TButton
      Left = 16
      Top = 24
      Width = 75
      Height = 25
      Caption = 'Present'
      Font.Charset = DEFAULT_CHARSET
      Font.Color = clBlack
      Font.Height = -11
      Font.Name = 'MS Sans Serif'
      Font.Style = []
      ParentFont = False
      TabOrder = 0
      OnClick = ButtonPresentClick
    end
    object ButtonCretaceous: TButton
      Left = 16
      Top = 64
      Width = 75
      Height = 25
      Caption = 'Cretaceous'
      TabOrder = 1
      OnClick = ButtonCretaceousClick
    end
    object ButtonJurassic: TButton
      Left = 16
      Top = 104
      Width = 75
      Height = 25
      Caption = 'Jurassic'
      TabOrder = 2
      OnClick = ButtonJurassicClick
    end
    object ButtonTriassic: TButton
      Left = 16
      Top = 144
      Width = 75
      Height = 25
      Caption = 'Triassic'
      TabOrder = 3
      OnClick = ButtonTriassicClick
    end
    object ButtonPermian: TButton
      Left = 16
      Top = 184
      Width = 75
      Height = 25
      Caption = 'Permian'
      TabOrder = 4
      OnClick = ButtonPermianClick
    end
    object ButtonSlideShow: TButton
      Left = 16
      Top = 264
      Width = 75
      Height = 25
      AccessibleDescription = 'Shows the five maps in turn, one every three seconds; press again to stop'
      Caption = 'Slide Show'
      TabOrder = 5
      OnClick = ButtonSlideShowClick
    end
  end
  object Timer1: TTimer
    Enabled = False
    Interval = 3000
    OnTimer = Timer1Timer
    Left = 32
    Top = 312
  end
end
