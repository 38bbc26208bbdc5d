#pragma once

#include "ui/bookmark_import_dialog.h"
#include "ui/edit_view.h"
#include "ui/row_actions.h"
#include "ui/url_intake.h"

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
class ContentView : public QWidget, public RowActions {
    Q_OBJECT
public:
    ContentView(Store& store, Updater& updater, QWidget* parent = nullptr);

    QListView* list() const { return list_; }
    EditView* sheet() const { return sheet_; }
    BookmarkImportDialog* bookmarkDialog() const;

    void actOnCurrent(RowAction action) override;
    bool hasCurrentRow() const { return currentRow() >= 0; }
    // The selected links that are shown, in list order; the current one when none is selected.
    QList<WebLink> selectedLinks() const;
    // Shows the launchers' folder in the file manager; says so when nothing opens it.
    void openLaunchersFolder();
    // Where the launchers live.
    QString launchersFolder() const;
    // Puts the focus in the search field (Ctrl+F).
    void focusSearch();
    // Asks for a browser's bookmark file and opens the import dialog over it.
    void importBookmarks();
    // Asks where to write the library as a bookmark file and writes it.
    void exportBookmarks();
    // The addresses on the clipboard become links: one through the editor, several through the
    // bookmark import's list.
    void pasteLinks();
    void addArrived(const QList<ArrivedLink>& links);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Selects these links (just saved or brought back) and shows the first.
    void selectLinks(const QStringList& ids);
    // The window's parts, top to bottom, and what they answer.
    QLayout* makeHeader();
    QWidget* makeSearchRow();
    QWidget* makeBanner();
    QWidget* makeBody();
    QWidget* makeBusyRow();
    void connectList();
    void connectModels();

    void openRow(int row);
    // Carries out a row action: one of the row's buttons, from the mouse, keyboard or menu.
    void act(int row, int button);
    void showRowMenu(const QPoint& at);
    int currentRow() const;
    // Takes a drag that carries web addresses (not the list's own rows); false leaves it be.
    bool takeDrop(QEvent* event);
    void showLinks();
    void showResults();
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
    class BookmarkWorkflows* bookmarks_;
    class RowKeys* keys_ = nullptr;
    class LinkRowDelegate* delegate_;
    QStackedWidget* stack_;
    QWidget* searchRow_;
    class QLineEdit* searchField_;
    class ListSearch* search_;
    QLabel* noResults_;
    QListView* list_;
    QWidget* banner_;
    class QPushButton* add_;
    QLabel* bannerIcon_;
    QLabel* linkSymbol_;
    QLabel* bannerText_;
    QWidget* busyRow_;
    QString bannerClosedFor_;
    QLabel* busyText_;
    QPointer<EditView> sheet_;
    bool deletePromptOpen_ = false;
    bool errorAlertOpen_ = false;
};

} // namespace vintari
