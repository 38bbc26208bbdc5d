#include "ui/link_list_model.h"

#include "store/store.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

namespace vintari {

static const QString rowsMime = QStringLiteral("application/x-vintari-rows");

LinkListModel::LinkListModel(Store& store, QObject* parent) : QAbstractListModel(parent), store_(store)
{
    // The list is rebuilt as a whole when the links or the icons change.
    auto reset = [this] {
        beginResetModel();
        endResetModel();
    };
    connect(&store_, &Store::linksChanged, this, reset);
    connect(&store_, &Store::iconVersionChanged, this, reset);
    // An icon read in the background repaints its row only.
    connect(&store_, &Store::iconReady, this, [this](const QString& id) {
        const QList<WebLink>& links = store_.links();
        for (int row = 0; row < links.size(); ++row)
            if (links[row].id == id)
                emit dataChanged(index(row), index(row));
    });
}

int LinkListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(store_.links().size());
}

QVariant LinkListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= store_.links().size())
        return {};
    const WebLink& link = store_.links()[index.row()];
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
    const int destination = row >= 0 ? row : parent.isValid() ? parent.row() : rowCount();
    store_.move(rows, destination);
    // The store already reordered and the list was rebuilt: the view must not remove rows.
    return false;
}

} // namespace vintari
