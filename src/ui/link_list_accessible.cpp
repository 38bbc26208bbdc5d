/*
 * Gives screen readers a tree for the list of links: one interface for the view and one for each
 * row that has been asked for. Qt calls the factory for a widget, the list interface creates and
 * registers rows on demand, and each row looks up its current position from its link id whenever
 * it is queried. Actions go the other way, from a row up through the widget's parents to whichever
 * one implements RowActions. The list interface owns the registrations and removes them when it is
 * destroyed.
 */
#include "ui/link_list_accessible.h"

#include "ui/row_actions.h"
#include "ui/link_list_model.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QHash>
#include <QListView>
#include <QPointer>

#include <memory>

namespace vintari {
namespace {

// The default action first, named for what it does (bridges read these names as they stand).
QString openActionName() { return QStringLiteral("Open"); }
QString editActionName() { return QStringLiteral("Edit"); }
QString deleteActionName() { return QStringLiteral("Delete"); }

class LinkListAccessible;

// One row: no object of its own, it reads the list and acts through the content view.
class RowAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // A row follows its link, not its place: a screen reader's object stays the same link
    // while rows move.
    RowAccessible(QListView* list, LinkListAccessible* owner, QString id) : list_(list), owner_(owner), id_(std::move(id)) {}

    // A row stays valid while the view exists and the model still knows its id. The methods that
    // read the link or its place check this first, because a screen reader may hold the object
    // longer than the link lasts.
    bool isValid() const override { return list_ && row() >= 0; }
    const QString& id() const { return id_; }
    // With no QObject behind it, a row cannot be found through one; it is known to Qt by the id it
    // gets when child() registers it.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list_ ? list_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        const WebLink& link = model()->linkAt(row());
        if (t == QAccessible::Name) {
            // While the keyboard is on one of the row's buttons, the name says which.
            const int button = list_->property("focusedButton").toInt();
            // The isValid() test is needed because toInt() turns an unset property into 0, which
            // would read as the first button. The row must also be the current one, since the
            // property belongs to the whole list.
            const bool onButton = list_->property("focusedButton").isValid() && button >= 0
                                  && list_->currentIndex() == model()->index(row());
            // The macro only marks the texts for translation; the lookup happens below at each
            // call, so the array can be static. Its order has to match the button numbers in
            // `focusedButton`.
            static const char* const buttons[] = {QT_TRANSLATE_NOOP("Accessibility", "打开"), QT_TRANSLATE_NOOP("Accessibility", "编辑"),
                                                  QT_TRANSLATE_NOOP("Accessibility", "删除")};
            // For a link named Docs with `focusedButton` at 1, the name becomes "Docs：编辑按钮". A
            // number of 3 or more falls back to the plain name.
            if (onButton && button < 3)
                return QCoreApplication::translate("Accessibility", "%1：%2按钮")
                    .arg(link.name, QCoreApplication::translate("Accessibility", buttons[button]));
            return link.name;
        }
        if (t == QAccessible::Description) {
            // A link without a keyword list is treated like one with an empty list: the address
            // alone is the description.
            const QStringList keywords = link.keywords.value_or(QStringList());
            return keywords.isEmpty() ? link.url
                                      : QCoreApplication::translate("Accessibility", "%1，关键词：%2")
                                            .arg(link.url, keywords.join(QLatin1Char(' ')));
        }
        return {};
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // visualRect() is in the viewport's coordinates while accessibility wants screen
        // coordinates, so the corner is mapped and the size kept.
        const QRect local = list_->visualRect(model()->index(row()));
        return QRect(list_->viewport()->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.selectable = true;
        s.focusable = true;
        const QModelIndex index = model()->index(row());
        s.selected = list_->selectionModel()->isSelected(index);
        // The list keeps its current row when the keyboard goes elsewhere, so the row counts as
        // focused only while the list has focus too.
        s.focused = list_->hasFocus() && list_->currentIndex() == index;
        // Both rectangles are in viewport coordinates, so a row scrolled out of view fails the
        // intersection. A row that shows only in part still counts as visible.
        s.invisible = list_->isRowHidden(row()) || !list_->viewport()->rect().intersects(list_->visualRect(index));
        s.offscreen = s.invisible;
        return s;
    }

    // Qt asks here for the optional interfaces; without this answer the actions below would not be
    // found.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    // These names are fixed keys, not display texts: doAction() and the lookups below compare
    // against them, so they must stay untranslated.
    QStringList actionNames() const override { return {openActionName(), editActionName(), deleteActionName()}; }

    QString localizedActionName(const QString& action) const override
    {
        // Qt's standard press action is accepted as another name for opening, here and in
        // doAction(), although actionNames() does not list it.
        if (action == openActionName() || action == pressAction())
            return QCoreApplication::translate("Accessibility", "打开");
        if (action == editActionName())
            return QCoreApplication::translate("Accessibility", "编辑");
        if (action == deleteActionName())
            return QCoreApplication::translate("Accessibility", "删除");
        return QAccessibleActionInterface::localizedActionName(action);
    }

    QString localizedActionDescription(const QString& action) const override
    {
        if (action == openActionName() || action == pressAction())
            return QCoreApplication::translate("Accessibility", "在默认浏览器里打开这个网址");
        if (action == editActionName())
            return QCoreApplication::translate("Accessibility", "修改名称、网址、关键词或图标");
        if (action == deleteActionName())
            return QCoreApplication::translate("Accessibility", "删除这个网址，启动入口移到回收站");
        return {};
    }

    // These strings only tell the screen reader which keys to announce. Nothing here binds a key,
    // so they must be kept in step with the keys the list really handles.
    QStringList keyBindingsForAction(const QString& action) const override
    {
        if (action == openActionName() || action == pressAction())
            return {QStringLiteral("Return")};
        if (action == editActionName())
            return {QStringLiteral("F2")};
        if (action == deleteActionName())
            return {QStringLiteral("Delete")};
        return {};
    }

    void doAction(const QString& action) override;

private:
    // The unchecked cast rests on linkListFactory(), which makes these interfaces only for a list
    // whose model is a LinkListModel. `list_` must not be null here; row() tests it first.
    LinkListModel* model() const { return static_cast<LinkListModel*>(list_->model()); }
    int row() const { return list_ ? model()->rowOf(id_) : -1; }

    // Becomes null by itself when the view is destroyed, which the checks on `list_` depend on.
    QPointer<QListView> list_;
    // A plain pointer is enough, as the owner deletes its rows in its own destructor.
    LinkListAccessible* owner_;
    QString id_;
};

// The list: its rows as children, made when asked for and forgotten when the rows change.
class LinkListAccessible : public QAccessibleWidget {
public:
    // An accessible interface is not a QObject, so `watching_` stands in as the context of the
    // connections; destroying it cuts them before a callback could reach a dead `this`. The model
    // and selection model must already be set on the list. Insertions and moves need no
    // connection, because rows are keyed by link id and look up their place when asked.
    explicit LinkListAccessible(QListView* list)
        : QAccessibleWidget(list, QAccessible::List), list_(list), watching_(std::make_unique<QObject>())
    {
        // Rows are made when asked for and forgotten when the rows change.
        QAbstractItemModel* model = list->model();
        QObject* context = watching_.get();
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, context, [this] { forgetRemoved(); });
        QObject::connect(model, &QAbstractItemModel::modelReset, context, [this] { forgetRemoved(); });
        QObject::connect(list->selectionModel(), &QItemSelectionModel::currentChanged, context,
                         [this](const QModelIndex& current) { announce(current.row()); });
    }

    ~LinkListAccessible() override { clear(); }

    int childCount() const override { return list_ ? list_->model()->rowCount() : 0; }

    // Returns the same object for the same link for as long as it stays registered, so a screen
    // reader's reference survives a reorder. Registering hands the new row to Qt, which deletes it
    // through deleteAccessibleInterface(); it must not be deleted directly.
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        const QString& id = model()->linkAt(index).id;
        if (const auto it = rows_.constFind(id); it != rows_.constEnd())
            return QAccessible::accessibleInterface(*it);
        // Asking for a child is const in Qt's interface but may create one, hence the cast here
        // and the mutable `rows_`.
        auto* row = new RowAccessible(list_, const_cast<LinkListAccessible*>(this), id);
        rows_.insert(id, QAccessible::registerAccessibleInterface(row));
        return row;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Searches only the rows made so far, then asks the model where that link is now. An
        // interface that is not among them gives -1.
        for (auto it = rows_.constBegin(); it != rows_.constEnd(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child)
                return model()->rowOf(it.key());
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (!list_)
            return nullptr;
        // The reverse of the mapping in a row's rect(): screen point to viewport point, then to an
        // index. Blank space below the rows gives no child.
        const QModelIndex index = list_->indexAt(list_->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? child(index.row()) : nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        return list_ && list_->hasFocus() && list_->currentIndex().isValid() ? child(list_->currentIndex().row()) : nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        const QString own = QAccessibleWidget::text(t);
        // A name set on the widget itself wins; the general label is only the fallback.
        if (t == QAccessible::Name && own.isEmpty())
            return QCoreApplication::translate("Accessibility", "网址列表");
        return own;
    }

    QListView* list() const { return list_; }

private:
    LinkListModel* model() const { return static_cast<LinkListModel*>(list_->model()); }

    void clear()
    {
        for (const QAccessible::Id id : std::as_const(rows_))
            QAccessible::deleteAccessibleInterface(id);
        rows_.clear();
    }

    // Rows of links that are gone are gone for the screen reader too.
    void forgetRemoved()
    {
        for (auto it = rows_.begin(); it != rows_.end();) {
            // The null test comes first because model() dereferences `list_`. With the view gone,
            // every row is dropped.
            if (!list_ || model()->rowOf(it.key()) < 0) {
                // The interface is deleted before the entry is erased, since the iterator supplies
                // its id; erase() then returns the next entry to look at.
                QAccessible::deleteAccessibleInterface(it.value());
                it = rows_.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Moving the current row does not move the widget focus, so the new row's focus is reported by
    // hand. A list without keyboard focus stays silent, and a row of -1 means there is no current
    // row.
    void announce(int row)
    {
        if (!list_ || !list_->hasFocus() || row < 0)
            return;
        if (QAccessibleInterface* focused = child(row)) {
            // The event is built from the interface, as a row has no QObject to name as its
            // source.
            QAccessibleEvent event(focused, QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
        }
    }

    QPointer<QListView> list_;
    mutable QHash<QString, QAccessible::Id> rows_; // by link id
    std::unique_ptr<QObject> watching_; // the connections' context, gone with this interface
};

// Defined down here because converting `owner_` to its base class needs the complete
// LinkListAccessible.
QAccessibleInterface* RowAccessible::parent() const { return owner_; }

void RowAccessible::doAction(const QString& action)
{
    if (!isValid())
        return;
    RowActions* content = nullptr;
    // Climbs from the list's parent to the nearest widget that also implements RowActions. If none
    // does, the action does nothing.
    for (QWidget* up = list_->parentWidget(); up && !content; up = up->parentWidget())
        content = dynamic_cast<RowActions*>(up);
    if (!content)
        return;
    // actOnCurrent() takes no row, so the row addressed by the screen reader has to become the
    // current one first.
    list_->setCurrentIndex(model()->index(row()));
    if (action == openActionName() || action == pressAction())
        content->actOnCurrent(RowActions::RowAction::Open);
    else if (action == editActionName())
        content->actOnCurrent(RowActions::RowAction::Edit);
    else if (action == deleteActionName())
        content->actOnCurrent(RowActions::RowAction::Delete);
}

// Returning nullptr leaves the object to Qt's other factories. The object name and the model type
// are both checked, so other list views keep their usual interface, and the model has to be set
// before the list is first queried.
QAccessibleInterface* linkListFactory(const QString& className, QObject* object)
{
    auto* list = qobject_cast<QListView*>(object);
    if (className == QLatin1String("QListView") && list && list->objectName() == QLatin1String("links")
        && qobject_cast<LinkListModel*>(list->model()))
        return new LinkListAccessible(list);
    return nullptr;
}

} // namespace

void installLinkListAccessibility()
{
    // The static's initialiser runs once, so repeated calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(linkListFactory);
        return true;
    }();
    (void)installed;
}

} // namespace vintari
