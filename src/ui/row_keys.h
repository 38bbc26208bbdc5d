#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>

class QKeyEvent;
class QListView;

namespace vintari {

class LinkRowDelegate;

// The keyboard in the list of links: the current row, the row's buttons reached with Tab,
// Return, Space, F2, Ctrl+E, Delete, Shift+F10, and typing that searches. It acts through the
// view's own actions.
class RowKeys : public QObject {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(int row, int button)> act;   // a row's button, as if clicked
        std::function<void()> deleteSelected;            // every selected link
        std::function<void(const QPoint& at)> showMenu;  // the row menu, at a point of the list
        std::function<void(const QString& text)> search; // typed while the list has the focus
    };

    RowKeys(QListView* list, LinkRowDelegate* delegate, Actions actions, QObject* parent);

    // The current row, or -1 when there is none.
    int currentRow() const;
    // Puts the keyboard on one of the current row's buttons (-1: the row itself).
    void focusRowButton(int button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Tab and Shift+Tab walk through the current row's buttons before leaving the list.
    bool moveButtonFocus(bool forward);
    // The list always shows a current row while it has the focus: the first one shown, when none.
    void showCurrentRow();
    bool keyPressed(const QKeyEvent& key);

    QListView* list_;
    LinkRowDelegate* delegate_;
    Actions actions_;
};

} // namespace vintari
