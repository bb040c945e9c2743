// Labels under hostile captions, and the link under a failing opener.
#include "Mystd.h"
#include "Unit1.h"
#include "vcl/Forms.h"
#include "vcl/Windows.h"

#include "support/LoopWatchdog.h"
#include "support/MainWindow.h"
#include "support/OpenerHooks.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFontMetrics>
#include <QProcess>
#include <QTest>
#include <QUrl>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

using namespace vcl;

namespace {

std::string Words(std::size_t length) {
    std::string s;
    s.reserve(length);
    while (s.size() < length)
        s += (s.size() % 5 == 4) ? ' ' : char('a' + s.size() % 26);
    return s;
}

class Limits : public ::testing::Test {
protected:
    void SetUp() override {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(0, 0, 400 + TForm::FrameWidth, 300 + TForm::FrameHeight);
        Form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form->Peer()));
    }
    testsupport::LoopWatchdog Watchdog;
    std::unique_ptr<TForm> Form;
};

} // namespace

TEST_F(Limits, CaptionsOfEveryLengthMeasureAndPaint) {
    auto* label = new Tk3DLabel(Form.get());
    label->SetParent(Form.get());
    label->Font()->SetName("Arial");
    label->Font()->SetHeight(-12);
    const int line = QFontMetrics(label->Font()->ToQFont()).height();
    for (std::size_t length : {0u, 1u, 255u, 256u, 65535u, 65536u, 1000000u}) {
        label->SetBounds(0, 0, 200, 20);
        label->SetCaption(Words(length));
        // Never empty: an empty caption measures as one blank, one line high.
        EXPECT_GT(label->Width(), 0) << length;
        EXPECT_GE(label->Height(), line - 1) << length;
        if (length <= 255) {
            EXPECT_LT(label->Height(), 2 * line) << length; // one line
        } else {
            // Long captions are broken at the label's width, whatever WordWrap says.
            EXPECT_LE(label->Width(), 200) << length;
            EXPECT_GT(label->Height(), int(length / 5 / 8) * line / 4) << length;
        }
        label->Repaint();
    }
}

TEST_F(Limits, AFailingOpenerLeavesTheLinkAsItWasButForItsStatus) {
    auto* link = new TkcURLLabel(Form.get());
    link->SetParent(Form.get());
    link->SetCaption("Plates");
    link->SetURL("http://example.org/plates");
    const TRect bounds = link->BoundsRect();

    testsupport::OpenerHooks hooks;
    // The desktop refuses the address: the real shell call answers a failure.
    hooks.OpenerAnswer = false;
    ShellExecuteHandler = DesktopShellExecute;
    link->Click();
    EXPECT_EQ(hooks.Opened.size(), 1u);
    EXPECT_FALSE(link->LastClickOK());

    // Every failure answer of the shell gives false; success brings it back.
    for (std::intptr_t answer : {0, 2, 31, 32, 33, 0}) {
        ShellExecuteHandler = [answer](HWND, const char*, const char*, const char*, const char*,
                                       int) { return answer; };
        link->Click();
        EXPECT_EQ(link->LastClickOK(), answer > 32) << answer;
        EXPECT_EQ(link->Caption(), "Plates");
        EXPECT_EQ(link->URL(), "http://example.org/plates");
        EXPECT_EQ(link->BoundsRect(), bounds);
    }
}

// An Exception from a handler is shown and the program goes on: the buttons
// still work and the slide show keeps ticking.
TEST(Faults, AnExceptionInAHandlerIsShownAndTheLoopGoesOn) {
    testsupport::MainWindowState state;
    testsupport::LoopWatchdog watchdog;
    Application->CreateForm(Form1);
    std::vector<std::string> shown;
    Application->OnException = [&](const std::exception& e) { shown.push_back(e.what()); };

    Form1->ButtonJurassic->OnClick = [](TObject*) { throw Exception("the Jurassic broke"); };
    QTest::mouseClick(Form1->ButtonJurassic->Peer(), Qt::LeftButton);
    QTest::mouseClick(Form1->ButtonTriassic->Peer(), Qt::LeftButton);
    EXPECT_TRUE(Form1->ImageTriassic->Visible());

    int ticks = 0;
    Form1->Timer1->SetInterval(1);
    Form1->Timer1->SetOnTimer([&](TObject* Sender) {
        if (++ticks == 2)
            throw Exception("a tick broke");
        Form1->Timer1Timer(Sender);
    });
    Form1->ButtonSlideShowClick(Form1->ButtonSlideShow);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 5; }, 5000));
    Form1->ButtonSlideShowClick(Form1->ButtonSlideShow);

    EXPECT_EQ(shown, (std::vector<std::string>{"the Jurassic broke", "a tick broke"}));
    // Every tick but the broken one advanced the show from Present.
    EXPECT_EQ(SlideNumber, (ticks - 1) % 5 + 1);
}

namespace {

// An X display number that no server on this machine answers to.
QString UnusedDisplay() {
    for (int n = 97;; ++n)
        if (!QFile::exists(QString("/tmp/.X11-unix/X%1").arg(n)) &&
            !QFile::exists(QString("/tmp/.X%1-lock").arg(n)))
            return QString(":%1").arg(n);
}

struct ProgramRun {
    QProcess::ExitStatus status;
    int code;
    QStringList lines; // of standard error
};

// Runs the program on the named display (none when empty), with no other
// display or platform named in its environment.
ProgramRun RunProgram(const QString& Display, const QStringList& Arguments) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    if (!Display.isEmpty())
        env.insert("DISPLAY", Display);
    process.setProcessEnvironment(env);
    process.start(PANGEO_EXECUTABLE, Arguments);
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "the program was still running after 20 s";
    }
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    return {process.exitStatus(), process.exitCode(), err.split('\n', Qt::SkipEmptyParts)};
}

} // namespace

// Without a display the program says so in one line instead of dumping core;
// arguments it does not know are named before it, one line each.
TEST(Faults, NoDisplayIsOneClearLine) {
    const ProgramRun bare = RunProgram("", {});
    EXPECT_EQ(bare.status, QProcess::NormalExit);
    EXPECT_EQ(bare.code, 1);
    ASSERT_EQ(bare.lines.size(), 1) << bare.lines.join('\n').toStdString();
    EXPECT_TRUE(bare.lines[0].contains("no display")) << bare.lines[0].toStdString();

    const ProgramRun run = RunProgram("", {"--ignored", "arguments"});
    EXPECT_EQ(run.status, QProcess::NormalExit);
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.lines,
              (QStringList{"pangeo: ignoring unknown argument '--ignored'",
                           "pangeo: ignoring unknown argument 'arguments'", bare.lines.value(0)}));
}

// A display that is named but cannot be opened is one clear line too, with
// the same exit code, not Qt's messages and an abort.
TEST(Faults, ADisplayThatCannotBeOpenedIsOneClearLine) {
    const QString display = UnusedDisplay();
    const ProgramRun run = RunProgram(display, {});
    EXPECT_EQ(run.status, QProcess::NormalExit);
    EXPECT_EQ(run.code, 1);
    ASSERT_EQ(run.lines.size(), 1) << run.lines.join('\n').toStdString();
    EXPECT_TRUE(run.lines[0].contains("cannot open a window")) << run.lines[0].toStdString();
    EXPECT_TRUE(run.lines[0].contains("DISPLAY=" + display)) << run.lines[0].toStdString();
}

// Qt's own options do not reach Qt: "-platform offscreen" would otherwise give
// the program a window without the display. Each is named as ignored.
TEST(Faults, QtsOwnOptionsAreIgnoredByName) {
    const ProgramRun run =
        RunProgram(UnusedDisplay(), {"-platform", "offscreen", "-reverse", "-style", "windows",
                                     "-qwindowtitle", "Other"});
    EXPECT_EQ(run.status, QProcess::NormalExit);
    EXPECT_EQ(run.code, 1);
    ASSERT_EQ(run.lines.size(), 8) << run.lines.join('\n').toStdString();
    const char* ignored[] = {"-platform", "offscreen",     "-reverse", "-style",
                             "windows",   "-qwindowtitle", "Other"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(run.lines[i], QString("pangeo: ignoring unknown argument '%1'").arg(ignored[i]));
    EXPECT_TRUE(run.lines[7].contains("cannot open a window")) << run.lines[7].toStdString();
}
