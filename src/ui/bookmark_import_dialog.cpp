/*
 * Lets the user pick bookmarks from a tree and imports them in the background. A plan's index ties
 * everything together: it is the position in plans_ and items_, the value stored in the row, and
 * the index the import reports back. The dialog moves from choosing, through running_, to ended_,
 * and these two flags decide what the buttons, Escape and the status line do. The work gets copies
 * and a shared cancel flag; its results reach the widgets through the event loop, first row by row
 * in oneDone, then in allDone.
 */
#include "ui/bookmark_import_dialog.h"

#include "ui/link_search.h"
#include "ui/strip_parts.h"

#include "tasks/background.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <mutex>

namespace vintari {
namespace {

// Two at a time, niced: the window stays responsive while the import runs (the command line
// runs four at normal priority for speed).
constexpr int parallelImports = 2;
// Set on bookmark rows only; a row without it is a folder, which is how filter tells them apart.
constexpr int planRole = Qt::UserRole + 1;
// The addresses chosen at the last import: chosen again by default, nothing else is.
constexpr const char* chosenKey = "BookmarkImportChosen";

// Finds or creates the row for a folder path, parents first, so each folder appears once however
// many bookmarks share it. The map's key is the whole path joined with a control character:
// "Work/News" and "Home/News" stay two rows, and a slash inside a folder name causes no mix-up.
QTreeWidgetItem* folderItem(QTreeWidget* tree, QHash<QString, QTreeWidgetItem*>& folders, const QStringList& path)
{
    if (path.isEmpty())
        return tree->invisibleRootItem();
    const QString key = path.join(QChar(0x1F));
    if (QTreeWidgetItem* known = folders.value(key))
        return known;
    QTreeWidgetItem* parent = folderItem(tree, folders, path.mid(0, path.size() - 1));
    auto* item = new QTreeWidgetItem(parent, {path.last()});
    // Auto-tristate makes a folder pass its check down to its children and show a partial check
    // when they differ.
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
    item->setCheckState(0, Qt::Unchecked);
    item->setExpanded(true);
    folders.insert(key, item);
    return item;
}

} // namespace

BookmarkImportDialog::BookmarkImportDialog(Context context, const QList<BookmarkPlan>& plans, Preselect preselect,
                                           QWidget* parent)
    : QDialog(parent), context_(std::move(context)), plans_(plans)
{
    setObjectName("bookmarkImport");
    setWindowTitle(tr("从浏览器书签导入"));
    setWindowModality(Qt::WindowModal);
    resize(560, 480);
    setMinimumWidth(480);
    auto* column = new QVBoxLayout(this);

    search_ = new QLineEdit(this);
    search_->setObjectName("search");
    search_->setPlaceholderText(tr("搜索书签"));
    search_->setClearButtonEnabled(true);
    nameClearButton(search_, tr("清除搜索"));
    search_->setAccessibleName(tr("搜索书签"));
    search_->setAccessibleDescription(tr("按名称、拼音或网址筛选；Esc 先清除搜索"));
    column->addWidget(search_);
    noMatch_ = new QLabel(this);
    noMatch_->setObjectName("noMatch");
    noMatch_->setAlignment(Qt::AlignCenter);
    noMatch_->hide();

    column->addWidget(makeTree(preselect), 1);
    // The label shares the tree's place and stretch; filter shows one of the two at a time.
    column->addWidget(noMatch_, 1);

    count_ = new QLabel(this);
    count_->setObjectName("count");
    // A long status line wraps; it never widens the dialog.
    count_->setWordWrap(true);
    // The ignored width hint keeps a long line from setting the dialog's width.
    count_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    count_->setAccessibleName(tr("选择情况"));
    progress_ = new QProgressBar(this);
    progress_->setObjectName("progress");
    progress_->setAccessibleName(tr("导入进度"));
    progress_->hide();
    column->addWidget(count_);
    column->addWidget(progress_);

    column->addLayout(makeButtons());
    connect(search_, &QLineEdit::textChanged, this, &BookmarkImportDialog::filter);
    // Connected after the tree is filled and the count label and buttons exist: makeTree sets
    // check states, and updateCount uses those widgets. The call below then makes the first count.
    connect(tree_, &QTreeWidget::itemChanged, this, [this] { updateCount(); });
    updateCount();
}

QLayout* BookmarkImportDialog::makeButtons()
{
    auto* buttons = new QHBoxLayout;
    selectAll_ = new QPushButton(tr("全选(&A)"), this);
    selectAll_->setObjectName("selectAll");
    selectAll_->setToolTip(tr("选中所有显示的书签"));
    selectNone_ = new QPushButton(tr("全不选(&N)"), this);
    selectNone_->setObjectName("selectNone");
    buttons->addWidget(selectAll_);
    buttons->addWidget(selectNone_);
    buttons->addStretch();
    cancel_ = new QPushButton(tr("取消(&C)"), this);
    cancel_->setObjectName("cancel");
    import_ = new QPushButton(tr("导入(&I)"), this);
    import_->setObjectName("import");
    import_->setDefault(true);
    buttons->addWidget(cancel_);
    buttons->addWidget(import_);
    // One button has two jobs: it starts the import, and once ended_ is set it closes the dialog
    // as accepted.
    connect(import_, &QPushButton::clicked, this, [this] {
        if (ended_)
            accept();
        else
            startImport();
    });
    connect(cancel_, &QPushButton::clicked, this, &BookmarkImportDialog::reject);
    connect(selectAll_, &QPushButton::clicked, this, [this] { checkShown(Qt::Checked); });
    connect(selectNone_, &QPushButton::clicked, this, [this] { checkShown(Qt::Unchecked); });
    return buttons;
}

// The background work holds its own share of the flag, so it can still read it after the dialog is
// gone.
BookmarkImportDialog::~BookmarkImportDialog() { cancelled_->store(true); }

// The plans in their folders, each checked unless it is skipped (then greyed, with the reason).
QTreeWidget* BookmarkImportDialog::makeTree(Preselect preselect)
{
    tree_ = new QTreeWidget(this);
    tree_->setObjectName("tree");
    tree_->setAccessibleName(tr("书签"));
    tree_->setColumnCount(2);
    tree_->setHeaderLabels({tr("名称"), tr("网址")});
    tree_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    tree_->header()->setSectionResizeMode(1, QHeaderView::Interactive);
    tree_->header()->resizeSection(1, 200);
    tree_->setUniformRowHeights(true); // Chinese rows as tall as Latin ones
    const QStringList before = QSettings().value(QLatin1String(chosenKey)).toStringList();
    const QSet<QString> chosenBefore(before.begin(), before.end());
    QHash<QString, QTreeWidgetItem*> folders;
    for (int i = 0; i < plans_.size(); ++i) {
        const BookmarkPlan& plan = plans_[i];
        // The second column shows the bookmark's own address, while the plan's address is the one
        // remembered and searched.
        auto* item = new QTreeWidgetItem(folderItem(tree_, folders, plan.bookmark.folders),
                                         {plan.name, plan.bookmark.url});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The comparison uses plan.url because startImport saves that same field. A skipped plan
        // starts unchecked even under Everything.
        const bool preselected = preselect == Preselect::Everything || chosenBefore.contains(plan.url);
        item->setCheckState(0, !plan.skip && preselected ? Qt::Checked : Qt::Unchecked);
        item->setData(0, planRole, i);
        // A skipped row shows its reason in place of the address. It stays checkable, so a user
        // can still tick it, alone or through its folder; updateCount and startImport therefore
        // count skips among the chosen.
        if (plan.skip) {
            item->setToolTip(0, describe(*plan.skip));
            item->setForeground(0, palette().brush(QPalette::Disabled, QPalette::Text));
            item->setText(1, describe(*plan.skip));
        }
        // Rows are appended in plan order, which keeps items_[i] the row of plans_[i].
        items_ << item;
    }
    return tree_;
}

void BookmarkImportDialog::checkShown(Qt::CheckState state)
{
    const QSignalBlocker quiet(tree_); // one count at the end, not one per row
    for (QTreeWidgetItem* item : items_) {
        bool shown = true;
        // A row can be out of sight because of a hidden folder, so its ancestors are checked as
        // well as the row itself. Hidden rows keep their state.
        for (const QTreeWidgetItem* at = item; at && shown; at = at->parent())
            shown = !at->isHidden();
        if (shown && (state == Qt::Unchecked || !plans_[item->data(0, planRole).toInt()].skip))
            item->setCheckState(0, state);
    }
    updateCount();
}

// Returns plan indexes in ascending order. Rows hidden by the search and checked rows that will be
// skipped are included.
QList<int> BookmarkImportDialog::chosen() const
{
    QList<int> out;
    for (int i = 0; i < items_.size(); ++i)
        if (items_[i]->checkState(0) == Qt::Checked)
            out << i;
    return out;
}

// Bookmarks are found as links are in the main list (name, address, pinyin); folders by name.
bool BookmarkImportDialog::bookmarkMatches(int plan, const QString& folded)
{
    // The search texts are built on a bookmark's first non-empty search and kept, since building
    // them again for each key press would repeat the same work. They never go stale because the
    // plans do not change after construction.
    auto cached = texts_.constFind(plan);
    if (cached == texts_.constEnd())
        cached = texts_.insert(plan, searchableTexts(WebLink{{}, plans_[plan].name, plans_[plan].url, std::nullopt,
                                                              std::nullopt}));
    return matchesQuery(*cached, folded);
}

void BookmarkImportDialog::filter(const QString& text)
{
    const QString needle = foldedQuery(text);
    // A folder shows while it holds a match; a match shows its folders.
    std::function<bool(QTreeWidgetItem*)> show = [&](QTreeWidgetItem* item) {
        bool any = false;
        // The recursive call stands before `|| any` on purpose: the other way round, the first
        // match would short-circuit the rest and leave later children with their old visibility.
        for (int i = 0; i < item->childCount(); ++i)
            any = show(item->child(i)) || any;
        const QVariant plan = item->data(0, planRole);
        const bool matches = needle.isEmpty()
                             || (plan.isValid() ? bookmarkMatches(plan.toInt(), needle)
                                                : matchesQuery({foldedQuery(item->text(0))}, needle));
        // A folder found by its own name is shown even if nothing in it matches, but its children
        // are still judged one by one and may be hidden.
        const bool visible = plan.isValid() ? matches : (any || matches);
        item->setHidden(!visible);
        return visible;
    };
    int shown = 0;
    // Adds 1 for each visible top-level row; zero means nothing matched anywhere, since a match
    // keeps its folders visible.
    for (int i = 0; i < tree_->topLevelItemCount(); ++i)
        shown += show(tree_->topLevelItem(i));
    noMatch_->setText(tr("没有书签符合「%1」").arg(text.trimmed()));
    noMatch_->setVisible(shown == 0);
    tree_->setVisible(shown > 0);
    // No check changed, but the number of chosen rows that are hidden may have.
    updateCount();
}

void BookmarkImportDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape clears a search before it closes anything: the checks stay as they were.
    if (event->key() == Qt::Key_Escape && !running_ && !search_->text().isEmpty()) {
        // Clearing the field emits textChanged, so filter runs and brings the rows back. During an
        // import Escape goes on to QDialog instead, which calls reject.
        search_->clear();
        search_->setFocus();
        return;
    }
    QDialog::keyPressEvent(event);
}

void BookmarkImportDialog::updateCount()
{
    if (running_ || ended_)
        return; // the progress and the summary own the line then
    const QList<int> picked = chosen();
    const auto skips = std::count_if(picked.begin(), picked.end(), [this](int i) { return plans_[i].skip.has_value(); });
    // Counts chosen rows that are out of sight, themselves or through a folder, so the user learns
    // that they will be imported too.
    const auto hidden = std::count_if(picked.begin(), picked.end(), [this](int i) {
        const QTreeWidgetItem* item = items_.value(i);
        for (; item; item = item->parent())
            if (item->isHidden())
                return true;
        return false;
    });
    if (picked.isEmpty()) {
        const auto importable = std::count_if(plans_.begin(), plans_.end(), [](const BookmarkPlan& p) { return !p.skip; });
        count_->setText(tr("共 %1 个书签可以导入，还没有选择").arg(importable));
        import_->setEnabled(false);
        return;
    }
    QString text = tr("已选 %1 个书签，其中 %2 个会跳过").arg(picked.size()).arg(skips);
    if (hidden > 0)
        text += tr("；%1 个选中的被搜索隐藏，也会导入").arg(hidden);
    count_->setText(text);
    // At least one chosen bookmark must be importable: 5 chosen with 2 skips enables the button, 2
    // chosen with 2 skips does not.
    import_->setEnabled(picked.size() > skips);
}

void BookmarkImportDialog::startImport()
{
    // The copy keeps its full length and unchosen plans are just marked unwanted. Removing them
    // would shift the indexes that oneDone uses to find rows.
    QList<BookmarkPlan> work = plans_;
    const QList<int> picked = chosen();
    total_ = 0;
    for (int i = 0; i < work.size(); ++i) {
        if (!picked.contains(i))
            work[i].wanted = false; // not imported, not counted
        else if (work[i].skip)
            ++skipped_;
        else
            ++total_;
    }
    QStringList urls;
    for (const int i : picked)
        urls << plans_[i].url;
    // Saved before the work starts, so a cancelled import is remembered too. The new list replaces
    // the previous one and includes chosen bookmarks that are skipped.
    QSettings().setValue(QLatin1String(chosenKey), urls);
    // From here updateCount leaves the status line alone and reject asks for a stop instead of
    // closing.
    running_ = true;
    tree_->setEnabled(false);
    search_->setEnabled(false);
    import_->setEnabled(false);
    selectAll_->setEnabled(false);
    selectNone_->setEnabled(false);
    // A range of 0 to 0 would turn the bar into a busy indicator, hence the minimum of 1.
    progress_->setRange(0, std::max(1, total_));
    progress_->setValue(0);
    progress_->show();
    count_->setText(tr("正在导入 0/%1…").arg(total_));

    // The dialog cannot close while this runs (reject only cancels), so the callbacks may
    // name it; the event loop drops them if it went away at the very end.
    BookmarkImportDialog* self = this;
    const auto cancelled = cancelled_;
    inBackground(
        this,
        [context = context_, work, cancelled, self] {
            QStringList ids;
            // Keyed by plan index, so values() gives the ids in plan order whatever order the
            // imports finish in: if plan 4 is done before plan 1, plan 1's id still comes first.
            // The lock covers callbacks that arrive at the same time.
            QMap<int, QString> added;
            std::mutex mutex;
            importBookmarks(context, work, {}, parallelImports,
                            [&](int index, const BookmarkOutcome& outcome) {
                                if (outcome.kind == BookmarkOutcome::Kind::Added) {
                                    const std::lock_guard lock(mutex);
                                    added.insert(index, outcome.id);
                                }
                                // oneDone changes widgets, so it is queued to the dialog's thread;
                                // the outcome is captured by value because the callback will have
                                // returned by then.
                                QMetaObject::invokeMethod(
                                    self, [self, index, outcome] { self->oneDone(index, outcome); },
                                    Qt::QueuedConnection);
                            },
                            cancelled.get(), 10);
            // Runs after a cancelled import as well, for the links that were added. An empty first
            // string in the returned pair means that the ordering succeeded.
            const Result<> ordered = keepFileOrder(context, added.values());
            return std::pair(ordered ? QString() : describe(ordered.error()), added.values());
        },
        [this](const std::pair<QString, QStringList>& ended) {
            // The state is settled before the signal goes out, so a receiver that asks running()
            // or summary() gets the final answer.
            allDone(ended.first);
            emit importEnded(ended.second);
        });
}

void BookmarkImportDialog::oneDone(int index, const BookmarkOutcome& outcome)
{
    ++done_;
    switch (outcome.kind) {
    case BookmarkOutcome::Kind::Added: ++added_; break;
    case BookmarkOutcome::Kind::Skipped: ++skipped_; break;
    case BookmarkOutcome::Kind::Failed: ++failed_; break;
    }
    QTreeWidgetItem* item = items_.value(index);
    if (item) {
        // An added row shows a tick and keeps the longer text in its tooltip; other outcomes show
        // the reason in both places, or the launcher if there is none.
        const QString why = outcome.reason ? describe(*outcome.reason) : outcome.launcher;
        item->setText(1, outcome.kind == BookmarkOutcome::Kind::Added ? tr("✓ 已添加") : why);
        item->setToolTip(1, why);
    }
    if (item)
        tree_->scrollToItem(item); // the list follows the import
    progress_->setValue(done_);
    // After a cancel the "stopping" message stays, although imports already started still report
    // here and move the bar.
    if (!cancelled_->load())
        count_->setText(tr("正在导入 %1/%2：%3").arg(done_).arg(total_).arg(plans_.value(index).name));
}

void BookmarkImportDialog::allDone(const QString& orderError)
{
    running_ = false;
    ended_ = true;
    // A failed ordering counts as one more failure, so this must come before summary() is read.
    // done_ is left alone because no bookmark is behind it.
    if (!orderError.isEmpty())
        ++failed_;
    count_->setText(summary() + (orderError.isEmpty() ? QString() : tr("（%1）").arg(orderError)));
    // The summary says what happened, a cancel included: no bar stays half full.
    progress_->hide();
    cancel_->hide();
    import_->setText(tr("完成(&D)"));
    import_->setEnabled(true);
}

QString BookmarkImportDialog::summary() const
{
    const QString counts = tr("添加 %1，跳过 %2，失败 %3").arg(added_).arg(skipped_).arg(failed_);
    // What was due but never reported back. With 5 due, 2 added and 1 failed, done_ is 3 and the
    // line ends by saying that 2 were not imported.
    const int notImported = total_ - done_;
    return notImported > 0 ? counts + tr("，%1 个因取消没有导入").arg(notImported) : counts;
}

void BookmarkImportDialog::reject()
{
    // The Cancel button, Escape and the window's close button all arrive here. While the import
    // runs they set the flag and the dialog stays open until allDone; afterwards the ordinary
    // reject closes it.
    if (running_) {
        // What finished stays; what has not started never starts.
        cancelled_->store(true);
        cancel_->setEnabled(false);
        count_->setText(tr("正在停止，已开始的会做完…"));
        return;
    }
    QDialog::reject();
}

} // namespace vintari
