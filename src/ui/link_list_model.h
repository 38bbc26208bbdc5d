#pragma once

#include "library/web_link.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>

namespace vintari {

class Store;

// The store's links as rows; reordering by drag calls the store's move. A change of the store's
// list reaches the view as the rows it touched (inserted, removed, moved, changed), so the view
// keeps its scroll position and selection and only those rows are laid out again; only a
// change that is none of these resets the list.
class LinkListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit LinkListModel(Store& store, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

    Store& store() const { return store_; }
    // The link a row shows; valid for 0 <= row < rowCount().
    const WebLink& linkAt(int row) const { return shown_[row]; }
    // The row showing the link with this id, or -1.
    int rowOf(const QString& id) const { return rowOf_.value(id, -1); }

private:
    void follow(const QList<WebLink>& next);
    void indexRows();

    Store& store_;
    QList<WebLink> shown_;       // what the view has been told about
    QHash<QString, int> rowOf_;  // id → row of shown_
};

} // namespace vintari
