#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;

namespace vintari {

class Store;

// After a delete: what went, "撤销" and a close button. It goes by itself after a while;
// Ctrl+Z (the Edit menu) still undoes until the next delete.
class UndoBar : public QWidget {
    Q_OBJECT
public:
    explicit UndoBar(Store& store, QWidget* parent = nullptr);

private:
    void showUndo();

    Store& store_;
    QLabel* text_;
    QTimer timer_;
};

} // namespace vintari
