/*
 * Presents the store's links to a list view and turns each new list into the smallest change
 * signal it can recognise. The model keeps its own copy, `shown_`, and compares it with the
 * store's list whenever links change, so that a single insertion, removal or move leaves the
 * view's selection and scroll position alone. Drags travel as row numbers. A drop does not edit
 * the model but asks the store to move the rows, and the result comes back through the store's
 * change signal.
 */
#include "ui/link_list_model.h"

#include "ui/store.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

namespace vintari {

// The drag format's name, shared by mimeTypes(), mimeData() and dropMimeData(), which must agree
// on it.
static const QString rowsMime = QStringLiteral("application/x-vintari-rows");

LinkListModel::LinkListModel(Store& store, QObject* parent)
    : QAbstractListModel(parent), store_(store), shown_(store.links())
{
    indexRows();
    connect(&store_, &Store::linksChanged, this, [this] { follow(store_.links()); });
    // A new icon version repaints the rows; their order and count are the same.
    connect(&store_, &Store::iconVersionChanged, this, [this] {
        // An empty list is skipped because its last row would be -1, which is no valid index.
        if (!shown_.isEmpty())
            emit dataChanged(index(0), index(int(shown_.size()) - 1));
    });
    // An icon read in the background repaints its row only.
    connect(&store_, &Store::iconReady, this, [this](const QString& id) {
        // The link may have been removed while its icon was being read; an unknown id is ignored.
        if (const auto row = rowOf_.constFind(id); row != rowOf_.cend())
            emit dataChanged(index(*row), index(*row));
    });
}

// Expects ids to be unique: for a repeated id the later row would replace the earlier one.
void LinkListModel::indexRows()
{
    rowOf_.clear();
    rowOf_.reserve(shown_.size());
    for (int row = 0; row < shown_.size(); ++row)
        rowOf_.insert(shown_[row].id, row);
}

// Works out what changed by comparing ids alone and announces it as an insertion, a removal, a
// move or a reset. Each structural change has to swap `shown_` between its begin and end calls,
// because views read the old rows before and the new ones after.
void LinkListModel::follow(const QList<WebLink>& next)
{
    // Kept to the end of the function: `shown_` is replaced on the way, and the repaint check
    // points into this copy.
    const QList<WebLink> before = shown_;
    // Compares `n` ids from two starting points without checking bounds, so callers must pass
    // lengths that fit both lists.
    const auto sameIds = [](const QList<WebLink>& a, qsizetype from, const QList<WebLink>& b, qsizetype at, qsizetype n) {
        for (qsizetype k = 0; k < n; ++k)
            if (a[from + k].id != b[at + k].id)
                return false;
        return true;
    };
    const qsizetype n = before.size(), m = next.size();
    qsizetype first = 0;
    // Ends as the length of the common start. From a, b, c, d to a, c, d it is 1; the remaining c,
    // d match after skipping one old row, so row 1 is announced as removed.
    while (first < std::min(n, m) && before[first].id == next[first].id)
        ++first;

    if (first == n && n == m) {
        shown_ = next; // same rows, maybe other contents
    } else if (m == n + 1 && sameIds(before, first, next, first + 1, n - first)) {
        beginInsertRows({}, int(first), int(first));
        shown_ = next;
        endInsertRows();
    } else if (m == n - 1 && sameIds(before, first + 1, next, first, m - first)) {
        beginRemoveRows({}, int(first), int(first));
        shown_ = next;
        endRemoveRows();
    } else if (m == n) {
        // Trims the common end in the same way, so that only rows `first` to `last` differ. If one
        // link was replaced by another, both are the same row, neither move matches and the model
        // resets.
        qsizetype last = n - 1;
        while (last > first && before[last].id == next[last].id)
            --last;
        const qsizetype span = last - first;
        if (before[first].id == next[last].id && sameIds(before, first + 1, next, first, span)) {
            // One row taken down to `last`.
            beginMoveRows({}, int(first), int(first), {}, int(last + 1));
            shown_ = next;
            endMoveRows();
        } else if (before[last].id == next[first].id && sameIds(before, first, next, first + 1, span)) {
            // One row taken up to `first`.
            beginMoveRows({}, int(last), int(last), {}, int(first));
            shown_ = next;
            endMoveRows();
        } else {
            beginResetModel();
            shown_ = next;
            endResetModel();
        }
    } else {
        beginResetModel();
        shown_ = next;
        endResetModel();
    }
    indexRows();
    // Rows that stayed but whose link changed (a new name, address or keywords) are repainted.
    QHash<QString, const WebLink*> old;
    old.reserve(before.size());
    for (const WebLink& link : before)
        old.insert(link.id, &link);
    // Old and new are matched by id, not by row, so a link that only moved is not repainted and a
    // new one is skipped.
    for (int row = 0; row < shown_.size(); ++row)
        if (const auto was = old.constFind(shown_[row].id); was != old.cend() && !(**was == shown_[row]))
            emit dataChanged(index(row), index(row));
}

int LinkListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: rows have no children.
    return parent.isValid() ? 0 : int(shown_.size());
}

QVariant LinkListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= shown_.size())
        return {};
    const WebLink& link = shown_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return link.name;
    case Qt::ToolTipRole:
        return link.url;
    default:
        return {};
    }
}

Qt::ItemFlags LinkListModel::flags(const QModelIndex& index) const
{
    // The invalid index stands for the list itself. Rows lack the drop flag, so a drop lands
    // between rows and not on one.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

Qt::DropActions LinkListModel::supportedDropActions() const { return Qt::MoveAction; }

QStringList LinkListModel::mimeTypes() const { return {rowsMime}; }

QMimeData* LinkListModel::mimeData(const QModelIndexList& indexes) const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    for (const QModelIndex& index : indexes)
        out << index.row();
    // The caller takes ownership, as Qt's drag code expects.
    auto* data = new QMimeData;
    data->setData(rowsMime, bytes);
    return data;
}

bool LinkListModel::dropMimeData(const QMimeData* data, Qt::DropAction, int row, int, const QModelIndex& parent)
{
    if (!data || !data->hasFormat(rowsMime))
        return false;
    QList<int> rows;
    QDataStream in(data->data(rowsMime));
    while (!in.atEnd()) {
        int r = 0;
        in >> r;
        rows << r;
    }
    // A row of 0 or more is a gap between rows. With -1 the parent's row is used if there is one,
    // otherwise the end: blank space in a list of five gives 5.
    const int destination = row >= 0 ? row : parent.isValid() ? parent.row() : rowCount();
    store_.move(rows, destination);
    // The store already reordered and the list was rebuilt: the view must not remove rows.
    return false;
}

} // namespace vintari
