/*
 * Builds the window's column of widgets and keeps it in step with the store. Buttons, keys, the
 * row menu and double clicks mostly end in a store setter such as setEditing, setToDelete or
 * setErrorText; the store's change signals then open the matching sheet or alert, and closing that
 * clears the field again. A row number doubles as an index into store_.links(), so rows are
 * checked against that list before use. The search sits between the links and the body: its
 * results decide whether the list, the empty state or the "nothing found" page is shown.
 */
#include "ui/content_view.h"

#include "library/address.h"
#include "library/paths.h"
#include "ui/store.h"
#include "ui/bookmark_import_dialog.h"
#include "ui/bookmark_workflows.h"
#include "ui/dialogs.h"
#include "ui/edit_view.h"
#include "ui/link_list_model.h"
#include "ui/link_row_delegate.h"
#include "ui/link_list_accessible.h"
#include "ui/list_search.h"
#include "ui/row_keys.h"
#include "ui/strip_parts.h"
#include "ui/symbols.h"
#include "ui/undo_bar.h"
#include "ui/updater.h"

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QMenu>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace vintari {
ContentView::ContentView(Store& store, Updater& updater, QWidget* parent)
    : QWidget(parent), store_(store), updater_(updater), model_(new LinkListModel(store, this)),
      bookmarks_(new BookmarkWorkflows(store, this))
{
    installLinkListAccessibility();
    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(makeHeader());
    column->addWidget(makeSearchRow());
    column->addWidget(divider(this));
    column->addWidget(makeBanner());
    column->addWidget(makeBody(), 1);
    column->addWidget(new UndoBar(store_, this));
    column->addWidget(makeBusyRow());
    setAcceptDrops(true);
    // The search works on the field, the list and the model together, so makeSearchRow() and
    // makeBody() must have run before this.
    search_ = new ListSearch(searchField_, list_, model_, this);
    // Connected before showLinks() first calls into the search, so a resultsChanged emitted during
    // that call already reaches showResults().
    connect(search_, &ListSearch::resultsChanged, this, &ContentView::showResults);
    connectList();
    connectModels();
    // Signals report only later changes, so what the store and the updater already hold is drawn
    // once here. These calls use widgets from all the make functions and cannot move above them.
    showLinks();
    showBanner();
    showBusy();
    showSymbols();
    // What the store met while it started (a damaged library restored) is said once the
    // window is up.
    QTimer::singleShot(0, this, &ContentView::showError);
}

// The title, the hint, "open folder" and "add".
QLayout* ContentView::makeHeader()
{
    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 16, 16, 16);
    header->setSpacing(8);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto* title = new QLabel(QStringLiteral("Vintari"), this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.45);
    title->setFont(titleFont);
    titles->addWidget(title);
    // The hint wraps rather than pushing the buttons off: translations are longer.
    auto* hint = secondaryLabel(tr("按 Super 键（或桌面的搜索），输入名称（或开头几个字母）回车即可打开"), this);
    hint->setObjectName("hint");
    hint->setWordWrap(true);
    titles->addWidget(hint);
    header->addLayout(titles, 1);
    auto* openFolder = new QPushButton(tr("打开目录"), this);
    openFolder->setObjectName("openFolder");
    openFolder->setAccessibleDescription(tr("在文件管理器里打开启动入口所在的文件夹"));
    add_ = new QPushButton(tr("添加"), this);
    add_->setObjectName("add");
    add_->setAccessibleName(tr("添加网址"));
    add_->setAccessibleDescription(tr("新建一个网址和它的启动入口（Ctrl+N），也可以粘贴或拖入网址"));
    // The prominent, accent-filled style of the window's main action.
    add_->setStyleSheet(QStringLiteral("QPushButton { background: palette(highlight); color: palette(highlighted-text);"
                                       " border: none; border-radius: 5px; padding: 5px 14px; }"
                                       "QPushButton:pressed { background: palette(dark); }"));
    // Room on both sides of the label in every language: some styles leave none.
    openFolder->setMinimumWidth(openFolder->fontMetrics().horizontalAdvance(openFolder->text()) + 28);
    header->addWidget(openFolder, 0, Qt::AlignVCenter);
    header->addWidget(add_, 0, Qt::AlignVCenter);
    connect(openFolder, &QPushButton::clicked, this, [this] { openLaunchersFolder(); });
    // The sheet isn't opened here: the store's editingChanged signal leads to showSheet(), the
    // same path that editing a row takes.
    connect(add_, &QPushButton::clicked, this, [this] { store_.setEditing(EditTarget::newLink()); });
    return header;
}

// The search field: name, pinyin, keyword or address.
QWidget* ContentView::makeSearchRow()
{
    searchRow_ = new QWidget(this);
    auto* row = new QHBoxLayout(searchRow_);
    row->setContentsMargins(16, 0, 16, 10);
    searchField_ = new QLineEdit(searchRow_);
    searchField_->setObjectName("search");
    searchField_->setClearButtonEnabled(true);
    nameClearButton(searchField_, tr("清除搜索"));
    searchField_->setPlaceholderText(tr("搜索名称、拼音、关键词或网址（Ctrl+F）"));
    searchField_->setAccessibleName(tr("搜索网址"));
    searchField_->setAccessibleDescription(tr("按名称、拼音（全拼或首字母）、关键词或网址筛选列表；Esc 清除"));
    row->addWidget(searchField_);
    return searchRow_;
}

// The tinted strip that announces a newer version.
QWidget* ContentView::makeBanner()
{
    banner_ = new QWidget(this);
    banner_->setObjectName("banner");
    // A plain child widget paints no background of its own; without this the tint set below would
    // not show.
    banner_->setAutoFillBackground(true);
    QPalette tint = banner_->palette();
    QColor accent = tint.color(QPalette::Highlight);
    accent.setAlphaF(0.08f);
    tint.setColor(QPalette::Window, accent);
    banner_->setPalette(tint);
    auto* bannerColumn = new QVBoxLayout(banner_);
    bannerColumn->setContentsMargins(0, 0, 0, 0);
    bannerColumn->setSpacing(0);
    auto* bannerRow = new QHBoxLayout;
    bannerRow->setContentsMargins(16, 8, 16, 8);
    bannerRow->setSpacing(8);
    bannerIcon_ = new QLabel(banner_);
    bannerText_ = new QLabel(banner_);
    bannerText_->setObjectName("bannerText");
    auto* details = new QPushButton(tr("查看…"), banner_);
    details->setObjectName("bannerDetails");
    details->setAccessibleDescription(tr("显示新版本的说明和下载"));
    bannerRow->addWidget(bannerIcon_);
    bannerRow->addWidget(bannerText_);
    bannerRow->addStretch();
    bannerRow->addWidget(details);
    auto* closeBanner = closeButton(banner_, "closeBanner", tr("关闭"));
    bannerRow->addWidget(closeBanner);
    bannerColumn->addLayout(bannerRow);
    connect(closeBanner, &QPushButton::clicked, this, [this] {
        // The whole text, version included, is what showBanner() compares. After closing the
        // banner for 1.2 it stays hidden while the text names 1.2, and comes back when the text
        // names 1.3.
        bannerClosedFor_ = bannerText_->text();
        banner_->hide();
    });
    bannerColumn->addWidget(divider(banner_));
    connect(details, &QPushButton::clicked, this, [this] {
        // The release is looked up at the click, since the one on offer may have changed or gone
        // since the banner was built.
        if (const auto release = updater_.available())
            updater_.showAlert(*release);
    });
    return banner_;
}

// The list of links, or the empty state with the way to import bookmarks.
QWidget* ContentView::makeBody()
{
    stack_ = new QStackedWidget(this);
    auto* empty = new QWidget(stack_);
    empty->setObjectName("emptyState");
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->setSpacing(8);
    emptyColumn->addStretch();
    linkSymbol_ = new QLabel(empty);
    emptyColumn->addWidget(linkSymbol_, 0, Qt::AlignHCenter);
    emptyColumn->addWidget(secondaryLabel(tr("还没有网址，点右上角「添加」"), empty, 1.0), 0, Qt::AlignHCenter);
    emptyColumn->addWidget(secondaryLabel(tr("也可以把网址粘贴（Ctrl+V）或从浏览器拖到这里"), empty), 0, Qt::AlignHCenter);
    auto* fromBookmarks = new QPushButton(tr("从浏览器书签导入…"), empty);
    fromBookmarks->setObjectName("importBookmarks");
    emptyColumn->addSpacing(8);
    emptyColumn->addWidget(fromBookmarks, 0, Qt::AlignHCenter);
    emptyColumn->addStretch();
    connect(fromBookmarks, &QPushButton::clicked, this, &ContentView::importBookmarks);

    list_ = new QListView(stack_);
    // The model first: the list's accessible interface may be made as soon as it has a name.
    list_->setModel(model_);
    list_->setObjectName("links");
    list_->setAccessibleName(tr("网址列表"));
    list_->setAccessibleDescription(tr("回车打开，F2 编辑，Delete 删除；Tab 走到行里的按钮"));
    delegate_ = new LinkRowDelegate(store_, list_);
    list_->setItemDelegate(delegate_);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Drag events over an item view go to its viewport, so the filter has to sit there for
    // eventFilter() to see them before the list does.
    list_->viewport()->installEventFilter(this);
    // Lets the view measure one row and use that size for all of them. It holds only while the
    // delegate gives rows the same size; rows of differing height would be laid out wrongly.
    list_->setUniformItemSizes(true);
    // The list's own dragging just reorders rows. Addresses dragged in from elsewhere are taken by
    // eventFilter() before this mode applies.
    list_->setDragDropMode(QAbstractItemView::InternalMove);
    list_->setDefaultDropAction(Qt::MoveAction);
    // Shift and Ctrl with a click or the arrows, and Ctrl+A, select several links at once.
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setMouseTracking(true);
    list_->setFrameShape(QFrame::NoFrame);
    // No editor opens inside a row: a double click is connected to the Edit action instead, which
    // goes through the sheet.
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    noResults_ = secondaryLabel({}, stack_, 1.0);
    noResults_->setObjectName("noResults");
    noResults_->setAlignment(Qt::AlignCenter);
    noResults_->setWordWrap(true);
    // The empty state must be added first: showResults() reaches it as widget(0), while the other
    // two pages have members of their own.
    stack_->addWidget(empty);
    stack_->addWidget(list_);
    stack_->addWidget(noResults_);
    return stack_;
}

// The strip that says what is being built.
QWidget* ContentView::makeBusyRow()
{
    busyRow_ = new QWidget(this);
    busyRow_->setObjectName("busyRow");
    auto* busyColumn = new QVBoxLayout(busyRow_);
    busyColumn->setContentsMargins(0, 0, 0, 0);
    busyColumn->setSpacing(0);
    busyColumn->addWidget(divider(busyRow_));
    auto* busyLine = new QHBoxLayout;
    busyLine->setContentsMargins(16, 8, 16, 8);
    busyLine->setSpacing(8);
    auto* spinner = new QProgressBar(busyRow_);
    // Equal minimum and maximum make the bar a moving busy indicator, as no progress figure is
    // available.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedSize(60, 8);
    busyText_ = new QLabel(busyRow_);
    busyText_->setObjectName("busyText");
    spinner->setAccessibleName(tr("正在生成启动入口"));
    busyLine->addWidget(spinner);
    busyLine->addWidget(busyText_);
    busyLine->addStretch();
    busyColumn->addLayout(busyLine);
    return busyRow_;
}

void ContentView::connectList()
{
    connect(delegate_, &LinkRowDelegate::buttonClicked, this,
            [this](int row, LinkRowDelegate::Button button) { act(row, button); });
    connect(list_, &QListView::doubleClicked, this,
            [this](const QModelIndex& index) { act(index.row(), LinkRowDelegate::Edit); });
    connect(list_, &QWidget::customContextMenuRequested, this, &ContentView::showRowMenu);
    // Row buttons pressed by key go to act() with their row, but Delete goes to actOnCurrent() so
    // that it covers the whole selection. Text typed in the list is passed on to the search field.
    keys_ = new RowKeys(list_, delegate_,
                        {[this](int row, int button) { act(row, button); }, [this] { actOnCurrent(RowAction::Delete); },
                         [this](const QPoint& at) { showRowMenu(at); }, [this](const QString& text) { search_->typeInto(text); }},
                        this);
}

// Clearing a field can come back through these same signals: closing an alert sets an empty value,
// which may call askDelete() or showError() again. Both therefore return at once when there is
// nothing to show.
void ContentView::connectModels()
{
    connect(&store_, &Store::linksChanged, this, &ContentView::showLinks);
    connect(&store_, &Store::busyChanged, this, &ContentView::showBusy);
    connect(&store_, &Store::editingChanged, this, &ContentView::showSheet);
    connect(&store_, &Store::toDeleteChanged, this, &ContentView::askDelete);
    connect(&store_, &Store::linksArrived, this, &ContentView::selectLinks);
    connect(&store_, &Store::errorTextChanged, this, &ContentView::showError);
    connect(&updater_, &Updater::availableChanged, this, &ContentView::showBanner);
}

void ContentView::showSymbols()
{
    // The icons are drawn from the palette at this moment and don't follow it later, which is why
    // a palette change has to run this again.
    add_->setIcon(symbolIcon(Symbol::Plus, palette(), QPalette::HighlightedText));
    bannerIcon_->setPixmap(symbolIcon(Symbol::UpdateAvailable, palette(), QPalette::Highlight).pixmap(18, 18));
    linkSymbol_->setPixmap(symbolIcon(Symbol::Link, palette(), QPalette::PlaceholderText).pixmap(36, 36));
}

void ContentView::changeEvent(QEvent* event)
{
    // A switch between light and dark redraws the symbols in the new palette's colours.
    if (event->type() == QEvent::PaletteChange)
        showSymbols();
    QWidget::changeEvent(event);
}

int ContentView::currentRow() const { return keys_->currentRow(); }

QList<WebLink> ContentView::selectedLinks() const
{
    // Rows hidden by the search are left out even if still selected, so an action never reaches a
    // link the user can't see. With rows 1 and 4 selected and 4 hidden, only link 1 is returned.
    // If nothing is left, the current row stands in when it is visible; otherwise the result is
    // empty.
    QList<int> rows;
    for (const QModelIndex& index : list_->selectionModel()->selectedRows())
        if (index.row() < store_.links().size() && !list_->isRowHidden(index.row()))
            rows << index.row();
    if (rows.isEmpty() && currentRow() >= 0 && !list_->isRowHidden(currentRow()))
        rows << currentRow();
    // The selection model promises no order. Rows picked as 5, then 2, come out as 2, 5, the order
    // of the list.
    std::sort(rows.begin(), rows.end());
    QList<WebLink> links;
    for (const int row : rows)
        links << store_.links()[row];
    return links;
}

void ContentView::act(int row, int button)
{
    // Callers may hold a row number for a while, as the row menu does, and the list can shrink
    // meanwhile; a row past the end is ignored.
    if (row < 0 || row >= store_.links().size())
        return;
    // A copy, so the link stays intact whatever the store does to its list during the calls below.
    const WebLink link = store_.links()[row];
    // Whatever is neither Open nor Edit ends in the delete branch, so a new kind of button needs
    // its own case before that one.
    if (button == LinkRowDelegate::Open)
        openRow(row);
    else if (button == LinkRowDelegate::Edit)
        store_.setEditing(EditTarget::edit(link));
    else
        store_.setToDelete({link});
}

void ContentView::actOnCurrent(RowAction action)
{
    // Delete takes the whole selection, whereas the other actions work on the current row alone.
    // An empty selection is harmless here, because askDelete() returns on an empty list.
    if (action == RowAction::Delete) {
        store_.setToDelete(selectedLinks());
        return;
    }
    const int row = currentRow();
    // The current row can be one that the search has hidden; acting on it would open or edit a
    // link that isn't on screen.
    if (row < 0 || list_->isRowHidden(row))
        return;
    act(row, action == RowAction::Open ? LinkRowDelegate::Open
             : action == RowAction::Edit ? LinkRowDelegate::Edit
                                         : LinkRowDelegate::Delete);
}

bool ContentView::eventFilter(QObject* watched, QEvent* event)
{
    // takeDrop() casts the event to QDropEvent, so only these three types may be passed to it.
    // When it takes the drag, the list never sees the event; when it declines, as for the list's
    // own rows, the event goes on to the list and reordering works.
    if (watched == list_->viewport()
        && (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove || event->type() == QEvent::Drop))
        return takeDrop(event) || QWidget::eventFilter(watched, event);
    return QWidget::eventFilter(watched, event);
}

void ContentView::showRowMenu(const QPoint& at)
{
    // The position is in viewport coordinates, both here and for the popup at the end. A point
    // below the last row gives no valid index and no menu.
    const QModelIndex index = list_->indexAt(at);
    if (!index.isValid() || index.row() >= store_.links().size())
        return;
    // A click on one of several selected rows keeps them selected: the menu acts on them all.
    const bool inSelection = list_->selectionModel()->isSelected(index);
    // With rows 1 to 3 selected, a click on 2 only makes 2 current, and Delete still takes all
    // three. A click on 5 drops that selection and selects 5 alone.
    list_->selectionModel()->setCurrentIndex(index, inSelection ? QItemSelectionModel::NoUpdate
                                                                : QItemSelectionModel::ClearAndSelect);
    const int row = index.row();
    const WebLink link = store_.links()[row];
    auto* menu = new QMenu(list_);
    menu->setObjectName("rowMenu");
    // popup() returns at once and the menu outlives this function, so it deletes itself on
    // closing. For the same reason the entries' callbacks capture the row and the address by
    // value.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Capturing by reference is fine for this helper, as it runs only within this function; the
    // callbacks handed to it as "then" are what gets kept.
    auto add = [&](const char* name, const QIcon& icon, const QString& text, const QKeySequence& keys, auto&& then) {
        QAction* action = menu->addAction(icon, text);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, then);
    };
    add("openLink", symbolIcon(Symbol::Open, menu->palette()), tr("打开"), QKeySequence(Qt::Key_Return), [this, row] { act(row, LinkRowDelegate::Open); });
    add("editLink", symbolIcon(Symbol::Edit, menu->palette()), tr("编辑…"), QKeySequence(Qt::Key_F2), [this, row] { act(row, LinkRowDelegate::Edit); });
    menu->addSeparator();
    add("copyAddress", {}, tr("复制网址"), QKeySequence(), [url = link.url] { QGuiApplication::clipboard()->setText(url); });
    add("showLauncher", {}, tr("打开启动入口所在的文件夹"), QKeySequence(),
        [this] { openLaunchersFolder(); });
    menu->addSeparator();
    // Goes through actOnCurrent() rather than act() with the row, so that a multiple selection is
    // deleted as one.
    add("deleteLink", symbolIcon(Symbol::Delete, menu->palette()), tr("删除…"), QKeySequence(Qt::Key_Delete),
        [this] { actOnCurrent(RowAction::Delete); });
    menu->popup(list_->viewport()->mapToGlobal(at));
}

// Expects a valid row; act() has checked it.
void ContentView::openRow(int row)
{
    // A stored address is checked like a typed one: a library edited by hand may hold anything.
    const Address address = normalizedAddress(store_.links()[row].url);
    // A refused address is not opened. Its reason goes into the store's error text, which
    // showError() presents as an alert.
    if (!address.usable()) {
        store_.setErrorText(describe(*address.refusal));
        return;
    }
    // The failure callback may come late. The guard skips it once the view is gone, and the name
    // is copied because the row may hold another link by then.
    Desktop::openUrl(QUrl(address.text, QUrl::TolerantMode),
                     [this, guard = QPointer<ContentView>(this), name = store_.links()[row].name](const QString& reason) {
                         if (guard)
                             inform(tr("「%1」没有打开").arg(name), tr("没有程序接手这个网址：%1").arg(reason));
                     });
}

void ContentView::selectLinks(const QStringList& ids)
{
    QItemSelection rows;
    int first = -1;
    // Walks the list rather than the ids, so "first" is the topmost match whatever order the ids
    // came in, and ids without a link are passed over. If they sit at rows 7 and 4, both are
    // selected, and row 4 becomes current and is scrolled to.
    for (int row = 0; row < store_.links().size(); ++row)
        if (ids.contains(store_.links()[row].id)) {
            rows.select(model_->index(row), model_->index(row));
            first = first < 0 ? row : first;
        }
    if (first < 0)
        return;
    // NoUpdate moves the current row without touching the selection, which the next call then
    // replaces as a whole.
    list_->selectionModel()->setCurrentIndex(model_->index(first), QItemSelectionModel::NoUpdate);
    list_->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
    list_->scrollTo(model_->index(first));
}

QString ContentView::launchersFolder() const { return store_.context().paths.appsDir; }

void ContentView::openLaunchersFolder()
{
    Desktop::openUrl(QUrl::fromLocalFile(store_.context().paths.appsDir), [guard = QPointer<ContentView>(this)](const QString& reason) {
        if (guard)
            guard->inform(tr("启动入口的文件夹没有打开"), reason);
    });
}

void ContentView::inform(const QString& title, const QString& text) { informUser(window(), title, text); }

BookmarkImportDialog* ContentView::bookmarkDialog() const { return bookmarks_->dialog(); }
void ContentView::importBookmarks() { bookmarks_->importBookmarks(); }
void ContentView::exportBookmarks() { bookmarks_->exportBookmarks(); }

void ContentView::showLinks()
{
    // With no links there is nothing to search, so the field goes away. The page of the body isn't
    // chosen here but in showResults(), when the search emits resultsChanged.
    searchRow_->setVisible(!store_.links().isEmpty());
    search_->linksChanged();
}

void ContentView::focusSearch()
{
    // The row is hidden while the library is empty, and the shortcut then does nothing. Selecting
    // the old text lets the next typing replace it.
    if (searchRow_->isVisible()) {
        searchField_->setFocus(Qt::ShortcutFocusReason);
        searchField_->selectAll();
    }
}

void ContentView::showResults()
{
    // The empty library is tested first, so text left in the search field can't turn the empty
    // state into "nothing found". With 12 links and a search that matches none, the second case
    // applies; in the remaining cases the list is shown.
    if (store_.links().isEmpty())
        stack_->setCurrentWidget(stack_->widget(0));
    else if (search_->active() && search_->shown() == 0)
        stack_->setCurrentWidget(noResults_);
    else
        stack_->setCurrentWidget(list_);
    noResults_->setText(tr("没有找到「%1」").arg(searchField_->text().trimmed()));
}

void ContentView::showBanner()
{
    const auto& release = updater_.available();
    // The text has to be set before the visibility, which compares it with the text of the banner
    // that was closed. Without a release the old text stays, but the banner is hidden.
    if (release)
        bannerText_->setText(tr("新版本 %1 可用").arg(release->version));
    // A banner closed stays closed for that version.
    banner_->setVisible(release.has_value() && bannerText_->text() != bannerClosedFor_);
}

void ContentView::showBusy()
{
    busyRow_->setVisible(store_.busy().has_value());
    busyText_->setText(store_.busy().value_or(QString()));
}

void ContentView::showSheet()
{
    const auto& target = store_.editing();
    // The sheet carries the id of its target. The same id leaves it open, so a repeated signal
    // doesn't discard what has been typed; another id replaces it, and no target just closes it.
    if (sheet_ && (!target || sheet_->property("targetId").toString() != target->id())) {
        sheet_->hide();
        // The sheet's own callback clears the editing field and can lead back here, so the sheet
        // may still be running and must not be deleted on the spot.
        sheet_->deleteLater();
        // deleteLater() leaves the pointer set until the event loop runs. Without clearing it now,
        // the check below would return and a new target would get no sheet.
        sheet_.clear();
    }
    if (!target || sheet_)
        return;
    // addArrived() looks at sheet_ right after calling setEditing(), so the sheet has to be
    // created within this call, not later.
    sheet_ = new EditView(store_, target->link, [this] { store_.setEditing(std::nullopt); }, window());
    sheet_->setProperty("targetId", target->id());
    sheet_->open();
}

void ContentView::askDelete()
{
    // The flag keeps a second prompt from opening over the first while the answer is awaited.
    if (store_.toDelete().isEmpty() || deletePromptOpen_)
        return;
    deletePromptOpen_ = true;
    const QList<WebLink>& links = store_.toDelete();
    AlertSpec alert;
    if (links.size() == 1) {
        alert.title = tr("删除「%1」？").arg(links[0].name);
        alert.text = tr("启动入口会移到回收站。");
    } else {
        QStringList names;
        // At most three names are listed. Five links give the count 5 in the title and three names
        // with the "and others" wording; exactly three give the names without it.
        for (const WebLink& link : links.mid(0, 3))
            names << tr("「%1」").arg(link.name);
        alert.title = tr("删除 %1 个网址？").arg(links.size());
        alert.text = (links.size() > 3 ? tr("%1 等的启动入口会移到回收站。") : tr("%1 的启动入口会移到回收站。")).arg(names.join(tr("、")))
                     + '\n' + tr("可以一次撤销。");
    }
    // The order matters: the button indices below and the choice tested in the callback are
    // positions in this list, 0 to delete and 1 to cancel.
    alert.buttons = {tr("删除"), tr("取消")};
    alert.destructiveButton = 0;
    alert.cancelButton = 1;
    MessageBox::show(window(), alert, [this](int choice) {
        deletePromptOpen_ = false;
        // Deletion comes before the field is cleared, since the links to delete are read from that
        // same field. Cancelling skips the deletion but clears the field too.
        if (choice == 0)
            store_.deleteLinks(store_.toDelete());
        store_.setToDelete({});
    });
}

void ContentView::showError()
{
    if (!store_.errorText() || errorAlertOpen_)
        return;
    // One alert at a time: while this one is open, further changes of the error text open no
    // other. Dismissing it clears the text, and the call that may follow finds nothing to show.
    errorAlertOpen_ = true;
    AlertSpec alert;
    alert.title = tr("出错了");
    alert.text = store_.errorText().value_or(QString());
    alert.buttons = {tr("好")};
    alert.cancelButton = 0;
    MessageBox::show(window(), alert, [this](int) {
        errorAlertOpen_ = false;
        store_.setErrorText(std::nullopt);
    });
}

} // namespace vintari
