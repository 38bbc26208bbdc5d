#pragma once

namespace vintari {

// Installs the window's translation for the process language (uiLang) and Qt's own
// translation of its standard dialogs, buttons and context menus in the same language, so a
// window never mixes two. The texts are written in Chinese; English and Japanese are loaded.
// Once per process; the command line never calls it and keeps its Chinese lines.
void installTranslations();

} // namespace vintari
