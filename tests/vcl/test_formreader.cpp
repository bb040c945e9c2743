// The stored-form reader: values of every kind, binding by name, and clear
// errors that name the line, with nothing half-built left behind.
#include "support/BmpBuilder.h"
#include "vcl/ExtCtrls.h"
#include "vcl/FormReader.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include <climits>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <vector>

using namespace vcl;

namespace {

// The fields start as null and are filled by the reader, which matches a component's stored name
// and class to a published field. The counters show that a handler stored by name really reaches
// its method.
class TTestForm : public TForm {
public:
    TPanel* Panel = nullptr;
    TButton* Button = nullptr;
    TImage* Image = nullptr;
    TTimer* Timer = nullptr;
    TLabel* Label = nullptr;
    int clicks = 0;
    int ticks = 0;
    void ButtonClick(TObject*) { ++clicks; }
    void TimerTick(TObject*) { ++ticks; }

    // Fields and methods are published before InitInheritedComponent, because the reader looks
    // them up by name while it builds the components. The text is first registered under the class
    // name, which is the name InitInheritedComponent then asks for.
    explicit TTestForm(TComponent* Owner, const std::string& text) : TForm(Owner) {
        PublishField("Panel", Panel);
        PublishField("Button", Button);
        PublishField("Image", Image);
        PublishField("Timer", Timer);
        PublishField("Label", Label);
        PublishMethod("ButtonClick", &TTestForm::ButtonClick);
        PublishMethod("TimerTick", &TTestForm::TimerTick);
        OverrideStoredForm("TTestForm", text);
        try {
            InitInheritedComponent("TTestForm");
        } catch (...) {
            // The destructor of TTestForm does not run when its constructor throws, so the
            // override has to be removed here as well as on the normal path. Left in place, it
            // could feed this text to a later form of the same class.
            ClearStoredFormOverrides();
            throw;
        }
        ClearStoredFormOverrides();
    }
};

const char* GoodForm = R"(object TestForm: TTestForm
  Left = -5
  Top = $10
  Width = 300
  Height = 200
  Caption = 'It''s a '#65'B' + 'C'
  Color = $00E0E0E0
  Font.Name = 'Arial'
  Font.Height = -16
  Font.Style = [fsBold, fsUnderline]
  object Image: TImage
    Left = 1
    Top = 2
    AutoSize = True
    Transparent = True
    Picture.Data = {IMAGE}
  end
  object Panel: TPanel
    Left = 10
    Top = 20
    Width = 100
    Height = 50
    Color = clWhite
    object Button: TButton
      Caption = 'Go'
      OnClick = ButtonClick
    end
  end
  object Timer: TTimer
    Enabled = False
    Interval = 25
    OnTimer = TimerTick
  end
end
)";

// The search is case-sensitive, so it passes over "Image" and "TImage" and hits only the
// placeholder. The picture is 7 by 5, so a reader that swapped width and height would be noticed.
std::string WithImage(std::string text) {
    testsupport::BmpSpec spec;
    spec.Width = 7;
    spec.Height = 5;
    const std::string hex = testsupport::Hex(testsupport::MakeBlock(testsupport::MakeBmp(spec)));
    text.replace(text.find("IMAGE"), 5, hex);
    return text;
}

// Changes the first match only. A missing match fails the test, so an edit to GoodForm cannot
// leave a case quietly checking the unaltered text.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// The form is a local and is gone before the function returns, so a successful load does not leave
// a component with Application either.
std::string LoadError(const std::string& text) {
    try {
        TTestForm form(Application, text);
    } catch (const Exception& e) {
        return e.Message;
    }
    return "loaded";
}

} // namespace

TEST(FormReader, BuildsTheDescribedComponents) {
    TTestForm form(Application, WithImage(GoodForm));
    EXPECT_EQ(form.Name(), "TestForm");
    EXPECT_EQ(form.Left(), -5);
    // The stored value is $10, which is hexadecimal for 16.
    EXPECT_EQ(form.Top(), 16);
    // The doubled quote stands for one apostrophe, #65 is the letter A, and the pieces join with
    // or without a plus sign: "It's a ", "A", "B" and "C".
    EXPECT_EQ(form.Caption(), "It's a AB"
                              "C");
    EXPECT_EQ(form.Color(), TColor(0x00E0E0E0));
    EXPECT_EQ(form.Font()->Name(), "Arial");
    EXPECT_EQ(form.Font()->Height(), -16);
    EXPECT_EQ(form.Font()->Style(), TFontStyles(fsBold | fsUnderline));

    ASSERT_NE(form.Image, nullptr);
    ASSERT_NE(form.Panel, nullptr);
    ASSERT_NE(form.Button, nullptr);
    ASSERT_NE(form.Timer, nullptr);
    EXPECT_EQ(form.Image->Width(), 7); // sized to its picture
    EXPECT_EQ(form.Image->Height(), 5);
    EXPECT_EQ(form.Button->Parent(), form.Panel);
    EXPECT_EQ(form.Panel->Parent(), &form);
    EXPECT_EQ(form.Panel->Color(), clWhite);
    EXPECT_EQ(form.Timer->Interval(), 25u);
    EXPECT_FALSE(form.Timer->Enabled());
    EXPECT_FALSE(form.IsLoading());
    EXPECT_FALSE(form.Button->IsLoading());

    // Components in reading order, owned by the form.
    ASSERT_EQ(form.ComponentCount(), 4);
    EXPECT_EQ(form.Components(0), form.Image);
    EXPECT_EQ(form.Components(3), form.Timer);

    form.Button->Click();
    EXPECT_EQ(form.clicks, 1);
    // The timer is stored as disabled, so its handler is called directly instead of waiting for a
    // tick.
    form.Timer->OnTimer()(form.Timer);
    EXPECT_EQ(form.ticks, 1);
}

TEST(FormReader, ErrorsNameThePlaceAndLeaveNothingBehind) {
    const std::string good = WithImage(GoodForm);
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {Replace(good, "object Timer: TTimer", "object Timer: TNoSuchTimer"),
         "Class TNoSuchTimer not found (line 29)"},
        {Replace(good, "    Color = clWhite", "    Colour = clWhite"),
         "Error reading Panel.Colour: Property Colour does not exist (line 23)"},
        {Replace(good, "OnClick = ButtonClick", "OnClick = ButtonClik"),
         "Error reading Button.OnClick: Method ButtonClik not found (line 26)"},
        {Replace(good, "Interval = 25", "Interval = 'soon'"),
         "Error reading Timer.Interval: Invalid property value (line 31)"},
        {Replace(good, "AutoSize = True", "AutoSize = Maybe"),
         "Error reading Image.AutoSize: Invalid property value (line 14)"},
        {Replace(good, "Caption = 'Go'", "Caption = 'Go"),
         "Stored form, line 25: unterminated string"},
        {good.substr(0, good.rfind("end")),
         "Stored form, line 34: object TestForm begun on line 1 has no 'end'"},
        {Replace(good, "Picture.Data = {", "Picture.Data = {4"),
         "Stored form, line 16: binary data with an odd number of hex digits"},
        {Replace(good, "object Button: TButton", "object Missing: TButton"),
         "Field Missing of class TButton not found (line 24)"},
        {Replace(good, "object Image: TImage", "object Panel: TImage"),
         "Field Panel of class TImage not found (line 11)"},
        {Replace(good, "Picture.Data = {0754", "Picture.Data = {0755"),
         "Error reading Image.Picture.Data: Unknown picture class \"UBitmap\""},
        {Replace(good, "Picture.Data = {", "Picture.Data = @'pictures/none.pic'{"),
         "Stored form, line 16: a name was expected"},
        {Replace(good, "object TestForm: TTestForm", "object TestForm: TOtherForm"),
         "The stored form describes TOtherForm, not TTestForm"},
    };
    // Taken once before the loop, so even a single component left behind by one case would show in
    // that case and in those after it.
    const int before = Application->ComponentCount();
    for (const Case& c : cases) {
        EXPECT_EQ(LoadError(c.text), c.message);
        EXPECT_EQ(Application->ComponentCount(), before);
    }
}

TEST(FormReader, AFailedReadClearsTheFieldsItSet) {
    // The reader is asked to build a form onto an existing object; when it
    // fails half-way, the controls it made are gone and no field dangles.
    const std::string bad = Replace(WithImage(GoodForm), "Interval = 25", "Interval = x");
    // The constructor throws before the assignment happens, so the pointer stays null and there is
    // no object left whose fields could be looked at. That is why the probe below exists before
    // its text is read.
    std::unique_ptr<TTestForm> form;
    try {
        form = std::make_unique<TTestForm>(Application, bad);
        FAIL() << "loaded";
    } catch (const Exception&) {
    }
    EXPECT_EQ(form, nullptr);

    // Reading is a separate call here, so the object survives a failed read and can be examined
    // afterwards.
    class TProbe : public TForm {
    public:
        TPanel* Panel = nullptr;
        explicit TProbe(TComponent* Owner) : TForm(Owner) { PublishField("Panel", Panel); }
        void Read(const std::string& text) { ReadComponent(this, ParseForm(text)); }
    } probe(nullptr);
    // The panel is created and its field set before "Left = x" fails, since x is not a number. The
    // read has therefore already made something it must take back.
    EXPECT_THROW(probe.Read("object P: TProbe\n object Panel: TPanel\n Left = x\n end\nend\n"),
                 Exception);
    EXPECT_EQ(probe.Panel, nullptr);
    EXPECT_EQ(probe.ComponentCount(), 0);
    EXPECT_EQ(probe.ControlCount(), 0);
    // The loading state has to end on the failure path too, not only after a complete read.
    EXPECT_FALSE(probe.IsLoading());
}

TEST(FormReader, ResourcesAreReadThroughTheBlockReader) {
    TTestForm form(Application, Replace(WithImage(GoodForm), "Picture.Data = {",
                                        "Picture.Data = @'pictures/tiny.pic' // {"));
    // The resource is 4 by 3 and the inline picture 7 by 5, so the size tells which of the two was
    // read.
    EXPECT_EQ(form.Image->Width(), 4);
    EXPECT_EQ(form.Image->Height(), 3);
    EXPECT_EQ(LoadError(Replace(WithImage(GoodForm), "Picture.Data = {",
                                "Picture.Data = @'pictures/none.pic' // {")),
              "Error reading Image.Picture.Data: Resource pictures/none.pic not found (line 16)");
}

TEST(FormReader, ExtremeIntegersAreKeptAsStoredAndComputedWithoutOverflow) {
    // Under the sanitizer build, any overflow while reading, laying out or
    // handing the values to Qt fails the test.
    const struct {
        const char* name;
        const char* form;   // the root's properties
        const char* panel;  // the panel's
        const char* button; // the button's, inside the panel
        std::function<void(const TTestForm&)> check;
    } rows[] = {
        {"form_at_both_ends",
         "Left = -2147483648\n Top = 2147483647\n Width = 2147483647\n Height = -2147483648", "",
         "",
         [](const TTestForm& f) {
             EXPECT_EQ(f.Left(), INT_MIN);
             EXPECT_EQ(f.Top(), INT_MAX);
             EXPECT_EQ(f.Width(), INT_MAX);
             EXPECT_EQ(f.Height(), INT_MIN);
             // The client width is the outer width less the frame, which still fits when the outer
             // width is INT_MAX.
             EXPECT_EQ(f.ClientWidth(), INT_MAX - TForm::FrameWidth);
             // Taking the frame's height from INT_MIN would pass the lower end, so the result
             // stays at INT_MIN.
             EXPECT_EQ(f.ClientHeight(), INT_MIN); // saturated
             // Right is INT_MIN + INT_MAX and Bottom is INT_MAX + INT_MIN. Both are -1 and neither
             // overflows.
             EXPECT_EQ(f.BoundsRect(), (TRect{INT_MIN, INT_MAX, -1, -1}));
         }},
        {"client_size_at_both_ends", "ClientWidth = -2147483648\n ClientHeight = 2147483647", "",
         "",
         [](const TTestForm& f) {
             EXPECT_EQ(f.ClientWidth(), INT_MIN);
             // Storing a client size sets the outer size, with the frame added on top.
             EXPECT_EQ(f.Width(), INT_MIN + TForm::FrameWidth);
             EXPECT_EQ(f.Height(), INT_MAX); // saturated
         }},
        {"client_size_just_inside", "ClientWidth = 2147483639\n ClientHeight = -2147483621", "", "",
         [](const TTestForm& f) {
             // 2147483639 is INT_MAX - 8, the largest client width whose outer width still fits
             // with the frame added.
             EXPECT_EQ(f.ClientWidth(), INT_MAX - TForm::FrameWidth);
             EXPECT_EQ(f.Width(), INT_MAX);
             // This is INT_MIN + 27, and it must read back unchanged rather than be limited to the
             // end of the range.
             EXPECT_EQ(f.ClientHeight(), -2147483621);
         }},
        {"controls_at_both_ends", "",
         "Left = 2147483647\n Top = -2147483648\n Width = 2147483647\n Height = 2147483647",
         "Left = -2147483648\n Top = 2147483647\n Width = -2147483648\n Height = -2147483648",
         [](const TTestForm& f) {
             // Right would be INT_MAX + INT_MAX and stops at INT_MAX, while Bottom is INT_MIN +
             // INT_MAX = -1.
             EXPECT_EQ(f.Panel->BoundsRect(), (TRect{INT_MAX, INT_MIN, INT_MAX, -1}));
             // The width must be kept as stored. Worked out again from the limited edges, INT_MAX
             // to INT_MAX, it would come out as 0.
             EXPECT_EQ(f.Panel->Width(), INT_MAX);
             EXPECT_EQ(f.Button->Left(), INT_MIN);
             EXPECT_EQ(f.Button->Top(), INT_MAX);
             EXPECT_EQ(f.Button->Width(), INT_MIN);
             EXPECT_EQ(f.Button->Height(), INT_MIN);
             EXPECT_EQ(f.Button->ClientRect().Width(), INT_MIN);
         }},
        {"hex_up_to_32_bits", "", "Left = $7FFFFFFF\n Top = $80000000\n Width = $FFFFFFFF",
         "Left = -$80000000",
         [](const TTestForm& f) {
             EXPECT_EQ(f.Panel->Left(), INT_MAX);
             // Hex values are read as 32-bit patterns, so $80000000 is INT_MIN and $FFFFFFFF is -1
             // instead of being refused as too large.
             EXPECT_EQ(f.Panel->Top(), INT_MIN);
             EXPECT_EQ(f.Panel->Width(), -1);
             // The minus sign before $80000000 gives -2147483648, which still fits.
             EXPECT_EQ(f.Button->Left(), INT_MIN);
         }},
        {"font_heights_at_both_ends", "Font.Height = -2147483648", "Font.Height = 2147483647",
         "Font.Height = -2147483647",
         [](const TTestForm& f) {
             EXPECT_EQ(f.Font()->Height(), INT_MIN);
             EXPECT_EQ(f.Panel->Font()->Height(), INT_MAX);
             EXPECT_EQ(f.Button->Font()->Height(), -INT_MAX);
             // The size is the negated height times 72 / 96: 2147483648 * 3 / 4 = 1610612736.
             // Negating INT_MIN within an int would overflow.
             EXPECT_EQ(f.Font()->Size(), 1610612736);
             // Qt accepts only pixel sizes above zero, so even the extreme heights have to become
             // at least 1.
             EXPECT_GE(f.Font()->ToQFont().pixelSize(), 1);
             EXPECT_GE(f.Panel->Font()->ToQFont().pixelSize(), 1);
         }},
        {"font_sizes_at_both_ends", "Font.Size = 2147483647", "Font.Size = -2147483648",
         "Font.Size = 0",
         [](const TTestForm& f) {
             // The size 2147483647 times 96 / 72 is about 2863311529, and as a negative height
             // that lies below INT_MIN.
             EXPECT_EQ(f.Font()->Height(), INT_MIN); // saturated
             // A negative size gives a positive height, so this one stops at the upper end.
             EXPECT_EQ(f.Panel->Font()->Height(), INT_MAX);
             EXPECT_EQ(f.Button->Font()->Height(), 0);
             EXPECT_GE(f.Font()->ToQFont().pixelSize(), 1);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The button is nested in the panel and the label sits directly on the form. The label is
        // the same in every row, so its checks below run next to each row's own.
        const std::string text = std::string("object TestForm: TTestForm\n ") + row.form +
                                 "\n object Panel: TPanel\n " + row.panel +
                                 "\n object Button: TButton\n " + row.button +
                                 "\n end\n end\n"
                                 " object Label: TLabel\n Caption = 'Plates'\n"
                                 " Alignment = taRightJustify\n Left = 2147483647\n"
                                 " Width = -2147483648\n Font.Height = -2147483648\n end\n"
                                 "end\n";
        TTestForm form(nullptr, text);
        ASSERT_NE(form.Button, nullptr);
        row.check(form);
        // The label sized itself to its caption, keeping its right edge.
        EXPECT_EQ(form.Label->Font()->Height(), INT_MIN);
        EXPECT_GT(form.Label->Width(), 0);
        EXPECT_EQ(form.Label->BoundsRect().Right, -1); // INT_MAX + INT_MIN
        // The peers got what Qt can hold.
        const QWidget* peer = form.Button->Peer();
        EXPECT_LE(std::abs(peer->x()), QtGeometryLimit);
        EXPECT_LE(peer->width(), QtGeometryLimit);
        // A control can store a negative width, as the button does in the "controls_at_both_ends"
        // row, but its peer must not get one.
        EXPECT_GE(peer->width(), 0);
    }
}

// The deepest form accepted is built, shown, walked, restyled and destroyed
// without running short of stack.
TEST(FormReader, TheDeepestAcceptedFormBuildsShowsAndGoes) {
    class TDeepForm : public TForm {
    public:
        // The form itself takes one level, which leaves MaxFormDepth - 1 for panels. The vector
        // gets its full size here because the elements themselves are published as fields; growing
        // it later would move them away from where the reader writes.
        std::vector<TPanel*> Panels = std::vector<TPanel*>(MaxFormDepth - 1);
        explicit TDeepForm(TComponent* Owner) : TForm(Owner) {
            for (std::size_t i = 0; i < Panels.size(); ++i)
                PublishField(std::string("P").append(std::to_string(i)), Panels[i]);
        }
        void Read(const std::string& text) { ReadComponent(this, ParseForm(text)); }
    };
    std::string text = "object Deep: TDeepForm\n ClientWidth = 400\n ClientHeight = 300\n";
    for (int i = 0; i < MaxFormDepth - 1; ++i)
        text += "object P" + std::to_string(i) +
                ": TPanel\n Left = 1\n Top = 1\n Width = 300\n Height = 200\n TabStop = True\n";
    // All the closing lines come together at the end, one for each panel and one for the form, so
    // each panel lies inside the one before it.
    for (int i = 0; i < MaxFormDepth; ++i)
        text += "end\n";

    auto form = std::make_unique<TDeepForm>(nullptr);
    form->Read(text);
    ASSERT_NE(form->Panels.back(), nullptr);
    EXPECT_EQ(form->Panels.back()->Parent(), form->Panels[form->Panels.size() - 2]);
    form->Show();
    // Waits until the window is really on screen, so the steps below act on a shown form.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Peer()));
    // No panel stores a font of its own, so the new height has to pass down through each parent to
    // the innermost one.
    form->Font()->SetHeight(-20); // reaches every level
    EXPECT_EQ(form->Panels.back()->Font()->Height(), -20);
    form->Panels.front()->Repaint();
    // Destroying the form here makes the teardown of the whole chain a step of the test.
    form.reset();
}

// Each class reads the names of its table and its base classes' tables; a
// part's names are read by the part's own table.
TEST(FormReader, PropertiesAreFoundByNameThroughTheClassTables) {
    const std::string good = WithImage(GoodForm);
    // The rows that load cover a name from a base class and names inside a part. In the failing
    // rows the message gives the full dotted name, as in "Panel.Font.Colour". "Font" with nothing
    // after it is no property, and neither is a name below Caption, which is not a part.
    const struct {
        const char* name;
        std::string text;
        std::string message; // "loaded" if the form loads
    } rows[] = {
        {"inherited_from_control",
         Replace(good, "Caption = 'Go'", "Caption = 'Go'\n Cursor = crHandPoint"), "loaded"},
        {"font_part", Replace(good, "Color = clWhite", "Font.Charset = 0\n Font.Color = clNavy"),
         "loaded"},
        {"unknown_font_part", Replace(good, "Color = clWhite", "Font.Colour = clNavy"),
         "Error reading Panel.Font.Colour: Property Font.Colour does not exist (line 23)"},
        {"part_without_name", Replace(good, "Color = clWhite", "Font = 3"),
         "Error reading Panel.Font: Property Font does not exist (line 23)"},
        {"not_a_part", Replace(good, "Color = clWhite", "Caption.Text = 'x'"),
         "Error reading Panel.Caption.Text: Property Caption.Text does not exist (line 23)"},
        {"bad_font_style",
         Replace(good, "Font.Style = [fsBold, fsUnderline]", "Font.Style = [fsBold, fsWide]"),
         "Error reading TestForm.Font.Style: Invalid property value (line 10)"},
        {"unknown_colour", Replace(good, "Color = clWhite", "Color = clMauve"),
         "Error reading Panel.Color: Invalid property value (line 23)"},
        {"another_class_s_name", Replace(good, "Color = clWhite", "Interval = 5"),
         "Error reading Panel.Interval: Property Interval does not exist (line 23)"},
        {"image_stretch_is_gone", Replace(good, "Transparent = True", "Stretch = True"),
         "Error reading Image.Stretch: Property Stretch does not exist (line 15)"},
        {"image_center_is_gone", Replace(good, "Transparent = True", "Center = True"),
         "Error reading Image.Center: Property Center does not exist (line 15)"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(LoadError(row.text), row.message) << row.name;

    // A class reads a name differently from its base: a stored Visible does
    // not show a form, and a timer's designer position means nothing.
    TTestForm form(Application, Replace(Replace(good, "Top = $10", "Top = $10\n  Visible = True"),
                                        "Interval = 25", "Interval = 25\n Left = 8\n Top = 9"));
    // The stored Visible line is accepted but leaves the form hidden.
    EXPECT_FALSE(form.Visible());
    // Font.Name is stored after the Visible line, so its value shows that reading carried on past
    // it.
    EXPECT_EQ(form.Font()->Name(), "Arial");
}

TEST(FormReader, APropertyTableRefusesANameDeclaredTwice) {
    using R = TPropertyReader;
    // The same name twice within one table is refused as soon as the table is made, before any
    // lookup.
    EXPECT_THROW(TComponentProperties::Of<TComponent>(
                     nullptr, {{"Tag", [](TComponent&, R&) {}}, {"Tag", [](TComponent&, R&) {}}}),
                 std::logic_error);
    // The base table is handed over by address, so it is a named local that lasts through the
    // lookups below.
    const auto base =
        TComponentProperties::Of<TComponent>(nullptr, {{"Tag", [](TComponent&, R&) {}}});
    const auto derived =
        TComponentProperties::Of<TComponent>(&base, {{"Tag", [](TComponent&, R&) {}}});
    // Repeating a name of the base table is allowed, unlike repeating one within a table. This is
    // how a class can read a name differently from its base.
    EXPECT_NE(derived.Find("Tag"), base.Find("Tag")); // the derived row hides the base's
    // A name that neither the table nor its base holds gives null instead of throwing.
    EXPECT_EQ(derived.Find("Tog"), nullptr);
}
