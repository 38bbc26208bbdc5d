/*
 * Turns the shipped SVG drawings into icons in the palette's colours and finds the program's own
 * icon. symbolIcon registers the resources on first use, then answers from a cache or recolours
 * the drawing and renders it at each listed size for the normal and disabled states. Both icon
 * functions keep their results in statics, so call them on the GUI thread once the application
 * object exists.
 */
#include "ui/symbols.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

// Resources of a static library are registered by hand.
static void registerShippedIcons()
{
    // The macro declares a function, so it must be used outside any namespace.
    Q_INIT_RESOURCE(ui);
}

namespace vintari {
namespace {

// Indexed by the number of a Symbol, so the order must follow that enum.
const char* const files[] = {
    ":/vintari/icons/plus.svg", ":/vintari/icons/arrow-down-circle.svg", ":/vintari/icons/link.svg",
    ":/vintari/icons/open.svg", ":/vintari/icons/pencil.svg",            ":/vintari/icons/trash.svg",
};
// The drawings' own stroke colour, replaced by the palette's.
constexpr char drawnColour[] = "#5f6368";
// Device-pixel sizes rendered up front: every size the window asks for, at 1× and 2×.
constexpr int sizes[] = {16, 18, 20, 24, 32, 36, 48, 64, 72};

QPixmap render(const QByteArray& svg, const QColor& colour, int side)
{
    QByteArray coloured = svg;
    // HexRgb leaves out the alpha, and the painter's opacity below puts it back: alpha 128 of 255
    // draws at about half strength.
    coloured.replace(drawnColour, colour.name(QColor::HexRgb).toLatin1());
    QSvgRenderer renderer(coloured);
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setOpacity(colour.alphaF());
    renderer.render(&painter, QRectF(0, 0, side, side));
    return pixmap;
}

} // namespace

QIcon symbolIcon(Symbol symbol, const QPalette& palette, QPalette::ColorRole role)
{
    static const bool registered = (registerShippedIcons(), true);
    (void)registered;
    const QColor normal = palette.color(QPalette::Active, role);
    const QColor disabled = palette.color(QPalette::Disabled, role);
    // Rows repaint often: one icon per symbol and colour pair is made once.
    static QHash<QString, QIcon> made;
    // The disabled colour is in the key too, since two palettes may share just the normal one.
    const QString key = QString::number(int(symbol)) + normal.name(QColor::HexArgb) + disabled.name(QColor::HexArgb);
    if (const auto found = made.constFind(key); found != made.cend())
        return *found;
    QFile file(QLatin1String(files[int(symbol)]));
    const QByteArray svg = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    QIcon icon;
    for (int side : sizes) {
        icon.addPixmap(render(svg, normal, side), QIcon::Normal);
        icon.addPixmap(render(svg, disabled, side), QIcon::Disabled);
    }
    made.insert(key, icon);
    return icon;
}

QIcon programIcon()
{
    static const QIcon icon = [] {
        QIcon own;
        const QDir hicolor(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/icons/hicolor"));
        for (const QString& size : hicolor.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (const QString png = hicolor.filePath(size + QStringLiteral("/apps/vintari.png")); QFile::exists(png))
                own.addFile(png);
        // Icons installed beside the program win; the theme is asked only when none was found.
        return own.isNull() ? QIcon::fromTheme(QStringLiteral("vintari")) : own;
    }();
    return icon;
}

} // namespace vintari
