/*
 * Watches a list view's focus and key events and turns them into calls on the callbacks it was
 * given, so the row buttons can be worked from the keyboard. The event filter sees events before
 * the list does: focus changes select a row or reset the button, and a key press goes to
 * keyPressed, whose true result keeps the key from the list. The focused button is stored in the
 * delegate, -1 meaning the row itself, and it returns to -1 when the current row changes or the
 * focus leaves.
 */
#include "ui/row_keys.h"

#include "ui/link_row_delegate.h"

#include <QAccessible>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>

namespace vintari {

// The list must have its model by now: a view given another model also gets a new selection model,
// and this connection would stay with the old one.
RowKeys::RowKeys(QListView* list, LinkRowDelegate* delegate, Actions actions, QObject* parent)
    : QObject(parent), list_(list), delegate_(delegate), actions_(std::move(actions))
{
    list_->installEventFilter(this);
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        focusRowButton(-1);
        list_->viewport()->update();
    });
}

int RowKeys::currentRow() const
{
    // A row at or past the model's count is treated as no current row, so callers can use the
    // result to index the model.
    const QModelIndex current = list_->currentIndex();
    return current.isValid() && current.row() < list_->model()->rowCount() ? current.row() : -1;
}

void RowKeys::focusRowButton(int button)
{
    // Asking for the button that already has the focus does nothing, so a screen reader is not
    // told twice.
    if (delegate_->focusedButton() == button)
        return;
    delegate_->setFocusedButton(button);
    // The row's accessible name names the button, and a screen reader hears the change.
    list_->setProperty("focusedButton", button);
    if (const int row = currentRow(); row >= 0 && list_->hasFocus()) {
        QAccessibleEvent renamed(list_, QAccessible::NameChanged);
        renamed.setChild(row);
        QAccessible::updateAccessibility(&renamed);
        QAccessibleEvent focus(list_, QAccessible::Focus);
        focus.setChild(row);
        QAccessible::updateAccessibility(&focus);
    }
}

bool RowKeys::moveButtonFocus(bool forward)
{
    if (currentRow() < 0)
        return false;
    // From the row (-1) a forward step gives 0, the first button; a backward one gives -2, which
    // is out of range. False lets the list handle the key itself.
    const int next = delegate_->focusedButton() + (forward ? 1 : -1);
    if (next < -1 || next > LinkRowDelegate::Delete) {
        // Past the last button (or before the row): focus leaves the list.
        focusRowButton(-1);
        list_->viewport()->update();
        return false;
    }
    focusRowButton(next);
    list_->viewport()->update();
    return true;
}

void RowKeys::showCurrentRow()
{
    const QModelIndex current = list_->currentIndex();
    if (current.isValid() && !list_->isRowHidden(current.row())) {
        if (!list_->selectionModel()->isSelected(current))
            list_->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
        return;
    }
    // With every row hidden the loop sets nothing.
    for (int row = 0; row < list_->model()->rowCount(); ++row) {
        if (!list_->isRowHidden(row)) {
            list_->setCurrentIndex(list_->model()->index(row, 0));
            return;
        }
    }
}

bool RowKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != list_)
        return false;
    if (event->type() == QEvent::FocusIn)
        showCurrentRow();
    if (event->type() == QEvent::FocusOut)
        focusRowButton(-1);
    return event->type() == QEvent::KeyPress && keyPressed(*static_cast<QKeyEvent*>(event));
}

bool RowKeys::keyPressed(const QKeyEvent& key)
{
    const int row = currentRow();
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    // Typing a name while the list has the focus searches for it.
    if ((modifiers & ~Qt::ShiftModifier) == Qt::NoModifier && !key.text().isEmpty() && key.text()[0].isPrint()
        && !key.text()[0].isSpace()) {
        // Works without a current row. Space is excluded above so that it can press the focused
        // button below.
        actions_.search(key.text());
        return true;
    }
    if (key.key() == Qt::Key_Tab && modifiers == Qt::NoModifier)
        return moveButtonFocus(true);
    if (key.key() == Qt::Key_Backtab || (key.key() == Qt::Key_Tab && modifiers == Qt::ShiftModifier))
        return moveButtonFocus(false);
    // Shift+F10 opens the row's menu, as the Menu key does.
    if (key.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier && row >= 0) {
        actions_.showMenu(list_->visualRect(list_->model()->index(row, 0)).center());
        return true;
    }
    // Ctrl is let through for Ctrl+E, so Ctrl+Return also acts as Return, while Shift+Delete goes
    // on to the list.
    if (row < 0 || modifiers & ~Qt::ControlModifier)
        return false;
    const int focused = delegate_->focusedButton();
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: actions_.act(row, focused >= 0 ? focused : int(LinkRowDelegate::Open)); return true;
    case Qt::Key_Space:
        if (focused < 0)
            return false;
        actions_.act(row, focused);
        return true;
    case Qt::Key_Delete: actions_.deleteSelected(); return true;
    case Qt::Key_F2: actions_.act(row, LinkRowDelegate::Edit); return true;
    case Qt::Key_E:
        if (modifiers != Qt::ControlModifier)
            return false;
        actions_.act(row, LinkRowDelegate::Edit);
        return true;
    default: return false;
    }
}

} // namespace vintari
