#pragma once

#include <functional>

class QAction;
class QMainWindow;

namespace vintari {

class ContentView;
class Store;

// What the menus call that only the application shell can do.
struct ShellActions {
    std::function<void()> checkForUpdates;
    std::function<void()> about;
    std::function<void()> quit;
    std::function<void()> keyboardHelp;
};

// The actions the shell changes later.
struct MenuActions {
    QAction* checkForUpdates;
};

// File, Edit, View and Help, translated, with mnemonics and every action's shortcut: Add,
// Import, Export, Quit; Undo, Paste, Find, Edit, Delete; the launchers' folder; Check for
// Updates, About. Edit, Delete and Undo are enabled only when they have something to act on.
MenuActions buildMenus(QMainWindow& window, ContentView& content, Store& store, const ShellActions& shell);

} // namespace vintari
