#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;
class QUrl;

#include "bookmarks/browser_profiles.h"

namespace vintari {

// Alerts and the open panel behind small seams, so modal flows are tested without a person.
struct AlertSpec {
    QString title;
    QString text;
    QStringList buttons;      // in order; the first is the default, unless one is destructive
                              // and there is a cancel button: then the cancel button is
    int cancelButton = -1;    // index of the button that Escape chooses
    int destructiveButton = -1;
};

namespace MessageBox {
// Window-modal and asynchronous: `done` receives the chosen button's index, or -1 when the
// alert was dismissed another way.
void show(QWidget* parent, const AlertSpec& alert, std::function<void(int)> done);
// Application-modal; returns the chosen index.
int exec(QWidget* parent, const AlertSpec& alert);
// Tests: the next alert is answered at once with this index and never shown.
void setNextAnswer(int index);
// Tests: the alerts answered so far.
QList<AlertSpec> answered();
void clearAnswered();
} // namespace MessageBox

// An alert that only tells: its title, its text and one button that closes it.
void informUser(QWidget* parent, const QString& title, const QString& text);

namespace FileDialog {
// An image file chosen by the user, or nothing when cancelled.
std::optional<QString> openImage(QWidget* parent);
// A browser's bookmark file to import, or nothing when cancelled.
std::optional<QString> openBookmarks(QWidget* parent);
// Where to import bookmarks from: a menu of the browser profiles found (their folders) with
// "Choose a file…" last, which opens the file panel; without profiles, the panel at once.
std::optional<QString> chooseBookmarkSource(QWidget* parent, const QList<BrowserProfile>& profiles);
// Tests: the next source menu is answered at once with this entry (the profile's index, the
// number of profiles for "Choose a file…", -1 for cancelled).
void setNextSourceChoice(int index);
// Where to write the exported bookmark file, or nothing when cancelled.
std::optional<QString> saveBookmarks(QWidget* parent);
// Tests: the next panel is answered at once with this path (empty: cancelled).
void setNextFileName(const QString& path);
} // namespace FileDialog

namespace Desktop {
// Opens a web address in the default browser, or a folder in the file manager, with xdg-open;
// when nothing answers, `failed` gets the reason (xdg-open's own words, or its status).
void openUrl(const QUrl& url, std::function<void(const QString& reason)> failed = {});
// Tests: addresses are handed here instead of the desktop (nullptr restores the desktop).
void setOpener(std::function<void(const QUrl&)> opener);
} // namespace Desktop

} // namespace vintari
