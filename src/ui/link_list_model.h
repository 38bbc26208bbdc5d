#pragma once

#include <QAbstractListModel>

namespace vintari {

class Store;

// The store's links as rows; reordering by drag calls the store's move.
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

private:
    Store& store_;
};

} // namespace vintari
