#include "launcher/launcher_build.h"

#include "icons/icon_render.h"
#include "keywords/keyword_list.h"
#include "platform/applet_script.h"
#include "launcher/build_error.h"
#include "launcher/folder_move.h"
#include "platform/icns.h"
#include "launcher/launcher_naming.h"
#include "launcher/launcher_removal.h"
#include "launcher/launcher_keywords.h"
#include "platform/plist_dict.h"
#include "launcher/tool_runner.h"
#include "launcher/tools.h"
#include "library/address.h"
#include "library/paths.h"
#include "library/std_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QUuid>
#include <QtConcurrent>

namespace vintari {
namespace {

// Removes the temporary build folder on every way out.
struct TemporaryFolder {
    QString path;
    ~TemporaryFolder()
    {
        if (!path.isEmpty())
            QDir(path).removeRecursively();
    }
};

void writeOrThrow(QFileDevice& file, const QByteArray& bytes)
{
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush())
        throw BuildError(file.fileName() + QCoreApplication::translate("Launcher", "：") + file.errorString());
}

void writeFileOrThrow(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    writeOrThrow(file, bytes);
}

void editInfo(const QString& bundle, const WebLink& link)
{
    const QString path = bundle + "/Contents/Info.plist";
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        throw BuildError(path + QCoreApplication::translate("Launcher", "：") + in.errorString());
    const QByteArray bytes = in.readAll();
    auto info = PlistDict::parse(bytesView(bytes));
    if (!info)
        throw BuildError(QCoreApplication::translate("Launcher", "读取 Info.plist 失败"));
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
    writeFileOrThrow(path, toBytes(info->toXml()));
}

// The ten icon-set files, written in the set's order. Each pixel size is exported once, in
// parallel (a 2x slot has the pixels of the next 1x one); the 1024-pixel export is the one
// already made for the cached icon.
void writeIconSet(const QString& folder, const Image& icon, const QByteArray& png1024)
{
    const std::span<const IconSetSlot> table = iconSetSlots();
    QList<int> sizes;
    for (const IconSetSlot& slot : table)
        if (slot.pixels != 1024 && !sizes.contains(slot.pixels))
            sizes << slot.pixels;
    const QList<std::optional<QByteArray>> pngs =
        QtConcurrent::blockingMapped(sizes, [&](int pixels) { return pngData(icon, pixels); });
    for (const IconSetSlot& slot : table) {
        const std::optional<QByteArray> png = slot.pixels == 1024 ? std::optional(png1024) : pngs[sizes.indexOf(slot.pixels)];
        if (png)
            writeFileOrThrow(folder + '/' + slot.fileName, *png);
    }
}

void runOrThrow(const QString& tool, const QStringList& arguments)
{
    if (const RunResult r = run(tool, arguments); r.status != 0)
        throw BuildError(toolFailure(tool, r));
}

// Takes the launchers at the link's old and new names out of the way, puts the new bundle in
// place and registers it. On any failure the new bundle goes and the old launchers come back
// from the Trash, so the library's link and its launcher still match.
void swapIn(const QString& bundle, const WebLink& link, const QString& appName, QSaveFile& cachedIcon)
{
    QList<RemovedLauncher> removed;
    for (const std::optional<QString>& old : {link.appName, std::optional(appName)})
        if (std::optional<RemovedLauncher> r = removeLauncher(old))
            removed << *r;
    const QString installed = Paths::appsDir() + '/' + appName;
    bool moved = false;
    try {
        if (const QString error = moveFolder(bundle, installed); !error.isEmpty())
            throw BuildError(error);
        moved = true;
        runOrThrow(Tools::touch(), {installed});
        runOrThrow(Tools::lsregister(), {"-f", installed});
        runOrThrow(Tools::mdimport(), {installed});
        if (cachedIcon.isOpen() && !cachedIcon.commit())
            throw BuildError(cachedIcon.fileName() + QCoreApplication::translate("Launcher", "：") + cachedIcon.errorString());
    } catch (const BuildError&) {
        if (moved) {
            run(Tools::lsregister(), {"-u", installed});
            QDir(installed).removeRecursively();
        }
        for (auto it = removed.crbegin(); it != removed.crend(); ++it)
            restoreLauncher(*it);
        throw;
    }
}

} // namespace

WebLink installLink(const WebLink& link, const Image& icon)
{
    // A library edited by hand may hold anything; the launcher opens only what the editor
    // would have accepted, in the form it would have saved.
    const Address address = normalizedAddress(link.url);
    if (!address.usable())
        throw BuildError(address.refusal);
    Paths::ensure();
    const std::optional<QByteArray> png = pngData(icon, 1024);
    if (!png)
        throw BuildError(QCoreApplication::translate("Launcher", "图标生成失败"));
    // Written now so a full disk fails the build early, but committed only once the launcher
    // is in place: a failed build leaves no new icon file.
    QSaveFile cachedIcon(Paths::iconPNG(link.id));
    writeOrThrow(cachedIcon, *png);

    const QString appName = safeAppName(link.name);
    TemporaryFolder temp;
    const QString tempPath = QDir::tempPath() + "/quenmoor-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!QDir().mkpath(tempPath))
        throw BuildError(QCoreApplication::translate("Launcher", "无法创建临时文件夹 ") + tempPath);
    temp.path = tempPath;
    const QString bundle = tempPath + '/' + appName;

    runOrThrow(Tools::osacompile(), {"-o", bundle, "-e", fromUtf8(openLocationScript(utf8(address.text)))});
    editInfo(bundle, link);
    QFile::remove(bundle + "/Contents/Resources/Assets.car");

    const QString iconset = tempPath + "/icon.iconset";
    if (!QDir().mkpath(iconset))
        throw BuildError(QCoreApplication::translate("Launcher", "无法创建 ") + iconset);
    writeIconSet(iconset, icon, *png);
    const QString icns = bundle + "/Contents/Resources/applet.icns";
    QFile::remove(icns);
    runOrThrow(Tools::iconutil(), {"-c", "icns", iconset, "-o", icns});
    runOrThrow(Tools::codesign(), {"--force", "--deep", "-s", "-", bundle});

    swapIn(bundle, link, appName, cachedIcon);

    WebLink result = link;
    result.appName = appName;
    return result;
}

} // namespace vintari
