#include "cli/import_command.h"

#include "cli/reports.h"
#include "icons/gui_context.h"
#include "icons/icon_render.h"
#include "keywords/keyword_list.h"
#include "text/unicode_text.h"
#include "launcher/browsers.h"
#include "launcher/link_install.h"
#include "launcher/stand_in_icons.h"
#include "launcher/launcher_naming.h"
#include "library/paths.h"
#include "library/address.h"
#include "web/favicon.h"

#include <QUuid>

#include <QCoreApplication>

namespace vintari {
namespace {

QString sizeText(const std::optional<Image>& image)
{
    return image ? QString::number(pixelSize(*image)) + QStringLiteral("px") : QCoreApplication::translate("Command", "无");
}

// The record to install: the link with the same launcher name and the new address, or a new one.
WebLink recordFor(const QList<WebLink>& links, const QString& name, const QString& url)
{
    for (const WebLink& link : links) {
        if (sameLauncher(link.name, name)) {
            WebLink found = link;
            found.url = url;
            return found;
        }
    }
    return WebLink{QUuid::createUuid().toString(QUuid::WithoutBraces).toLower(), name, url, std::nullopt, std::nullopt};
}

// An ICON file that cannot be used is said, never silently passed over; the site's icon is
// used instead.
std::optional<Image> usableIconFile(const QString& path, const QString& name, QTextStream& err)
{
    Result<Image> image = readImageFile(path);
    if (image)
        return std::move(*image);
    err << QStringLiteral("vintari: ") << name << ": "
        << QCoreApplication::translate("Command", "图标文件不能用，改用网站图标：%1").arg(describe(image.error())) << '\n';
    return std::nullopt;
}

// The icon to install: the ICON file as it is, or the larger of favicon and "src:" file rendered;
// `standIn` when letters stand in only because the site could not be reached.
struct ChosenIcon {
    Image image;
    bool standIn = false;
};

ChosenIcon chooseIcon(const Context& context, const QStringList& args, const QString& name, const QString& url, QTextStream& out,
                 QTextStream& err)
{
    const std::optional<QString> icon = args.size() > 4 ? std::optional(args[4]) : std::nullopt;
    const bool alternativeGiven = icon && icon->startsWith(QLatin1String("src:"));
    if (icon && !alternativeGiven) {
        if (std::optional<Image> direct = usableIconFile(*icon, name, err)) {
            if (direct->isVector())
                OffscreenApplicationScope::ensure();
            return {*direct};
        }
    }
    const std::optional<Image> alternative = alternativeGiven ? usableIconFile(icon->mid(4), name, err) : std::nullopt;
    const SiteFacts site = fetchSiteFacts(context.fetch, url, faviconBudget, [&](const Failure& refused) {
        err << QStringLiteral("vintari: ") << name << ": " << QCoreApplication::translate("Command", "跳过网站图标：%1").arg(describe(refused)) << '\n';
    });
    const std::optional<Image>& favicon = site.icon;
    out << QStringLiteral("  ") << name << ": "
        << QCoreApplication::translate("Command", "网站图标 %1，备选 %2").arg(sizeText(favicon), sizeText(alternative)) << '\n';
    std::optional<Image> source = favicon;
    if (alternative && (!favicon || pixelSize(*alternative) > pixelSize(*favicon)))
        source = alternative;
    // Said in plain words: the launcher gets letters, and why.
    if (!source && site.unreachable)
        out << QStringLiteral("  ") << name << ": "
            << QCoreApplication::translate("Command", "没能打开网站（%1），先用字母图标；网站能打开后，vintari --sync-keywords 或窗口下次启动时会换上它的图标")
                   .arg(printable(describe(*site.unreachable)))
            << '\n';
    else if (!source)
        out << QStringLiteral("  ") << name << ": " << QCoreApplication::translate("Command", "网站没有可用的图标，用字母图标") << '\n';
    out.flush();
    // A site's SVG is drawn by Qt's SVG renderer, which needs the application for its text;
    // rasters and letters need none.
    if (source && source->isVector())
        OffscreenApplicationScope::ensure();
    return {renderIcon(source, name), !source && site.unreachable.has_value()};
}

} // namespace

namespace {

// What --window asked for, checked against the browsers installed.
struct AskedWindow {
    std::optional<WindowMode> mode; // nothing for "default" (a tab of the default browser)
    std::optional<Browser> browser; // found once, for the build too
};

Result<AskedWindow> askedWindow(const Context& context, const QString& browserId, bool isolated)
{
    if (browserId == QLatin1String("default"))
        return AskedWindow{};
    const std::optional<Browser> browser = findBrowser(installedBrowsers(context), browserId);
    if (!browser)
        return failed(Failure{Failure::Kind::NotInstalled, 0, browserId});
    // A browser whose window cannot keep the user's profile gets one of the link's own.
    return AskedWindow{WindowMode{browser->id, isolated || !browser->keepsLogins()}, browser};
}

} // namespace

int importCommand(const Context& context, const QStringList& args, const std::optional<QString>& keywordText, const WindowChoice& window,
                  QTextStream& out, QTextStream& err)
{
    // Control characters would reach the terminal and the desktop entry as they are.
    const QString name = cleanName(args[2]);
    if (!hasVisibleCharacter(name))
        return reportFailure(QCoreApplication::translate("Command", "名称不能为空"), out, err);
    // Checked before anything is fetched or written: an address that would open a local file,
    // run a script or reach xdg-open as an option never becomes a launcher.
    const Address address = normalizedAddress(args[3]);
    if (!address.usable())
        return reportFailure(name + QStringLiteral(": ") + describe(*address.refusal), out, err);
    const QString& url = address.text;
    // Without --window the link keeps how it opened.
    const Result<AskedWindow> asked = window.browser ? askedWindow(context, *window.browser, window.isolated) : Result<AskedWindow>();
    if (!asked)
        return reportFailure(name + QStringLiteral(": ") + describe(asked.error()), out, err);
    // The slow part (favicon, rendering) runs before any lock is taken.
    const ChosenIcon chosen = chooseIcon(context, args, name, url, out, err);
    const Image& icon = chosen.image;
    const Result<Installed> installed = installAndRecord(context, 
        name,
        [&](const QList<WebLink>& library) -> Result<WebLink> {
            WebLink record = recordFor(library, name, url);
            if (keywordText) {
                const QStringList keywords = parseKeywords(*keywordText);
                record.keywords = keywords.isEmpty() ? std::nullopt : std::optional(keywords);
            }
            if (window.browser)
                record.window = asked->mode;
            return record;
        },
        // Letters that only stand in are replaced by the site's icon once it answers
        // (--sync-keywords, or the window's next start).
        icon, InstallNotes{asked->browser, chosen.standIn});
    if (!installed)
        return reportFailure(name + QStringLiteral(": ") + describe(installed.error()), out, err);
    reportRecovery(installed->recovery, err);
    if (!installed->standInNoted)
        err << QStringLiteral("vintari: ") << printable(describe(installed->standInNoted.error())) << '\n';
    out << QStringLiteral("✓ ") << name << QStringLiteral(" → ") << context.paths.appsDir + '/' + *installed->link.appName
        << '\n';
    return 0;
}

} // namespace vintari
