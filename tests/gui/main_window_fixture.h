#pragma once

#include "browser/browser_pane.h"
#include "chrome/click_label.h"
#include "chrome/skin_button.h"
#include "context/app_context.h"
#include "mainwindow/game_view.h"
#include "mainwindow/main_window.h"

#include <QAction>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

class PortalProcess;
class TempHome;

// A real main window on a temporary program folder, pointed at the test portal. The folder
// and the portal live as long as the test program, since the engine keeps one profile per
// process; the record files start empty for every test.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static TempHome &home();
    static PortalProcess &portal();
    // A built game or test movie, e.g. "test-solid.swf".
    static QString builtGame(const QString &file);

    // Creates and shows the window; waits until the portal page has loaded unless told not to.
    void openWindow(bool waitForPortal = true);
    void waitForPortalPage();
    template <class T = QWidget> T *control(const QString &name) const
    {
        return window->findChild<T *>(name);
    }
    // The window's controls by their object names.
    BrowserPane *pane(const char *name) const { return control<BrowserPane>(name); }
    ClickLabel *label(const char *name) const { return control<ClickLabel>(name); }
    SkinButton *tool(int i) const { return control<SkinButton>(QString("c_z_%1").arg(i)); }
    SkinButton *titleButton(int i) const { return control<SkinButton>(QString("npc_%1").arg(i)); }
    QWidget *tabPage(int i) const { return control(QString("zz_%1").arg(i)); }
    ClickLabel *listLabel(int i) const { return control<ClickLabel>(QString("lc_%1").arg(i)); }
    GameView *gameView() const { return control<GameView>("zz_1"); }
    // The game in the game view, once opened; nothing before the first game.
    std::optional<Record> currentGame() const { return gameView()->currentGame(); }
    // A tool or title button pressed, as a click on it presses it.
    void press(ToolSlot slot) const { emit tool(int(slot))->clicked(); }
    void press(TitleSlot slot) const { emit titleButton(int(slot))->clicked(); }
    // A menu entry chosen, by its object name ("shengji", "qsoft", "c_shan" …).
    void choose(const char *action) const { control<QAction>(action)->trigger(); }
    // The portal's load failed: the error panel holds its text (whichever tab shows).
    bool portalFailed() const { return label("webe")->text().startsWith("Error"); }
    // Writes a list's record file and builds its page, as a change by the client would.
    static void writeRecords(ListKind list, const QByteArray &lines);
    // Whether the portal's request log holds a line that starts with `target`.
    bool portalWasAsked(const QString &target) const;

    // The run's shared objects, on the test's program folder; made anew for every test.
    std::unique_ptr<AppContext> context;
    std::unique_ptr<MainWindow> window;
    ClientTimings timings; // the client's own unless a test shortens them before the window is built
    QString portalBase;
};
