#include "ui/list_search.h"

#include "ui/link_search.h"
#include "tasks/background.h"
#include "ui/link_list_model.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>

namespace vintari {

ListSearch::ListSearch(QLineEdit* field, QListView* list, LinkListModel* model, QObject* parent)
    : QObject(parent), field_(field), list_(list), model_(model)
{
    field_->installEventFilter(this);
    connect(field_, &QLineEdit::textChanged, this, &ListSearch::apply);
}

bool ListSearch::active() const { return !foldedQuery(field_->text()).isEmpty(); }

QString ListSearch::signatureOf(const WebLink& link)
{
    return link.name + QChar(0) + link.url + QChar(0) + link.keywords.value_or(QStringList()).join(QChar(0));
}

const QStringList& ListSearch::textsOf(int row)
{
    const WebLink& link = model_->linkAt(row);
    const QString signature = signatureOf(link);
    Cached& cached = texts_[link.id];
    if (cached.signature != signature || cached.texts.isEmpty())
        cached = {signature, searchableTexts(link)};
    return cached.texts;
}

// Pinyin for thousands of names takes a moment: it is worked out away from the window when the
// links change, so the first letter typed does not wait for it.
void ListSearch::prepare()
{
    QList<WebLink> missing;
    for (int row = 0; row < model_->rowCount(); ++row) {
        const WebLink& link = model_->linkAt(row);
        const auto it = texts_.constFind(link.id);
        if (it == texts_.constEnd() || it->signature != signatureOf(link))
            missing << link;
    }
    if (missing.isEmpty() || preparing_)
        return;
    preparing_ = true;
    inBackground(
        this,
        [missing] {
            QList<std::pair<QString, Cached>> made;
            made.reserve(missing.size());
            for (const WebLink& link : missing)
                made.append({link.id, Cached{signatureOf(link), searchableTexts(link)}});
            return made;
        },
        [this](const QList<std::pair<QString, Cached>>& made) {
            for (const auto& [id, cached] : made)
                texts_.insert(id, cached);
            preparing_ = false;
            prepare(); // links that changed meanwhile
        });
}

void ListSearch::linksChanged()
{
    prepare();
    apply();
}

void ListSearch::apply()
{
    const QString query = foldedQuery(field_->text());
    const int rows = model_->rowCount();
    int shown = 0;
    for (int row = 0; row < rows; ++row) {
        const bool match = query.isEmpty() || matchesQuery(textsOf(row), query);
        if (list_->isRowHidden(row) == match)
            list_->setRowHidden(row, !match);
        shown += match;
    }
    // Reordering by drag works on the whole list only.
    list_->setDragDropMode(query.isEmpty() ? QAbstractItemView::InternalMove : QAbstractItemView::NoDragDrop);
    // The current row stays one that is shown.
    const QModelIndex current = list_->currentIndex();
    if (shown > 0 && (!current.isValid() || list_->isRowHidden(current.row()))) {
        for (int row = 0; row < rows; ++row) {
            if (!list_->isRowHidden(row)) {
                list_->setCurrentIndex(model_->index(row));
                break;
            }
        }
    }
    shown_ = shown;
    emit resultsChanged();
}

void ListSearch::typeInto(const QString& text)
{
    field_->setFocus(Qt::ShortcutFocusReason);
    field_->insert(text);
}

bool ListSearch::eventFilter(QObject* watched, QEvent* event)
{
    // Ctrl+Z in a search field with nothing of its own to undo undoes the window's last delete.
    if (watched == field_ && event->type() == QEvent::ShortcutOverride
        && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Undo) && !field_->isUndoAvailable()) {
        event->ignore();
        return true;
    }
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            if (field_->text().isEmpty())
                list_->setFocus(Qt::ShortcutFocusReason);
            else
                field_->clear();
            return true;
        }
        // Down leaves the field for the rows found.
        if (key->key() == Qt::Key_Down && shown_ > 0) {
            list_->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vintari
