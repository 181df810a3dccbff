/*
 * Drives a main window with random actions from a seeded generator, so the same seed gives the
 * same rolls. Each step, run by a single-shot timer, picks a game id from 1 to 40 and a roll from
 * 0 to 99. It acts through the window's controls by object name and then re-arms the timer for 0
 * to 29 ms. Churn is a child of the window and dies with it, and window_ is a QPointer, so a step
 * after the window is gone does nothing.
 */
#include "churn.h"

#include "base/program_folder.h"
#include "browser/browser_pane.h"
#include "chrome/click_label.h"
#include "chrome/skin_button.h"
#include "chrome/window_size.h"
#include "dialogs/message_box.h"
#include "dialogs/settings_dialog.h"
#include "mainwindow/main_window.h"
#include "mainwindow/list_panel.h"
#include "settings/settings.h"

#include <QAbstractButton>
#include <QAction>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>

namespace {

constexpr int kGames = 40;

class Churn : public QObject {
public:
    Churn(MainWindow &window, quint32 seed) : QObject(&window), window_(&window), random_(seed)
    {
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, &Churn::step);
        timer_.start(0);
    }

private:
    int below(int n) { return int(random_.bounded(n)); }

    // veloflash:// (or velojf:// for a points game) + id $$$ address $$$ name.
    QString link(int id, bool downloadable, bool points = false) const
    {
        // A link that cannot be downloaded has the bare id as its address. A downloadable one uses
        // the slow portal route with the id's size, so id 5 gives size=25000.
        const QString address = downloadable ? settings_.portalBase() +
                                                   QString("test/slow?size=%1&ms=30&head=FWS&x=.swf").arg(gameSizeForId(id))
                                             : QString::number(id);
        return QString(points ? "velojf://" : "veloflash://") + QString::number(id) + "$$$" + address +
               "$$$%u6E38%u620F" + QString::number(id);
    }

    BrowserPane &portal() { return *window_->findChild<BrowserPane *>("Web1"); }
    // A skinned button or a label clicked, by its object name.
    template <class Control> void click(const QString &name) { emit window_->findChild<Control *>(name)->clicked(); }

    void step()
    {
        if (!window_)
            return;
        if (!window_->isVisible())
            window_->show(); // after the close question sent it to the tray
        const int id = 1 + below(kGames);
        // Worked through: roll 40 opens a downloadable link and presses Favourite, roll 50 presses
        // Download instead, and roll 81 clears a list.
        const int roll = below(100);
        if (roll < 35) {
            portal().navigate(link(id, false, below(5) == 0));
        } else if (roll < 55) {
            portal().navigate(link(id, true));
            click<SkinButton>(QString("c_z_%1").arg(int(roll < 45 ? ToolSlot::Favourite : ToolSlot::Download)));
        } else if (roll < 80) {
            click<ClickLabel>(QString("lc_%1").arg(below(3)));
            if (auto *lists = window_->findChild<ListPanel *>())
                lists->pane()->navigate("delk://" + QString::number(1 + below(30)));
        } else if (roll < 82) {
            click<ClickLabel>(QString("lc_%1").arg(below(3)));
            MessageBox::queueAnswer(QMessageBox::Yes);
            click<ClickLabel>("shan_name");
        } else if (roll < 92) {
            applySettings();
        } else if (roll < 97) {
            saveWindowSize(settings_, QSize(800 + below(300), 560 + below(200)));
        } else {
            closeToTray();
        }
        timer_.start(below(30));
    }

    void applySettings()
    {
        window_->findChild<QAction *>("shezhi")->trigger(); // the settings page of the dialog
        auto *dialog = window_->findChild<SettingsDialog *>();
        for (int i = 0; i < kSettingsBoxCount; ++i) {
            // The close box stays checked: the close question must hide, never quit.
            auto *box = dialog->findChild<QAbstractButton *>(QString("Check1_%1").arg(i));
            // A box is clicked only when its state differs from the wanted one. CloseToTray is
            // always wanted checked; each other box at even odds.
            if (box && (box->isChecked() != (i == int(SettingsBox::CloseToTray) || below(2) == 0)))
                box->click();
        }
        if (auto *apply = dialog->findChild<QAbstractButton *>("cmdApply"))
            apply->click();
    }

    void closeToTray()
    {
        // With the close box off, closing would quit the program and end the churn.
        if (settings_.isOff(Setting::CloseToTray))
            return; // would quit
        // A pending close question is answered in advance, so the click does not wait on a box.
        if (settings_.closeQuestionPending())
            MessageBox::queueAnswer(QMessageBox::Yes);
        click<SkinButton>(QString("npc_%1").arg(int(TitleSlot::Close)));
    }

    QPointer<MainWindow> window_;
    Settings settings_{programFolder()}; // the client's, over the same file
    QRandomGenerator random_;
    QTimer timer_;
};

} // namespace

// Nothing holds the pointer, because the window owns the Churn as its QObject parent.
void startChurn(MainWindow &window, quint32 seed) { new Churn(window, seed); }
