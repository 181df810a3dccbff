#pragma once

#include <QString>

class QWebEnginePage;
class SaveStore;

// The saves of the game a pane plays. The client names the game (the page cannot), so a page
// reaches that game's saves only: its documents get them in a script of the emulator's world
// (js/save_storage.js) as they are made, and what the emulator writes comes back through the
// page's channel to the store. Without a game the emulator keeps the page's own storage.
class PageSaves {
public:
    explicit PageSaves(QWebEnginePage *page) : page_(page) {}

    // store == nullptr or an id that names no game: no saves from now on.
    void use(SaveStore *store, const QString &gameId);
    // Gives the documents made from now on the game's saves as they are now.
    void refreshScript();
    // A report of js/save_storage.js: {"kind": "save"|"remove", "name": …, "data": base64}.
    void take(const QString &report);

private:
    QWebEnginePage *page_;
    SaveStore *store_ = nullptr;
    QString gameId_;
};
