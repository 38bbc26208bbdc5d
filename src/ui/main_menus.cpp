/*
 * Fills the window's menu bar and binds its entries to calls on the store, the content view or the
 * shell. The handlers hold the store and the content view by reference, so both must outlive the
 * menus, while the shell's functions are copied. Most entries stay as built; those for undo, edit
 * and delete are brought up to date by one refresh step, run at the end of building, on the
 * store's undo signal and before the Edit menu opens.
 */
#include "ui/main_menus.h"

#include "library/paths.h"
#include "ui/store.h"
#include "ui/content_view.h"
#include "ui/dialogs.h"

#include <QCoreApplication>
#include <QListView>
#include <QMainWindow>
#include <QMenuBar>
#include <QUrl>

namespace vintari {
namespace {

// The menu owns the action and is also the context of the connection, so both end with it. The
// object name identifies the action whatever language its label is in. An empty key sequence
// leaves it without a shortcut.
QAction* add(QMenu* menu, const char* name, const QString& label, const QKeySequence& keys, std::function<void()> then)
{
    QAction* action = menu->addAction(label);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(keys);
    QObject::connect(action, &QAction::triggered, menu, std::move(then));
    return action;
}

void buildFileMenu(QMenu* file, ContentView& content, Store& store, const ShellActions& shell)
{
    add(file, "addLink", QCoreApplication::translate("Menus", "添加网址(&N)…"), QKeySequence::New, [&store] { store.setEditing(EditTarget::newLink()); });
    add(file, "importBookmarks", QCoreApplication::translate("Menus", "从浏览器书签导入(&I)…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I),
        [&content] { content.importBookmarks(); });
    add(file, "exportBookmarks", QCoreApplication::translate("Menus", "导出为书签文件(&E)…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E),
        [&content] { content.exportBookmarks(); });
    file->addSeparator();
    QAction* quit = add(file, "quit", QCoreApplication::translate("Menus", "退出(&Q)"), QKeySequence::Quit, shell.quit);
    // On macOS Qt moves an entry with this role to the application menu; setting it keeps that
    // independent of the translated label.
    quit->setMenuRole(QAction::QuitRole);
}

void buildEditMenu(QMenu* edit, ContentView& content, Store& store)
{
    QAction* undo = add(edit, "undoDelete", QCoreApplication::translate("Menus", "撤销删除(&U)"), QKeySequence::Undo, [&store] { store.undo(); });
    edit->addSeparator();
    add(edit, "pasteLinks", QCoreApplication::translate("Menus", "粘贴网址(&P)"), QKeySequence::Paste, [&content] { content.pasteLinks(); });
    add(edit, "find", QCoreApplication::translate("Menus", "查找(&F)"), QKeySequence::Find, [&content] { content.focusSearch(); });
    edit->addSeparator();
    QAction* change = add(edit, "editLink", QCoreApplication::translate("Menus", "编辑网址(&E)…"), QKeySequence(Qt::Key_F2),
                          [&content] { content.actOnCurrent(ContentView::RowAction::Edit); });
    QAction* remove = add(edit, "deleteLink", QCoreApplication::translate("Menus", "删除网址(&D)…"), QKeySequence::Delete,
                          [&content] { content.actOnCurrent(ContentView::RowAction::Delete); });
    // The row shortcuts act only where the list has the focus: in a text field the keys edit text.
    change->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    remove->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The shortcut context looks at the widgets an action belongs to, so the list must have these
    // too. The menu still owns them.
    content.list()->addAction(change);
    content.list()->addAction(remove);
    // An import that can be undone takes the label even if deleted names are there as well.
    // Otherwise one name is shown itself, and three give their number.
    const auto refresh = [&store, &content, undo, change, remove] {
        const QStringList names = store.undoableDelete();
        undo->setEnabled(!names.isEmpty() || store.undoableImport() > 0);
        undo->setText(store.undoableImport() > 0 ? QCoreApplication::translate("Menus", "撤销导入 %1 个网址(&U)").arg(store.undoableImport())
                      : names.size() == 1 ? QCoreApplication::translate("Menus", "撤销删除「%1」(&U)").arg(names[0])
                      : names.isEmpty() ? QCoreApplication::translate("Menus", "撤销删除(&U)")
                                        : QCoreApplication::translate("Menus", "撤销删除 %1 个网址(&U)").arg(names.size()));
        const bool row = content.hasCurrentRow();
        change->setEnabled(row);
        remove->setEnabled(row);
    };
    // A disabled action ignores its shortcut, so undo must follow the store even while the menu
    // stays closed. The second connection picks up a changed current row before the menu is seen.
    QObject::connect(&store, &Store::undoChanged, edit, refresh);
    QObject::connect(edit, &QMenu::aboutToShow, edit, refresh);
    refresh();
}

} // namespace

MenuActions buildMenus(QMainWindow& window, ContentView& content, Store& store, const ShellActions& shell)
{
    QMenuBar* bar = window.menuBar();
    buildFileMenu(bar->addMenu(QCoreApplication::translate("Menus", "文件(&F)")), content, store, shell);
    buildEditMenu(bar->addMenu(QCoreApplication::translate("Menus", "编辑(&E)")), content, store);
    QMenu* view = bar->addMenu(QCoreApplication::translate("Menus", "查看(&V)"));
    add(view, "showLaunchers", QCoreApplication::translate("Menus", "打开启动入口所在的文件夹(&O)"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O),
        [&content] { content.openLaunchersFolder(); });
    QMenu* help = bar->addMenu(QCoreApplication::translate("Menus", "帮助(&H)"));
    QAction* updates = add(help, "checkForUpdates", QCoreApplication::translate("Menus", "检查更新(&C)…"), QKeySequence(), shell.checkForUpdates);
    // F1 is help, as desktops have it: the keys the window answers to.
    add(help, "keyboardHelp", QCoreApplication::translate("Menus", "键盘快捷键(&K)"), QKeySequence::HelpContents, shell.keyboardHelp);
    QAction* about = add(help, "about", QCoreApplication::translate("Menus", "关于 Vintari(&A)"), QKeySequence(), shell.about);
    about->setMenuRole(QAction::AboutRole);
    // The help menu owns this action, so the pointer is good only as long as that menu exists.
    return {updates};
}

} // namespace vintari
