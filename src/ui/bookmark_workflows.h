#pragma once

#include "bookmarks/bookmark_import.h"
#include "ui/bookmark_import_dialog.h"

#include <QObject>
#include <QPointer>

namespace vintari {

class Store;

// The window's bookmark work: choosing a source, reading it and opening the import dialog;
// writing the library as a bookmark file. Files are found, read and written on the pool; the
// window only asks and shows.
class BookmarkWorkflows : public QObject {
    Q_OBJECT
public:
    BookmarkWorkflows(Store& store, QWidget* window);

    BookmarkImportDialog* dialog() const { return dialog_; }
    // Asks for a browser's bookmark file and opens the import dialog over it.
    void importBookmarks();
    // Asks where to write the library as a bookmark file and writes it.
    void exportBookmarks();
    // Opens the import dialog over these bookmarks (addresses pasted or dropped, several at once).
    void importChosen(const QList<BookmarkPlan>& plans, BookmarkImportDialog::Preselect preselect);

private:
    void readSource(const QString& path);
    void inform(const QString& title, const QString& text);

    Store& store_;
    QWidget* window_;
    QPointer<BookmarkImportDialog> dialog_;
    bool working_ = false; // a source is being found or read
};

} // namespace vintari
