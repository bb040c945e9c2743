// Opening the explorer from the main window: Ctrl+E and the map pictures'
// context menu, one explorer at a time, and nothing else of the main window
// changed.
#include "Unit1.h"
#include "explorer/Attach.h"
#include "explorer/ExplorerWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>

using namespace vcl;

namespace {

std::vector<explorer::ExplorerWindow*> explorerWindows() {
    std::vector<explorer::ExplorerWindow*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<explorer::ExplorerWindow*>(w); e && e->isVisible())
            found.push_back(e);
    return found;
}

void attachToMainWindow() {
    explorer::attachTo(Form1->Peer(), {Form1->ImagePresent->Peer(), Form1->ImageCretaceous->Peer(),
                                       Form1->ImageJurassic->Peer(), Form1->ImageTriassic->Peer(),
                                       Form1->ImagePermian->Peer()});
}

class OpeningTheExplorer : public ::testing::Test {
protected:
    void SetUp() override {
        SlideShowOn = false;
        SlideNumber = 0;
        Application->CreateForm(Form1);
        attachToMainWindow();
        Form1->Show();
        activateMainWindow();
    }
    void TearDown() override {
        delete Form1;
        Form1 = nullptr;
        SlideShowOn = false;
        SlideNumber = 0;
    }
    static void activateMainWindow() {
        Form1->Peer()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1->Peer()));
    }
    static void press(int key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    }
    // Opens the context menu of widget at its centre and answers the entries
    // it offers; the first is chosen when choose is true.
    static QStringList contextMenuOf(QWidget* widget, bool choose) {
        QStringList entries;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction* a : menu->actions())
                entries << a->text();
            if (choose && !menu->actions().isEmpty())
                menu->setActiveAction(menu->actions().first());
            QTest::keyClick(menu, choose ? Qt::Key_Return : Qt::Key_Escape);
        });
        const QPoint at = widget->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &event);
        return entries;
    }
};

} // namespace

TEST_F(OpeningTheExplorer, CtrlEOpensItAndASecondCtrlERaisesTheSameWindow) {
    ASSERT_TRUE(explorerWindows().empty());
    press(Qt::Key_E, Qt::ControlModifier);
    const auto opened = explorerWindows();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(QTest::qWaitForWindowActive(opened[0]));

    activateMainWindow();
    press(Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(explorerWindows(), opened);
    EXPECT_TRUE(QTest::qWaitForWindowActive(opened[0]));

    // Once closed, Ctrl+E brings a fresh one.
    QPointer<explorer::ExplorerWindow> first = opened[0];
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    activateMainWindow();
    press(Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(explorerWindows().size(), 1u);
}

TEST_F(OpeningTheExplorer, OtherKeysDoNothingInTheMainWindow) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_EQ(focus, Form1->ButtonPresent->Peer());
    struct Key {
        int key;
        Qt::KeyboardModifiers modifiers;
    };
    const Key keys[] = {
        {Qt::Key_E, Qt::NoModifier},      {Qt::Key_E, Qt::AltModifier},
        {Qt::Key_E, Qt::ShiftModifier},   {Qt::Key_X, Qt::ControlModifier},
        {Qt::Key_R, Qt::ControlModifier}, {Qt::Key_E, Qt::ControlModifier | Qt::AltModifier},
    };
    for (const Key& k : keys) {
        press(k.key, k.modifiers);
        EXPECT_TRUE(explorerWindows().empty()) << k.key << " " << k.modifiers;
        EXPECT_EQ(QApplication::focusWidget(), focus);
        EXPECT_FALSE(Form1->ImagePresent->Visible());
        EXPECT_FALSE(SlideShowOn);
    }
}

TEST_F(OpeningTheExplorer, TheMapPicturesContextMenuOffersIt) {
    Form1->ButtonPermian->Click();
    ASSERT_TRUE(Form1->ImagePermian->Peer()->isVisible());
    EXPECT_EQ(contextMenuOf(Form1->ImagePermian->Peer(), false),
              (QStringList{QString::fromUtf8("Explore any age…"), QString::fromUtf8("Save map as…"),
                           QStringLiteral("Copy map")}));
    EXPECT_TRUE(explorerWindows().empty());
    EXPECT_TRUE(Form1->ImagePermian->Visible());

    contextMenuOf(Form1->ImagePermian->Peer(), true);
    EXPECT_EQ(explorerWindows().size(), 1u);
    // The main window shows what it showed.
    EXPECT_TRUE(Form1->ImagePermian->Visible());
    EXPECT_FALSE(Form1->ImagePresent->Visible());

    // The buttons and the link keep no context menu of their own.
    EXPECT_EQ(Form1->ButtonPermian->Peer()->contextMenuPolicy(), Qt::DefaultContextMenu);
    EXPECT_EQ(Form1->kcURLLabel1->Peer()->contextMenuPolicy(), Qt::DefaultContextMenu);
}

TEST_F(OpeningTheExplorer, TheExplorerGoesWithTheMainWindow) {
    QPointer<explorer::ExplorerWindow> opened = explorer::openExplorer();
    ASSERT_FALSE(opened.isNull());
    delete Form1;
    Form1 = nullptr;
    EXPECT_TRUE(opened.isNull());
}

TEST_F(OpeningTheExplorer, AModelThatCannotBeReadLeavesTheMainWindowWorking) {
    auto* opened = explorer::openExplorer(
        []() -> const drift::Model& { throw std::runtime_error("no model here"); });
    EXPECT_EQ(opened->mapView(), nullptr);
    opened->close();
    activateMainWindow();
    Form1->ButtonJurassic->Click();
    EXPECT_TRUE(Form1->ImageJurassic->Visible());
}

// The program's own start-up gives the main window its way into the explorer,
// and the explorer ends with the program's loop.
TEST(StartUpWithTheExplorer, CtrlEWorksInTheRunningProgram) {
    QPointer<explorer::ExplorerWindow> opened;
    bool sawExplorer = false;
    QTimer::singleShot(0, [&] {
        if (!QTest::qWaitForWindowActive(Form1->Peer()))
            Form1->Peer()->activateWindow();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
        const auto windows = explorerWindows();
        sawExplorer = windows.size() == 1;
        if (sawExplorer)
            opened = windows[0];
        Form1->Close();
    });
    EXPECT_EQ(StartUp(), 0);
    EXPECT_TRUE(sawExplorer);
    EXPECT_TRUE(opened.isNull()) << "the explorer closes with the program";
    ASSERT_NE(Form1, nullptr);
    delete Form1;
    Form1 = nullptr;
    EXPECT_TRUE(explorerWindows().empty());
}

TEST_F(OpeningTheExplorer, ItOpensAtTheAgeOfTheMapShown) {
    const std::pair<TEra, double> cases[] = {
        {erPermian, 225}, {erTriassic, 200}, {erPresent, 0}, {erCretaceous, 65}};
    for (const auto& [era, age] : cases) {
        ShowEra(era);
        activateMainWindow();
        press(Qt::Key_E, Qt::ControlModifier);
        const auto windows = explorerWindows();
        ASSERT_EQ(windows.size(), 1u);
        EXPECT_EQ(windows[0]->age(), age) << age;
    }
}
