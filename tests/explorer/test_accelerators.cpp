// The keys of the explorer's windows in every language: each window's letters (its menu bar's,
// its labels' and its buttons') stand for one thing each, the menus keeping theirs.
#include "explorer/ExplorerWindow.h"
#include "explorer/MapView.h"
#include "explorer/PlacesPanel.h"
#include "explorer/SaveMap.h"
#include "i18n/Translations.h"

#include "places/pin.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>

using namespace explorer;

namespace {

// The letter a text marks with "&", lower case; none for a text without one.
QChar accelerator(const QString& text) {
    QChar found;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        found = text[i + 1].toLower();
    }
    return found;
}

// Every letter of a window, each with what carries it: the menu bar's menus, the labels that
// lead to a control, and the buttons and check boxes. No two may share a letter.
void expectLettersApart(QWidget* window, const char* which) {
    std::multimap<QChar, QString> letters;
    const auto add = [&](const QString& text, const QString& kind) {
        const QChar letter = accelerator(text);
        if (!letter.isNull())
            letters.emplace(letter, kind + QLatin1Char(' ') + text);
    };
    for (const QMenuBar* bar : window->findChildren<QMenuBar*>())
        for (const QAction* menu : bar->actions())
            add(menu->text(), QStringLiteral("menu"));
    for (const QLabel* label : window->findChildren<QLabel*>())
        if (label->buddy())
            add(label->text(), QStringLiteral("label"));
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
        add(button->text(), QStringLiteral("button"));
    ASSERT_FALSE(letters.empty()) << which;
    for (auto it = letters.begin(); it != letters.end();) {
        const auto [first, last] = letters.equal_range(it->first);
        if (std::distance(first, last) > 1) {
            QStringList holders;
            for (auto h = first; h != last; ++h)
                holders << h->second;
            ADD_FAILURE() << which << ": '" << QString(it->first).toStdString() << "' for "
                          << holders.join(QStringLiteral(", ")).toStdString();
        }
        it = last;
    }
}

// Within each menu of the window's menu bar (and each submenu), no two items share a letter.
void expectMenuItemsApart(QWidget* window, const char* which) {
    std::function<void(const QMenu*)> check = [&](const QMenu* menu) {
        std::multimap<QChar, QString> letters;
        for (const QAction* item : menu->actions()) {
            if (item->isSeparator())
                continue;
            const QChar letter = accelerator(item->text());
            EXPECT_FALSE(letter.isNull()) << which << ": " << item->text().toStdString();
            if (!letter.isNull())
                letters.emplace(letter, item->text());
            // A list made from data (the events within the model's span) is gone through with the
            // arrow keys, as a list of recent files is; its entries need no letters of their own.
            if (item->menu() && item->menu()->objectName() != QLatin1String("eventsMenu"))
                check(item->menu());
        }
        for (auto it = letters.begin(); it != letters.end();) {
            const auto [first, last] = letters.equal_range(it->first);
            if (std::distance(first, last) > 1) {
                QStringList holders;
                for (auto h = first; h != last; ++h)
                    holders << h->second;
                ADD_FAILURE() << which << ", menu " << menu->title().toStdString() << ": '"
                              << QString(it->first).toStdString() << "' for "
                              << holders.join(QStringLiteral(", ")).toStdString();
            }
            it = last;
        }
    };
    for (const QMenuBar* bar : window->findChildren<QMenuBar*>())
        for (const QAction* menu : bar->actions())
            if (menu->menu())
                check(menu->menu());
}

// Runs `look` on the next dialog that opens, then closes it.
void onNextDialog(const std::function<void(QDialog*)>& look) {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer, look] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            look(dialog);
            dialog->reject();
        }
    });
    timer->start(10);
}

class Accelerators : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { i18n::installTranslations(QLocale(QString::fromLatin1(GetParam()))); }
    void TearDown() override { i18n::installTranslations(QLocale::c()); }
};

} // namespace

TEST_P(Accelerators, EveryWindowKeepsItsLettersApartAndTheMenusKeepTheirs) {
    ExplorerWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    expectLettersApart(&window, "the explorer");
    expectMenuItemsApart(&window, "the explorer");

    // Alt and a menu's letter opens that menu, not a control of the same letter.
    for (QAction* menu : window.menuBar()->actions()) {
        const QChar letter = accelerator(menu->text());
        ASSERT_FALSE(letter.isNull()) << menu->text().toStdString();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // Through the window, as the platform delivers a key.
        QTest::keyClick(window.windowHandle(), Qt::Key(QChar(letter).toUpper().unicode()),
                        Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_EQ(window.menuBar()->activeAction(), menu) << menu->text().toStdString();
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        QApplication::processEvents();
    }

    bool sawSave = false;
    onNextDialog([&](QDialog* dialog) {
        sawSave = true;
        expectLettersApart(dialog, "Save Map As");
    });
    saveExplorerMap(&window);
    EXPECT_TRUE(sawSave);

    const drift::Model& model = *window.mapView()->model();
    window.mapView()->addPin(places::Pin::at(model, {-0.13, 51.51}, QStringLiteral("London")));
    window.placesPanel()->pinList()->setCurrentRow(0);
    bool sawRename = false;
    onNextDialog([&](QDialog* dialog) {
        sawRename = true;
        expectLettersApart(dialog, "Rename Pin");
    });
    window.placesPanel()->renameAction()->trigger();
    EXPECT_TRUE(sawRename);
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, Accelerators, ::testing::Values("C", "de_DE", "es_ES"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).substr(0, 2) == "C"
                                        ? std::string("English")
                                    : std::string(info.param).substr(0, 2) == "de"
                                        ? std::string("German")
                                        : std::string("Spanish");
                         });
