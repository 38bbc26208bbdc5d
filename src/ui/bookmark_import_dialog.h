#pragma once

#include "bookmarks/bookmark_import.h"

#include <QDialog>
#include <QHash>

#include <atomic>
#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vintari {

// The bookmarks of one browser file as a checkable tree (a folder checks its children), with
// a search field and a count of what is chosen and what would be skipped. Import builds the
// chosen ones a few at a time, with a progress bar; Cancel keeps what finished and starts
// nothing more. The window's list fills as the launchers are saved.
class BookmarkImportDialog : public QDialog {
    Q_OBJECT
public:
    // What is checked at first: what was chosen at the last import of bookmarks (nothing else:
    // hundreds of launchers would flood the desktop's search), or everything, for addresses
    // the user pasted or dropped.
    enum class Preselect { LastChoice, Everything };
    BookmarkImportDialog(Context context, const QList<BookmarkPlan>& plans, Preselect preselect = Preselect::LastChoice,
                         QWidget* parent = nullptr);
    ~BookmarkImportDialog() override;

    bool running() const { return running_; }
    // The summary once an import ended, e.g. "添加 3，跳过 1，失败 0".
    QString summary() const;

signals:
    // The import ended: the ids of the links it added, in the file's order.
    void importEnded(const QStringList& addedIds);

protected:
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    const Context context_;
    QTreeWidget* makeTree(Preselect preselect);
    QLayout* makeButtons();
    void filter(const QString& text);
    bool bookmarkMatches(int plan, const QString& folded);
    void updateCount();
    void startImport();
    void oneDone(int index, const BookmarkOutcome& outcome);
    void allDone(const QString& orderError);
    QList<int> chosen() const;
    // Checks or unchecks every bookmark the search shows (checking leaves out what is skipped).
    void checkShown(Qt::CheckState state);

    QList<BookmarkPlan> plans_;
    QList<QTreeWidgetItem*> items_; // one per plan
    QTreeWidget* tree_;
    QLineEdit* search_;
    QLabel* count_;
    QLabel* noMatch_;
    QHash<int, QStringList> texts_; // search texts by plan
    QProgressBar* progress_;
    QPushButton* import_;
    QPushButton* cancel_;
    QPushButton* selectAll_;
    QPushButton* selectNone_;
    std::shared_ptr<std::atomic<bool>> cancelled_ = std::make_shared<std::atomic<bool>>(false);
    bool running_ = false;
    bool ended_ = false;
    int added_ = 0, skipped_ = 0, failed_ = 0, done_ = 0, total_ = 0;
};

} // namespace vintari
