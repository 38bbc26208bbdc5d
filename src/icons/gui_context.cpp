/*
 * Supplies the offscreen application object that drawing needs, unless one already exists.
 * ensure() hands it to the live scope found through currentScope, or without a scope falls back to
 * ensureGuiApplication().
 */
#include "icons/gui_context.h"

namespace vintari {
namespace {

OffscreenApplicationScope* currentScope = nullptr;

std::unique_ptr<QGuiApplication> makeOffscreenApplication()
{
    // Qt keeps references to argc and argv for the application's whole life.
    static int argc = 3;
    static char arg0[] = "vintari", arg1[] = "-platform", arg2[] = "offscreen";
    static char* argv[] = {arg0, arg1, arg2, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

OffscreenApplicationScope::OffscreenApplicationScope() { currentScope = this; }

OffscreenApplicationScope::~OffscreenApplicationScope()
{
    // Reset here, the application ends while currentScope still points at this scope; left to the
    // member's own destruction, it would outlive that pointer.
    app_.reset();
    currentScope = nullptr;
}

void OffscreenApplicationScope::ensure()
{
    if (QCoreApplication::instance())
        return;
    if (currentScope)
        currentScope->app_ = makeOffscreenApplication();
    else
        ensureGuiApplication();
}

void ensureGuiApplication()
{
    if (QCoreApplication::instance())
        return;
    static QGuiApplication* app = makeOffscreenApplication().release(); // never destroyed
    (void)app;
}

} // namespace vintari
