#pragma once

#include "library/web_link.h"

#include <QStyledItemDelegate>

#include <functional>

namespace vintari {

class Store;

inline constexpr int chipGap = 6;

// Which keyword chips fit into `space` pixels: the first `shown` of them, then a "+N" chip
// counting the `counted` others (0 when all are shown, or when not even the counter fits).
struct ChipRow {
    int shown = 0;
    int counted = 0;
    bool operator==(const ChipRow&) const = default;
};
ChipRow fitChips(const QList<int>& widths, const std::function<int(int)>& counterWidth, int space);
QString counterText(int hidden);

// Paints a link row (icon, name with keyword chips, address elided in the middle, three
// buttons) and turns clicks on the buttons into requests. Only visible rows ask for icons.
class LinkRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum Button { Open, Edit, Delete };

    explicit LinkRowDelegate(Store& store, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The button of the current row that has the keyboard focus (Tab walks through them), or -1.
    int focusedButton() const { return focusedButton_; }
    void setFocusedButton(int button) { focusedButton_ = button; }

    static QRect buttonRect(const QRect& row, Button button);
    // The button under a point of the row, or -1.
    static int buttonAt(const QRect& row, const QPoint& point);

signals:
    void buttonClicked(int row, LinkRowDelegate::Button button);

private:
    // The row painted by part.
    struct RowLayout;
    static RowLayout layOut(const QStyleOptionViewItem& option);
    void paintIcon(QPainter* p, const QStyleOptionViewItem& option, const RowLayout& layout, const WebLink& link) const;
    static int paintName(QPainter* p, const QStyleOptionViewItem& option, const RowLayout& layout, const WebLink& link);
    static void paintChips(QPainter* p, const QStyleOptionViewItem& option, const RowLayout& layout,
                           const WebLink& link, int x);
    static void paintAddress(QPainter* p, const QStyleOptionViewItem& option, const RowLayout& layout,
                             const WebLink& link);
    void paintButtons(QPainter* p, const QStyleOptionViewItem& option, const RowLayout& layout) const;

    Store& store_;
    int focusedButton_ = -1;
};

} // namespace vintari
