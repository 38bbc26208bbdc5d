#include "launcher/launcher_build.h"

#include "icons/icon_render.h"
#include "keywords/keyword_list.h"
#include "launcher/applet_script.h"
#include "launcher/build_error.h"
#include "launcher/folder_move.h"
#include "launcher/icns.h"
#include "launcher/launcher_naming.h"
#include "launcher/launcher_removal.h"
#include "launcher/launcher_keywords.h"
#include "launcher/plist_dict.h"
#include "launcher/tool_runner.h"
#include "launcher/tools.h"
#include "library/paths.h"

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
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw BuildError(file.fileName() + QStringLiteral("：") + file.errorString());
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
        throw BuildError(path + QStringLiteral("：") + in.errorString());
    auto info = PlistDict::parse(in.readAll());
    if (!info)
        throw BuildError(QStringLiteral("读取 Info.plist 失败"));
    info->setBool("LSUIElement", true);
    info->remove("CFBundleIconName");
    info->setString("CFBundleIconFile", QStringLiteral("applet"));
    info->setString("CFBundleIdentifier", QStringLiteral("local.quenmoor.") + link.id);
    info->setString("CFBundleName", link.name);
    info->setString("CFBundleDisplayName", link.name);
    const QStringList names = searchKeywords(link);
    if (!names.isEmpty())
        info->setStringList(altNamesKey, names);
    writeFileOrThrow(path, info->toXml());
}

// The ten icon-set files, exported in parallel and written in the set's order. The 1024-pixel
// export is the one already made for the cached icon.
void writeIconSet(const QString& folder, const Image& icon, const QByteArray& png1024)
{
    const QList<IconSetSlot>& table = iconSetSlots();
    const QList<std::optional<QByteArray>> pngs = QtConcurrent::blockingMapped(table, [&](const IconSetSlot& slot) {
        return slot.pixels == 1024 ? std::optional(png1024) : pngData(icon, slot.pixels);
    });
    for (qsizetype i = 0; i < table.size(); ++i)
        if (pngs[i])
            writeFileOrThrow(folder + '/' + table[i].fileName, *pngs[i]);
}

} // namespace

WebLink installLink(const WebLink& link, const Image& icon)
{
    Paths::ensure();
    const std::optional<QByteArray> png = pngData(icon, 1024);
    if (!png)
        throw BuildError(QStringLiteral("图标生成失败"));
    // A hostile id names no icon file; the launcher is still built.
    if (const QString iconPath = Paths::iconPNG(link.id); !iconPath.isEmpty()) {
        QSaveFile file(iconPath);
        writeOrThrow(file, *png);
        if (!file.commit())
            throw BuildError(iconPath + QStringLiteral("：") + file.errorString());
    }

    const QString appName = safeAppName(link.name);
    TemporaryFolder temp;
    const QString tempPath = QDir::tempPath() + "/quenmoor-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!QDir().mkpath(tempPath))
        throw BuildError(QStringLiteral("无法创建临时文件夹 ") + tempPath);
    temp.path = tempPath;
    const QString bundle = tempPath + '/' + appName;

    const RunResult compiled = run(Tools::osacompile(), {"-o", bundle, "-e", openLocationScript(link.url)});
    if (compiled.status != 0)
        throw BuildError(QStringLiteral("osacompile 失败：") + compiled.output);

    editInfo(bundle, link);
    QFile::remove(bundle + "/Contents/Resources/Assets.car");

    const QString iconset = tempPath + "/icon.iconset";
    if (!QDir().mkpath(iconset))
        throw BuildError(QStringLiteral("无法创建 ") + iconset);
    writeIconSet(iconset, icon, *png);
    const QString icns = bundle + "/Contents/Resources/applet.icns";
    QFile::remove(icns);
    const RunResult packed = run(Tools::iconutil(), {"-c", "icns", iconset, "-o", icns});
    if (packed.status != 0)
        throw BuildError(QStringLiteral("iconutil 失败：") + packed.output);

    run(Tools::codesign(), {"--force", "--deep", "-s", "-", bundle});

    removeLauncher(link.appName);
    removeLauncher(appName);
    const QString installed = Paths::appsDir() + '/' + appName;
    if (const QString error = moveFolder(bundle, installed); !error.isEmpty())
        throw BuildError(error);

    run(Tools::touch(), {installed});
    run(Tools::lsregister(), {"-f", installed});
    run(Tools::mdimport(), {installed});

    WebLink result = link;
    result.appName = appName;
    return result;
}

} // namespace vintari
