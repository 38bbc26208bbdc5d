// Addresses that arrive by paste or drop become links: the main window's part of it.
#include "ui/content_view.h"

#include "bookmarks/bookmark_import.h"
#include "ui/store.h"
#include "tasks/background.h"
#include "ui/bookmark_workflows.h"
#include "ui/url_intake.h"
#include "web/site_name.h"

#include <QClipboard>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QListView>
#include <QMimeData>

namespace vintari {

void ContentView::pasteLinks()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const QList<ArrivedLink> links = data ? arrivedLinks(*data) : QList<ArrivedLink>{};
    if (links.isEmpty()) {
        inform(tr("没有网址可以粘贴"), tr("复制一个网址（或浏览器地址栏里的地址），再按 Ctrl+V。"));
        return;
    }
    addArrived(links);
}

// One address opens the editor with it and the page's own name (fetched meanwhile); several
// go to the bookmark import's list, to be checked and imported together.
void ContentView::addArrived(const QList<ArrivedLink>& links)
{
    if (links.isEmpty() || sheet_ || bookmarks_->dialog())
        return;
    if (links.size() == 1) {
        store_.setEditing(EditTarget::newLink());
        if (!sheet_)
            return;
        sheet_->prefill(links[0].url);
        if (!links[0].title.isEmpty()) {
            sheet_->offerName(links[0].title);
            return;
        }
        inBackground(sheet_.data(), [fetch = store_.context().fetch, url = links[0].url] { return fetchPageName(fetch, url); },
                     [sheet = sheet_, url = links[0].url](const Result<QString>& name) {
                         if (!sheet)
                             return;
                         if (name) {
                             sheet->offerName(*name);
                             return;
                         }
                         // Offline or no such page: a name from the address, and the reason.
                         sheet->offerName(nameFromAddress(QUrl(url)));
                         sheet->offerNote(tr("没能打开这个网页（%1），名称先取自网址").arg(describe(name.error())));
                     });
        return;
    }
    QList<Bookmark> bookmarks;
    for (const ArrivedLink& link : links)
        bookmarks << Bookmark{link.title, link.url, {}, {}, {}};
    bookmarks_->importChosen(planBookmarks(bookmarks, store_.links()), BookmarkImportDialog::Preselect::Everything);
}

bool ContentView::takeDrop(QEvent* event)
{
    auto* drop = static_cast<QDropEvent*>(event);
    // Rows dragged within the list are the list's own business.
    if (drop->source() == list_ || !drop->mimeData())
        return false;
    const QList<ArrivedLink> links = arrivedLinks(*drop->mimeData());
    if (links.isEmpty())
        return false;
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (event->type() == QEvent::Drop)
        addArrived(links);
    return true;
}

void ContentView::dragEnterEvent(QDragEnterEvent* event)
{
    if (!takeDrop(event))
        event->ignore();
}

void ContentView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!takeDrop(event))
        event->ignore();
}

void ContentView::dropEvent(QDropEvent* event)
{
    if (!takeDrop(event))
        event->ignore();
}

} // namespace vintari
