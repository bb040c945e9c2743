// Labels under hostile captions, and the link under a failing opener.
#include "Mystd.h"
#include "vcl/Forms.h"
#include "vcl/Windows.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QTest>
#include <QUrl>
#include <QWidget>

#include <memory>
#include <string>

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

    const auto savedShell = ShellExecuteHandler;
    const auto savedOpener = UrlOpener;
    // The desktop refuses the address: the real shell call answers a failure.
    int opened = 0;
    UrlOpener = [&](const QUrl&) {
        ++opened;
        return false;
    };
    ShellExecuteHandler = DesktopShellExecute;
    link->Click();
    EXPECT_EQ(opened, 1);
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
    ShellExecuteHandler = savedShell;
    UrlOpener = savedOpener;
}
