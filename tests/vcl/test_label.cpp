// The layer's label: its own sizing after loading and on changes, the focus
// control reached by its accelerator, and the window's delivery of dialog
// characters to its controls.
#include "vcl/ExtCtrls.h"
#include "vcl/FormReader.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/Windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QTest>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

using namespace vcl;

namespace {

class TLabelForm : public TForm {
public:
    TLabel* Label1 = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;

    TLabelForm(TComponent* Owner, const std::string& text) : TForm(Owner) {
        PublishField("Label1", Label1);
        PublishField("Button1", Button1);
        PublishField("Button2", Button2);
        OverrideStoredForm("TLabelForm", text);
        try {
            InitInheritedComponent("TLabelForm");
        } catch (...) {
            ClearStoredFormOverrides();
            throw;
        }
        ClearStoredFormOverrides();
    }
};

std::string LabelForm(const std::string& labelProperties) {
    return "object LabelForm: TLabelForm\n"
           "  Width = 400\n"
           "  Height = 200\n"
           "  Font.Height = -16\n"
           "  Font.Name = 'Arial'\n"
           "  object Label1: TLabel\n" +
           labelProperties +
           "  end\n"
           "  object Button1: TButton\n"
           "    Left = 10\n"
           "    Top = 100\n"
           "    Caption = 'One'\n"
           "    TabOrder = 0\n"
           "  end\n"
           "  object Button2: TButton\n"
           "    Left = 100\n"
           "    Top = 100\n"
           "    Caption = 'Two'\n"
           "    TabOrder = 1\n"
           "  end\n"
           "end\n";
}

QSize TextExtent(const TFont& font, const QString& text) {
    return QFontMetrics(font.ToQFont()).boundingRect(QRect(), Qt::AlignLeft, text).size();
}

TEST(Label, AfterLoadingTheLabelTakesItsCaptionsExtent) {
    TLabelForm form(nullptr, LabelForm("    Left = 20\n"
                                       "    Top = 10\n"
                                       "    Width = 300\n"
                                       "    Height = 90\n"
                                       "    Caption = 'Plate &boundaries'\n"));
    const QSize text = TextExtent(*form.Label1->Font(), "Plate boundaries");
    EXPECT_EQ(form.Label1->BoundsRect(), (TRect{20, 10, 20 + text.width(), 10 + text.height()}));
}

TEST(Label, LoadingKeepsTheRightEdgeOfARightAlignedLabelAndAutoSizeOffKeepsAll) {
    TLabelForm right(nullptr, LabelForm("    Left = 20\n"
                                        "    Width = 300\n"
                                        "    Height = 40\n"
                                        "    Alignment = taRightJustify\n"
                                        "    Caption = 'Rift'\n"));
    EXPECT_EQ(right.Label1->BoundsRect().Right, 320);
    EXPECT_EQ(right.Label1->Width(), TextExtent(*right.Label1->Font(), "Rift").width());

    TLabelForm fixed(nullptr, LabelForm("    Left = 20\n"
                                        "    Width = 300\n"
                                        "    Height = 40\n"
                                        "    AutoSize = False\n"
                                        "    Caption = 'Rift'\n"));
    EXPECT_EQ(fixed.Label1->BoundsRect(), (TRect{20, 0, 320, 40}));
    fixed.Label1->SetCaption("A longer caption than before");
    EXPECT_EQ(fixed.Label1->BoundsRect(), (TRect{20, 0, 320, 40}));
    fixed.Label1->SetAutoSize(true);
    EXPECT_EQ(fixed.Label1->Width(),
              TextExtent(*fixed.Label1->Font(), "A longer caption than before").width());
}

TEST(Label, ACaptionOrFontChangeResizesAnEmptyCaptionMeasuresOneBlank) {
    TLabel label(nullptr);
    EXPECT_EQ(label.BoundsRect(), (TRect{0, 0, 65, 17}));
    label.Font()->SetName("Arial");
    label.Font()->SetHeight(-20);
    EXPECT_EQ(label.Width(), TextExtent(*label.Font(), " ").width());
    EXPECT_EQ(label.Height(), TextExtent(*label.Font(), " ").height());
    label.SetCaption("Gondwana");
    EXPECT_EQ(label.Width(), TextExtent(*label.Font(), "Gondwana").width());
    label.Font()->SetHeight(-30);
    EXPECT_EQ(label.Width(), TextExtent(*label.Font(), "Gondwana").width());
    EXPECT_EQ(label.Height(), TextExtent(*label.Font(), "Gondwana").height());
}

TEST(Label, AFocusControlNamedInTheFormMustBeAWindowedControlOfIt) {
    EXPECT_THROW(TLabelForm(nullptr, LabelForm("    FocusControl = Nowhere\n")), EReadError);
    TLabelForm form(nullptr, LabelForm("    FocusControl = Button2\n"));
    EXPECT_EQ(form.Label1->FocusControl(), form.Button2);
}

struct AccelCase {
    const char* Caption;
    unsigned Char;
    bool Match;
};

TEST(Label, AcceleratorOfACaption) {
    const AccelCase cases[] = {
        {"&Name", 'n', true},
        {"&Name", 'N', true},
        {"&name", 'N', true},
        {"&Name", 'a', false},
        {"Na&me", 'm', true},
        {"&&Name", 'n', false},
        {"&&Name", '&', false},
        {"Name&", 'e', false},
        {"Name&", '&', false},
        {"&A and &B", 'b', true},
        {"&A and &B", 'a', false},
        {"&&&X", 'x', true},
        {"&1st", '1', true},
        {"Plain", 'p', false},
        {"", 'a', false},
        {"&\xc3\xa9t\xc3\xa9", 0xe9, true},  // UTF-8 caption, the character é
        {"&\xc3\xa9t\xc3\xa9", 0xc9, false}, // only a to z ignore case
    };
    for (const AccelCase& c : cases)
        EXPECT_EQ(IsAccel(c.Char, c.Caption), c.Match) << c.Caption << " / " << c.Char;
}

// Shown, so that focus and key delivery work as on a screen.
class DialogChar : public ::testing::Test {
protected:
    void Load(const std::string& labelProperties) {
        Form = std::make_unique<TLabelForm>(nullptr, LabelForm(labelProperties));
        Form->Show();
        QApplication::setActiveWindow(Form->Peer());
        Form->Button1->SetFocus();
    }
    std::unique_ptr<TLabelForm> Form;
};

TEST_F(DialogChar, AltAndTheAcceleratorMovesTheFocusToTheFocusControl) {
    Load("    Caption = 'Second &button'\n"
         "    FocusControl = Button2\n");
    ASSERT_TRUE(Form->Button1->Focused());
    QTest::keyClick(Form->Button1->Peer(), Qt::Key_X, Qt::AltModifier);
    EXPECT_TRUE(Form->Button1->Focused());
    QTest::keyClick(Form->Button1->Peer(), Qt::Key_B, Qt::AltModifier);
    EXPECT_TRUE(Form->Button2->Focused());
}

TEST_F(DialogChar, ACharacterTheFocusedControlDoesNotTakeAlsoCounts) {
    Load("    Caption = 'Second &button'\n"
         "    FocusControl = Button2\n");
    QTest::keyClick(Form->Button1->Peer(), Qt::Key_B);
    EXPECT_TRUE(Form->Button2->Focused());
}

TEST_F(DialogChar, NoFocusMoveWhenDisabledOrAmpersandsShownOrTheControlCannotTakeIt) {
    for (const char* extra : {"    Enabled = False\n", "    ShowAccelChar = False\n"}) {
        Load(std::string("    Caption = 'Second &button'\n"
                         "    FocusControl = Button2\n") +
             extra);
        QTest::keyClick(Form->Button1->Peer(), Qt::Key_B, Qt::AltModifier);
        EXPECT_TRUE(Form->Button1->Focused()) << extra;
    }
    Load("    Caption = 'Second &button'\n"
         "    FocusControl = Button2\n");
    Form->Button2->SetEnabled(false);
    EXPECT_EQ(Form->Perform(CM_DIALOGCHAR, 'b'), 0);
    EXPECT_TRUE(Form->Button1->Focused());
}

// Records the dialog characters it hears and answers them when told to.
template <class Base> class TRecorder : public Base {
public:
    TRecorder(TComponent* Owner, std::vector<std::string>* Log, std::string Tag, bool Answer)
        : Base(Owner), FLog(Log), FTag(std::move(Tag)), FAnswer(Answer) {}
    void Dispatch(TMessage& Message) override {
        if (Message.Msg == CM_DIALOGCHAR) {
            FLog->push_back(FTag + ":" + char(Message.WParam));
            if (FAnswer)
                Message.Result = 1;
        }
        Base::Dispatch(Message);
    }

private:
    std::vector<std::string>* FLog;
    std::string FTag;
    bool FAnswer;
};

TEST(DialogCharDelivery, GraphicControlsFirstThenWindowedOnesUntilOneAnswers) {
    std::vector<std::string> log;
    TForm form(nullptr);
    auto* panel = new TRecorder<TPanel>(&form, &log, "panel", false);
    panel->SetParent(&form);
    auto* inner = new TRecorder<TImage>(&form, &log, "inner", false);
    inner->SetParent(panel);
    auto* first = new TRecorder<TImage>(&form, &log, "first", false);
    first->SetParent(&form);
    auto* second = new TRecorder<TImage>(&form, &log, "second", false);
    second->SetParent(&form);

    EXPECT_EQ(form.Perform(CM_DIALOGCHAR, 'q'), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"first:q", "second:q", "panel:q", "inner:q"}));

    log.clear();
    auto* answering = new TRecorder<TImage>(&form, &log, "answering", true);
    answering->SetParent(&form);
    auto* late = new TRecorder<TImage>(&form, &log, "late", false);
    late->SetParent(&form);
    EXPECT_EQ(form.Perform(CM_DIALOGCHAR, 'q'), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"first:q", "second:q", "answering:q"}));
}

TEST(DialogCharDelivery, TheWindowPassesAltCharactersButNotAltSpaceNorControlKeys) {
    std::vector<std::string> log;
    TForm form(nullptr);
    auto* image = new TRecorder<TImage>(&form, &log, "image", false);
    image->SetParent(&form);
    form.Show();
    QTest::keyClick(form.Peer(), Qt::Key_K, Qt::AltModifier);
    QTest::keyClick(form.Peer(), Qt::Key_Space, Qt::AltModifier);
    QTest::keyClick(form.Peer(), Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(form.Peer(), Qt::Key_Left);
    QTest::keyClick(form.Peer(), Qt::Key_7);
    EXPECT_EQ(log, (std::vector<std::string>{"image:k", "image:7"}));
}

} // namespace

namespace {

// The text routine every label shares, open to the test.
class TTextProbe : public TLabel {
public:
    using TLabel::TextColor;
    using TLabel::TextToDraw;
    using TLabel::TLabel;
    unsigned Prefix(unsigned Flags) const { return PrefixFlags(Flags); }
    // The caption's extent as the shared routine measures it.
    TRect Measure(unsigned Flags) {
        TRect rect{0, 0, 0, 0};
        const TScreenContext screen(*Canvas());
        DrawCaption(rect, Flags | DT_CALCRECT);
        return rect;
    }
};

TEST(LabelText, WhatIsDrawnWithWhichFlagsAndColour) {
    TTextProbe label(nullptr);
    const struct {
        const char* Caption;
        bool ShowAccelChar;
        unsigned Flags;
        const char* Text;
        bool NoPrefix;
    } cases[] = {
        {"", true, DT_CALCRECT, " ", false},
        {"", true, 0, "", false},
        {"&", true, DT_CALCRECT, " ", false},
        {"&", false, DT_CALCRECT, "&", true},
        {"&", true, 0, "&", false},
        {"&&", true, DT_CALCRECT, "&&", false},
        {"Pan&gaea", true, DT_CALCRECT | DT_WORDBREAK, "Pan&gaea", false},
        {"Pan&gaea", false, DT_CENTER, "Pan&gaea", true},
    };
    for (const auto& c : cases) {
        label.SetCaption(c.Caption);
        label.SetShowAccelChar(c.ShowAccelChar);
        SCOPED_TRACE(std::string(c.Caption) + (c.ShowAccelChar ? " shown" : " literal"));
        EXPECT_EQ(label.TextToDraw(c.Flags), c.Text);
        EXPECT_EQ(label.Prefix(c.Flags), c.Flags | (c.NoPrefix ? DT_NOPREFIX : 0u));
    }
    label.Font()->SetColor(clNavy);
    EXPECT_EQ(label.TextColor(), clNavy);
    label.SetEnabled(false);
    EXPECT_EQ(label.TextColor(), clGrayText);
}

TEST(LabelText, AnEmptyCaptionMeasuresOneBlankLineAndTheCanvasIsLetGo) {
    TTextProbe label(nullptr);
    label.Font()->SetName("Arial");
    label.Font()->SetHeight(-20);
    label.SetCaption("");
    const TRect blank = label.Measure(0);
    EXPECT_EQ(blank.Height(), TextExtent(*label.Font(), " ").height());
    EXPECT_EQ(label.Canvas()->Handle(), nullptr);
    label.SetCaption("A&B");
    label.SetShowAccelChar(false);
    EXPECT_EQ(label.Measure(0).Width(), TextExtent(*label.Font(), "A&B").width());
    label.SetShowAccelChar(true);
    EXPECT_EQ(label.Measure(0).Width(), TextExtent(*label.Font(), "AB").width());
}

} // namespace
