#pragma once

#include "dialogs/settings_dialog_choices.h"

#include <QWidget>

#include <array>

class ClickLabel;
class QCheckBox;
class QLabel;
class QPushButton;
class Skin;
class SkinButton;
class WindowBackground;

// The settings and about dialog: a skinned tool window above the main window with two pages
// behind two tabs, "关于我们" (0) and "软件设置" (1). The settings page edits four
// settings when applied; nothing in the running client changes. It closes, and is deleted,
// by OK, Cancel or its close button.
class SettingsDialog : public QWidget {
    Q_OBJECT
public:
    // Owned by `mainWindow`, whose icon and skin strips it wears; `settings` outlives it.
    SettingsDialog(QWidget *mainWindow, const Skin &skin, Settings &settings);

    // Selects page 0 (about) or any other number (settings).
    void showPage(int index);
    // Repaints the frame from strip 0 and reshapes the window.
    void paintFrame();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void buildControls();
    void buildSettingsPage();
    void buildAboutPage();
    QLabel *addText(QWidget *page, const QString &text, QPoint at, bool bold = false);
    void loadChoices();
    void relayout();
    void apply();
    void applyAndClose();

    const Skin &skin_;
    SettingsChoices choices_;
    WindowBackground *background_ = nullptr;
    SkinButton *closeButton_ = nullptr;
    QLabel *title_ = nullptr;
    QWidget *panel_ = nullptr;
    QWidget *tabStrip_ = nullptr;
    std::array<ClickLabel *, 2> pageTabs_{};
    QLabel *tabMarker_ = nullptr;
    QWidget *settingsPage_ = nullptr;
    QWidget *aboutPage_ = nullptr;
    std::array<QCheckBox *, kSettingsBoxCount> checkBoxes_{};
    QPushButton *okButton_ = nullptr;
    QPushButton *cancelButton_ = nullptr;
    QPushButton *applyButton_ = nullptr;
};
