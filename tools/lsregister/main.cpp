// lsregister -f BUNDLE   registers a launcher bundle as a desktop entry
// lsregister -u BUNDLE   removes every entry recorded for that bundle path
//
// The entry's Exec points at a symbolic link "_" in a folder named after the bundle
// identifier: desktop search indexes the program's base name above the keywords, so it must
// hold nothing a user might type, and some launchers drop entries whose program path
// contains "%". Its icon is a PNG kept outside the bundle, which
// is sealed before it is registered.
#include "launcher/desktop_entry.h"
#include "launcher/icns.h"
#include "launcher/plist_dict.h"
#include "library/paths.h"

#include "launcher/tool_arguments.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

using namespace vintari;

namespace {

int fail(const QString& message)
{
    std::fprintf(stderr, "lsregister: %s\n", message.toLocal8Bit().constData());
    return 1;
}

QString applicationsDir() { return Paths::dataHome() + "/applications"; }
QString stateDir() { return Paths::dataHome() + "/vintari"; }

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}

// Where the entry registered for a bundle path is noted, so that unregistering touches that one
// entry and never reads all the others.
QString indexFile(const QString& bundle)
{
    return stateDir() + "/bundles/"
           + QString::fromLatin1(QCryptographicHash::hash(bundle.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// The entry ids that may belong to `bundle`: the one noted when it was registered, and the one
// its Info.plist names (entries made before the note existed).
QStringList candidateIds(const QString& bundle)
{
    QStringList ids;
    if (const QString noted = QString::fromUtf8(readAll(indexFile(bundle))).trimmed(); !noted.isEmpty())
        ids << noted;
    if (const auto info = PlistDict::parse(readAll(bundle + "/Contents/Info.plist")))
        if (const QString identifier = info->string("CFBundleIdentifier").value_or(QString()); !identifier.isEmpty())
            ids << Paths::fileStem(identifier);
    ids.removeDuplicates();
    return ids;
}

// Removes the entries (with their icons and program links) recorded for `bundle`.
void unregister(const QString& bundle)
{
    const QDir apps(applicationsDir());
    for (const QString& id : candidateIds(bundle)) {
        // A noted id comes from a file of ours, but it still names nothing outside its folder.
        if (id != Paths::fileStem(id))
            continue;
        const QString file = id + ".desktop";
        const QString text = QString::fromUtf8(readAll(apps.filePath(file)));
        if (text.isEmpty() || desktopEntryValue(text, bundleKey) != bundle)
            continue;
        QFile::remove(apps.filePath(file));
        QFile::remove(Paths::entryIconsDir() + '/' + id + ".png");
        // Older entries ran a link named after the identifier; newer ones a folder per entry.
        const QString launch = stateDir() + "/launch/" + id;
        if (QFileInfo(launch).isSymLink() || !QFileInfo(launch).isDir())
            QFile::remove(launch);
        else
            QDir(launch).removeRecursively();
    }
    QFile::remove(indexFile(bundle));
}

// The largest PNG element of the bundle's icon file.
QByteArray iconPng(const QString& contents, const PlistDict& info)
{
    QString iconFile = info.string("CFBundleIconFile").value_or("applet");
    if (iconFile.contains('/'))
        return {};
    if (!iconFile.endsWith(".icns"))
        iconFile += ".icns";
    const auto elements = readIcns(readAll(contents + "/Resources/" + iconFile));
    QByteArray best;
    int bestSize = 0;
    for (const IcnsElement& e : elements.value_or(QList<IcnsElement>())) {
        const auto size = pngSize(e.data);
        if (size && size->width() > bestSize) {
            best = e.data;
            bestSize = size->width();
        }
    }
    return best;
}

int registerBundle(const QString& bundle)
{
    const QString contents = bundle + "/Contents";
    auto info = PlistDict::parse(readAll(contents + "/Info.plist"));
    if (!info)
        return fail(bundle + ": Info.plist is missing or unreadable");
    const QString identifier = info->string("CFBundleIdentifier").value_or(QString());
    if (identifier.isEmpty())
        return fail(bundle + ": the bundle has no identifier");
    // Ids come from a library the user may edit: an unusual one still gets a plain file name.
    const QString id = Paths::fileStem(identifier);
    QString name = info->string("CFBundleDisplayName").value_or(info->string("CFBundleName").value_or(QString()));
    if (name.trimmed().isEmpty())
        name = QFileInfo(bundle).completeBaseName();

    unregister(bundle);
    QDir().mkpath(applicationsDir());
    QDir().mkpath(Paths::entryIconsDir());

    const QString program = launchProgram(Paths::dataHome(), id);
    QDir().mkpath(QFileInfo(program).absolutePath());
    QFile::remove(program);
    if (!QFile::link(contents + "/MacOS/applet", program))
        return fail(program + ": cannot create the program link");

    QString icon = Paths::entryIconsDir() + '/' + id + ".png";
    const QByteArray png = iconPng(contents, *info);
    if (png.isEmpty() || !writeAtomically(icon, png))
        icon = QStringLiteral("application-x-executable");

    // The search names first, then the words only desktop search needs.
    const QStringList keywords = info->stringList("CFBundleAlternateNames").value_or(QStringList())
                                 + info->stringList("XVintariDesktopKeywords").value_or(QStringList());
    const DesktopEntry entry{name, keywords, program, icon, bundle};
    const QString path = applicationsDir() + '/' + id + ".desktop";
    if (!writeAtomically(path, desktopEntryText(entry).toUtf8()))
        return fail(path + ": cannot write the desktop entry");
    QDir().mkpath(stateDir() + "/bundles");
    if (!writeAtomically(indexFile(bundle), id.toUtf8()))
        return fail(indexFile(bundle) + ": cannot note the desktop entry");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const QStringList args = vintari::toolArguments(argc, argv);
    if (args.size() != 2 || (args[0] != "-f" && args[0] != "-u"))
        return fail("usage: lsregister -f BUNDLE | lsregister -u BUNDLE");
    const QString bundle = QFileInfo(args[1]).absoluteFilePath();
    if (args[0] == "-u") {
        unregister(bundle);
        return 0;
    }
    return registerBundle(bundle);
}
