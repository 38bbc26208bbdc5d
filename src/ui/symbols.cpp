#include "ui/symbols.h"

// Resources of a static library are registered by hand.
static void registerShippedIcons()
{
    Q_INIT_RESOURCE(ui);
}

namespace vintari {

QIcon symbolIcon(Symbol symbol)
{
    static const bool registered = (registerShippedIcons(), true);
    (void)registered;
    struct Entry {
        const char* theme;
        const char* shipped;
    };
    static const Entry entries[] = {
        {"list-add", ":/vintari/icons/plus.svg"},
        {"go-down", ":/vintari/icons/arrow-down-circle.svg"},
        {"insert-link", ":/vintari/icons/link.svg"},
        {"document-open", ":/vintari/icons/open.svg"},
        {"document-edit", ":/vintari/icons/pencil.svg"},
        {"edit-delete", ":/vintari/icons/trash.svg"},
    };
    const Entry& e = entries[int(symbol)];
    return QIcon::fromTheme(QLatin1String(e.theme), QIcon(QLatin1String(e.shipped)));
}

} // namespace vintari
