// What the desktop and a screen reader find of the main window: the
// application's icon; each button and the link with its name and role; a map
// area that tells which era is shown and how long ago, announced as it changes.
#include "Unit1.h"
#include "vcl/Windows.h"

#include "support/AccessibilitySwitch.h"
#include "support/MainWindow.h"
#include "support/OpenerHooks.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

using namespace vcl;

namespace {

QAccessibleInterface* Accessible(TControl* Control) {
    return QAccessible::queryAccessibleInterface(Control->Peer());
}

std::string Text(QAccessibleInterface* Iface, QAccessible::Text Kind) {
    return Iface->text(Kind).toStdString();
}

// Every node under Root that assistive technology can reach.
void Walk(QAccessibleInterface* Root, const std::function<void(QAccessibleInterface*)>& Visit) {
    for (int i = 0; i < Root->childCount(); ++i) {
        QAccessibleInterface* child = Root->child(i);
        Visit(child);
        Walk(child, Visit);
    }
}

// The one map the window shows, as found from the window's accessible tree.
std::vector<std::string> ShownMaps() {
    std::vector<std::string> names;
    Walk(QAccessible::queryAccessibleInterface(Form1->Peer()), [&](QAccessibleInterface* node) {
        if (node->role() == QAccessible::Graphic && !node->state().invisible)
            names.push_back(Text(node, QAccessible::Name));
    });
    return names;
}

struct ShownEvent {
    QObject* Object;
    QAccessible::Event Type;
};
std::vector<ShownEvent> Events;

class DesktopWindow : public testsupport::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Form1->Show();
        Events.clear();
        ASSERT_TRUE(testsupport::SetAccessibilityActive(true));
        FSavedHandler = QAccessible::installUpdateHandler([](QAccessibleEvent* e) {
            if (e->type() == QAccessible::ObjectShow || e->type() == QAccessible::ObjectHide)
                Events.push_back({e->object(), e->type()});
        });
    }
    void TearDown() override {
        QAccessible::installUpdateHandler(FSavedHandler);
        testsupport::SetAccessibilityActive(false);
        MainWindowTest::TearDown();
    }

private:
    QAccessible::UpdateHandler FSavedHandler = nullptr;
};

} // namespace

TEST_F(DesktopWindow, ButtonsAndTheLinkHaveNamesAndRoles) {
    struct Row {
        TControl* control;
        QAccessible::Role role;
        const char* name;
    };
    const Row rows[] = {
        {Form1->ButtonPresent, QAccessible::Button, "Present"},
        {Form1->ButtonCretaceous, QAccessible::Button, "Cretaceous"},
        {Form1->ButtonJurassic, QAccessible::Button, "Jurassic"},
        {Form1->ButtonTriassic, QAccessible::Button, "Triassic"},
        {Form1->ButtonPermian, QAccessible::Button, "Permian"},
        {Form1->ButtonSlideShow, QAccessible::Button, "Slide Show"},
        {Form1->kcURLLabel1, QAccessible::Link, "USGS Plate Tectonics"},
    };
    for (const Row& row : rows) {
        QAccessibleInterface* iface = Accessible(row.control);
        ASSERT_NE(iface, nullptr) << row.name;
        EXPECT_EQ(iface->role(), row.role) << row.name;
        EXPECT_EQ(Text(iface, QAccessible::Name), row.name);
        EXPECT_FALSE(iface->state().invisible) << row.name;
    }
    EXPECT_TRUE(Accessible(Form1->kcURLLabel1)->state().linked);
    EXPECT_NE(Text(Accessible(Form1->ButtonSlideShow), QAccessible::Description), "");
    EXPECT_NE(Text(Accessible(Form1->kcURLLabel1), QAccessible::Description), "");
}

TEST_F(DesktopWindow, PressingTheLinkOpensItsAddress) {
    testsupport::OpenerHooks hooks;
    std::vector<std::string> opened;
    ShellExecuteHandler = [&](HWND, const char*, const char* File, const char*, const char*,
                              int) -> std::intptr_t {
        opened.push_back(File);
        return 42;
    };
    QAccessibleActionInterface* actions = Accessible(Form1->kcURLLabel1)->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(opened, std::vector<std::string>{Form1->kcURLLabel1->URL()});
}

TEST_F(DesktopWindow, TheMapAreaTellsTheEraAndItsAgeAsItChanges) {
    EXPECT_TRUE(ShownMaps().empty()) << "no map is shown before a button is pressed";
    struct Row {
        TButton* button;
        TImage* image;
        const char* name;
    };
    const Row rows[] = {
        {Form1->ButtonPermian, Form1->ImagePermian, "Permian, 225 million years ago"},
        {Form1->ButtonTriassic, Form1->ImageTriassic, "Triassic, 200 million years ago"},
        {Form1->ButtonJurassic, Form1->ImageJurassic, "Jurassic, 135 million years ago"},
        {Form1->ButtonCretaceous, Form1->ImageCretaceous, "Cretaceous, 65 million years ago"},
        {Form1->ButtonPresent, Form1->ImagePresent, "Present day"},
    };
    TImage* previous = nullptr;
    for (const Row& row : rows) {
        Events.clear();
        row.button->Click();
        EXPECT_EQ(ShownMaps(), std::vector<std::string>{row.name});
        QAccessibleInterface* map = Accessible(row.image);
        EXPECT_EQ(map->role(), QAccessible::Graphic);
        EXPECT_NE(Text(map, QAccessible::Description), "") << row.name;
        // The change is announced: the new map shows and the old one hides.
        bool shown = false;
        bool hidden = previous == nullptr;
        for (const ShownEvent& e : Events) {
            shown |= e.Object == row.image->Peer() && e.Type == QAccessible::ObjectShow;
            hidden |= previous && e.Object == previous->Peer() && e.Type == QAccessible::ObjectHide;
        }
        EXPECT_TRUE(shown) << row.name;
        EXPECT_TRUE(hidden) << row.name;
        previous = row.image;
    }
    // The slide show goes the same way, tick by tick.
    Form1->ButtonSlideShow->Click();
    EXPECT_EQ(ShownMaps(), std::vector<std::string>{"Present day"});
    Form1->Timer1Timer(Form1->Timer1);
    EXPECT_EQ(ShownMaps(), std::vector<std::string>{"Cretaceous, 65 million years ago"});
    Form1->ButtonSlideShow->Click();
    // The blank picture is never announced.
    EXPECT_TRUE(Text(Accessible(Form1->ImageDraw), QAccessible::Name).empty());
    EXPECT_TRUE(Accessible(Form1->ImageDraw)->state().invisible);
}

TEST_F(DesktopWindow, TheWindowCarriesTheApplicationIconAtEverySize) {
    const QIcon icon = Form1->Peer()->windowIcon();
    ASSERT_FALSE(icon.isNull());
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
    // The design: black in the top-left and bottom-right corners, white
    // along the diagonal between the other two.
    const QImage small = icon.pixmap(QSize(32, 32)).toImage();
    ASSERT_EQ(small.size(), QSize(32, 32));
    EXPECT_EQ(small.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(small.pixelColor(31, 31), QColor(Qt::black));
    EXPECT_EQ(small.pixelColor(31, 0), QColor(Qt::white));
    EXPECT_EQ(small.pixelColor(16, 15), QColor(Qt::white));
}
