#include "launcher/launcher_build.h"

#include "icons/icon_render.h"
#include "keywords/keyword_list.h"
#include "platform/applet_script.h"
#include "launcher/build_folder.h"
#include "launcher/folder_move.h"
#include "launcher/info_plist.h"
#include "platform/file_io.h"
#include "platform/icns.h"
#include "launcher/launcher_naming.h"
#include "launcher/launcher_removal.h"
#include "launcher/launcher_keywords.h"
#include "platform/plist_dict.h"
#include "launcher/tool_runner.h"
#include "context/context.h"
#include "launcher/window_launch.h"
#include "platform/desktop_entry.h"
#include "platform/open_with.h"
#include "library/address.h"
#include "library/paths.h"
#include "text/std_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QtConcurrent>
#include <sys/stat.h>

namespace vintari {
namespace {


Result<> writeBytes(const QString& path, const QByteArray& bytes)
{
    if (SysResult<> written = writeFile(QFile::encodeName(path).toStdString(), bytesView(bytes)); !written)
        return failed(systemFailure(written.error(), path));
    return {};
}

Result<> editInfo(const QString& bundle, const WebLink& link, const std::optional<WindowLaunch>& window)
{
    const QString path = bundle + "/Contents/Info.plist";
    Result<PlistDict> info = readInfoPlist(path);
    if (!info)
        return failed(info.error());
    info->setBool("LSUIElement", true);
    info->remove("CFBundleIconName");
    info->setString("CFBundleIconFile", "applet");
    info->setString("CFBundleIdentifier", "local.quenmoor." + utf8(link.id));
    info->setString("CFBundleName", utf8(link.name));
    info->setString("CFBundleDisplayName", utf8(link.name));
    const QStringList names = searchKeywords(link);
    if (!names.isEmpty())
        info->setStringList(altNamesKey, utf8List(names));
    if (const QStringList extras = desktopSearchExtras(link); !extras.isEmpty())
        info->setStringList(desktopExtrasKey, utf8List(extras));
    if (window) {
        info->setString("XVintariStartupWMClass", utf8(window->windowClass));
        if (!window->desktopId.isEmpty())
            info->setString(desktopIdKey, utf8(window->desktopId));
    }
    return writeInfoPlist(path, *info);
}

// The ten icon-set files, written in the set's order. Each pixel size is exported once, in
// parallel (a 2x slot has the pixels of the next 1x one); the 1024-pixel export is the one
// already made for the cached icon.
Result<> writeIconSet(const QString& folder, const Image& icon, const QByteArray& png1024)
{
    const std::span<const IconSetSlot> table = iconSetSlots();
    QList<int> sizes;
    for (const IconSetSlot& slot : table)
        if (slot.pixels != 1024 && !sizes.contains(slot.pixels))
            sizes << slot.pixels;
    const QList<Result<QByteArray>> pngs =
        QtConcurrent::blockingMapped(sizes, [&](int pixels) { return pngData(icon, pixels); });
    for (const IconSetSlot& slot : table) {
        const Result<QByteArray> png = slot.pixels == 1024 ? Result<QByteArray>(png1024) : pngs[sizes.indexOf(slot.pixels)];
        if (!png)
            return failed(png.error()); // a set missing a size is not the icon we were given
        if (Result<> written = writeBytes(folder + '/' + slot.fileName, *png); !written)
            return written;
    }
    return {};
}

// The bundle compiled, named, given its icon and sealed, inside the build folder.
Result<> compileBundle(const Context& context, const QString& folder, const QString& bundle, const WebLink& link, const QString& address,
                       const std::optional<WindowLaunch>& window, const Image& icon, const QByteArray& png1024)
{
    if (Result<> r = runTool(context, Tool::Osacompile, {"-o", bundle, "-e", fromUtf8(openLocationScript(utf8(address)))}); !r)
        return r;
    if (Result<> r = editInfo(bundle, link, window); !r)
        return r;
    if (window) {
        const QString path = bundle + "/Contents/" + QLatin1String(openWithFile);
        const std::optional<std::string> command = openWithText(utf8List(window->arguments));
        if (!command) // an argument with a line break cannot be written one to a line
            return failed(Failure{Failure::Kind::NotWritten, 0, path});
        if (Result<> r = writeBytes(path, QByteArray::fromStdString(*command)); !r)
            return r;
    }
    const QString car = bundle + "/Contents/Resources/Assets.car";
    if (const SysResult<> removed = removeFile(QFile::encodeName(car).toStdString()); !removed)
        return failed(systemFailure(removed.error(), car));
    const QString iconset = folder + "/icon.iconset";
    if (::mkdir(QFile::encodeName(iconset).constData(), 0755) != 0) // the build folder is new: nothing is in it
        return failed(lastSystemFailure(iconset));
    if (Result<> r = writeIconSet(iconset, icon, png1024); !r)
        return r;
    const QString icns = bundle + "/Contents/Resources/applet.icns";
    if (Result<> r = runTool(context, Tool::Iconutil, {"-c", "icns", iconset, "-o", icns}); !r)
        return r;
    return runTool(context, Tool::Codesign, {"--force", "--deep", "-s", "-", bundle});
}

// The installed bundle announced to the desktop, and the cached icon made final.
Result<> registerInstalled(const Context& context, const QString& installed, QSaveFile& cachedIcon)
{
    for (const auto& [tool, arguments] : {std::pair{Tool::Touch, QStringList{installed}},
                                          std::pair{Tool::Lsregister, QStringList{"-f", installed}},
                                          std::pair{Tool::Mdimport, QStringList{installed}}})
        if (Result<> r = runTool(context, tool, arguments); !r)
            return r;
    if (cachedIcon.isOpen() && !cachedIcon.commit())
        return failed(lastSystemFailure(cachedIcon.fileName()));
    return {};
}

// Takes the launchers at the link's old and new names out of the way, puts the new bundle in
// place and registers it. On any failure the new bundle goes and the old launchers come back
// from the Trash, so the library's link and its launcher still match.
Result<> swapIn(const Context& context, const QString& bundle, const WebLink& link, const QString& appName, QSaveFile& cachedIcon)
{
    QList<RemovedLauncher> removed;
    for (const std::optional<QString>& old : {link.appName, std::optional(appName)})
        if (std::optional<RemovedLauncher> r = removeLauncher(context, old))
            removed << *r;
    const QString installed = context.paths.appsDir + '/' + appName;
    Result<> moved = moveFolder(bundle, installed);
    Result<> done = moved ? registerInstalled(context, installed, cachedIcon) : moved;
    if (done)
        return done;
    // The build's own failure comes first; what could not be put back is joined to it (a
    // launcher that cannot come back stays in the Trash, where the user finds it).
    Failure failure = done.error();
    if (moved) {
        failure = joined(std::move(failure), runTool(context, Tool::Lsregister, {"-u", installed}));
        if (!QDir(installed).removeRecursively())
            failure = joined(std::move(failure), Failure{Failure::Kind::NotWritten, 0, installed});
    }
    for (auto it = removed.crbegin(); it != removed.crend(); ++it)
        failure = joined(std::move(failure), restoreLauncher(context, *it));
    return failed(std::move(failure));
}

// How the link's own window starts, with its profile ready; nothing for a browser tab.
Result<std::optional<WindowLaunch>> windowFor(const Context& context, const WebLink& link, const std::optional<Browser>& known)
{
    if (!link.window)
        return std::nullopt;
    const std::optional<Browser> browser = known && known->id == link.window->browser
                                               ? known
                                               : findBrowser(installedBrowsers(context), link.window->browser);
    if (!browser)
        return failed(Failure{Failure::Kind::NotInstalled, 0, link.window->browser, {}});
    const WindowLaunch launch = windowLaunch(context, *browser, link, link.window->isolated);
    if (Result<> ready = prepareWindow(*browser, launch); !ready)
        return failed(ready.error());
    return launch;
}

} // namespace

Result<WebLink> installLink(const Context& context, const WebLink& link, const Image& icon, const std::optional<Browser>& browser)
{
    // A library edited by hand may hold anything; the launcher opens only what the editor
    // would have accepted, in the form it would have saved.
    const Address address = normalizedAddress(link.url);
    if (!address.usable())
        return failed(*address.refusal);
    context.paths.ensure();
    const Result<QByteArray> png = pngData(icon, 1024);
    if (!png)
        return failed(png.error());
    // Written now so a full disk fails the build early, but committed only once the launcher
    // is in place: a failed build leaves no new icon file.
    QSaveFile cachedIcon(context.paths.iconPNG(link.id));
    if (!cachedIcon.open(QIODevice::WriteOnly) || cachedIcon.write(*png) != png->size() || !cachedIcon.flush())
        return failed(lastSystemFailure(cachedIcon.fileName()));

    Result<BuildFolder> folder = BuildFolder::create(context);
    if (!folder)
        return failed(folder.error());
    const Result<std::optional<WindowLaunch>> window = windowFor(context, link, browser);
    if (!window)
        return failed(window.error());
    const QString appName = safeAppName(link.name);
    const QString bundle = folder->path() + '/' + appName;
    if (Result<> built = compileBundle(context, folder->path(), bundle, link, address.text, *window, icon, *png); !built)
        return failed(built.error());
    if (Result<> swapped = swapIn(context, bundle, link, appName, cachedIcon); !swapped)
        return failed(swapped.error());

    WebLink result = link;
    result.appName = appName;
    return result;
}

} // namespace vintari
