// The layer's controls as assistive technology sees them: roles by kind of
// control, names from captions or set explicitly, and changes announced.
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include "support/AccessibilitySwitch.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QWidget>

#include <memory>
#include <vector>

using namespace vcl;

namespace {

// Hands the peer widget to Qt, which creates the interface on first request and keeps it in its
// own cache, so callers must not delete it. The result can be null, so both tests assert it before
// using it.
QAccessibleInterface* Accessible(TControl* Control) {
    return QAccessible::queryAccessibleInterface(Control->Peer());
}

// Lives at file scope because QAccessible takes a plain function pointer as update handler, and a
// lambda that captured a local would not convert to one.
std::vector<QObject*> NameChanges;

} // namespace

TEST(Accessibility, GraphicControlsTakeTheirRoleAndNameFromTheControl) {
    auto form = std::make_unique<TForm>(Application);
    auto* label = new TLabel(form.get());
    label->SetParent(form.get());
    auto* image = new TImage(form.get());
    image->SetParent(form.get());
    auto* button = new TButton(form.get());
    button->SetParent(form.get());

    struct Row {
        const char* what;
        TControl* control;
        std::string caption;
        std::string accessibleName;
        QAccessible::Role role;
        std::string name;
    };
    // Rows that expect the caption as the name have no accessible name set. In "&Save && go" the
    // single ampersand marks the accelerator and is dropped, while the doubled one stands for one
    // character, giving "Save & go".
    const Row rows[] = {
        {"label", label, "Plain", "", QAccessible::StaticText, "Plain"},
        {"label with accelerator", label, "&Save && go", "", QAccessible::StaticText, "Save & go"},
        {"label with a name of its own", label, "&Save", "Save the map", QAccessible::StaticText,
         "Save the map"},
        {"picture", image, "", "", QAccessible::Graphic, ""},
        {"named picture", image, "", "Permian map", QAccessible::Graphic, "Permian map"},
        {"button", button, "Go", "", QAccessible::Button, "Go"},
        {"named button", button, "Go", "Start", QAccessible::Button, "Start"},
    };
    // The rows share three controls, so each pass sets caption, name and description again and no
    // value left by an earlier row can decide the result.
    for (const Row& row : rows) {
        row.control->SetCaption(row.caption);
        row.control->SetAccessibleName(row.accessibleName);
        row.control->SetAccessibleDescription(std::string("about ") + row.what);
        QAccessibleInterface* iface = Accessible(row.control);
        ASSERT_NE(iface, nullptr) << row.what;
        EXPECT_EQ(iface->role(), row.role) << row.what;
        EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), row.name) << row.what;
        EXPECT_EQ(iface->text(QAccessible::Description).toStdString(),
                  std::string("about ") + row.what);
    }
}

TEST(Accessibility, ALabelsNewCaptionIsAnnouncedUnlessItHasANameOfItsOwn) {
    auto form = std::make_unique<TForm>(Application);
    auto* label = new TLabel(form.get());
    label->SetParent(form.get());
    // Asserted before the switch and the handler are touched, since a failed assertion returns at
    // once and would skip the restoring calls below.
    ASSERT_NE(Accessible(label), nullptr);
    ASSERT_TRUE(testsupport::SetAccessibilityActive(true));
    const auto saved = QAccessible::installUpdateHandler([](QAccessibleEvent* e) {
        if (e->type() == QAccessible::NameChanged)
            NameChanges.push_back(e->object());
    });
    NameChanges.clear();
    label->SetCaption("First");
    const std::size_t afterCaption = NameChanges.size();
    label->SetAccessibleName("Fixed");
    // Cleared after the name is set, so that an event raised by SetAccessibleName itself is not
    // counted against the caption change that follows.
    NameChanges.clear();
    label->SetCaption("Second");
    const std::size_t afterNamedCaption = NameChanges.size();
    QAccessible::installUpdateHandler(saved);
    testsupport::SetAccessibilityActive(false);
    EXPECT_EQ(afterCaption, 1u);
    EXPECT_EQ(afterNamedCaption, 0u);
    EXPECT_EQ(Accessible(label)->text(QAccessible::Name).toStdString(), "Fixed");
}
