#pragma once

#include "ui/bookmark_import_dialog.h"
#include "ui/edit_view.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLayout;
class QListView;
class QStackedWidget;

namespace vintari {

class LinkListModel;
class Store;
class Updater;

// The main window's content: header, update banner, the list of links (or the empty state),
// the busy row, and the sheet and alerts the store's fields call for. It keeps no state of
// its own beyond the widgets that show the store and the update checker.
class ContentView : public QWidget {
    Q_OBJECT
public:
    ContentView(Store& store, Updater& updater, QWidget* parent = nullptr);

    QListView* list() const { return list_; }
    EditView* sheet() const { return sheet_; }
    BookmarkImportDialog* bookmarkDialog() const { return bookmarkDialog_; }

    // Asks for a browser's bookmark file and opens the import dialog over it.
    void importBookmarks();
    // Asks where to write the library as a bookmark file and writes it.
    void exportBookmarks();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The window's parts, top to bottom, and what they answer.
    QLayout* makeHeader();
    QWidget* makeBanner();
    QWidget* makeBody();
    QWidget* makeBusyRow();
    void connectList();
    void connectModels();

    void openRow(int row);
    // Carries out a row action: one of the row's buttons, from the mouse, keyboard or menu.
    void act(int row, int button);
    void showRowMenu(const QPoint& at);
    // Tab and Shift+Tab walk through the current row's buttons before leaving the list.
    bool moveButtonFocus(bool forward);
    int currentRow() const;
    void showLinks();
    void showSymbols();
    void showBanner();
    void showBusy();
    void showSheet();
    void askDelete();
    void showError();
    void inform(const QString& title, const QString& text);

    Store& store_;
    Updater& updater_;
    LinkListModel* model_;
    class LinkRowDelegate* delegate_;
    QStackedWidget* stack_;
    QListView* list_;
    QWidget* banner_;
    class QPushButton* add_;
    QLabel* bannerIcon_;
    QLabel* linkSymbol_;
    QLabel* bannerText_;
    QWidget* busyRow_;
    QLabel* busyText_;
    QPointer<EditView> sheet_;
    QPointer<BookmarkImportDialog> bookmarkDialog_;
    bool deletePromptOpen_ = false;
    bool errorAlertOpen_ = false;
};

} // namespace vintari
