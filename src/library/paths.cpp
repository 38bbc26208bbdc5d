/*
 * Derives every location by joining fixed names to two roots, the home and the data home.
 * fromEnvironment() chooses the roots and under() does the joining, as pure string work. Names
 * that come from data pass through fileStem() or isPlainComponent() before they become part of a
 * path. ensure() is the one step that creates folders.
 */
#include "library/paths.h"

#include "platform/file_io.h"
#include "platform/data_home.h"
#include "platform/file_stem.h"
#include "platform/program_directory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

namespace vintari {
namespace {

// Puts exactly one slash between the parts when the base has none at its end: "/" and "x" give
// "/x". An empty base gives `rel` alone, which stays relative.
QString join(const QString& base, const QString& rel)
{
    if (base.isEmpty())
        return rel;
    return base.endsWith('/') ? base + rel : base + '/' + rel;
}

QString homeFromEnvironment()
{
    // A variable that is set but empty still counts as present, so the user's home directory is
    // not used then.
    if (const char* v = std::getenv("QUENMOOR_HOME")) {
        const QString value = QString::fromLocal8Bit(v);
        return QFileInfo(value).isAbsolute() ? value : QDir::current().absoluteFilePath(value);
    }
    return QDir::homePath();
}

// A slash would reach into another folder, "." and ".." name the folder itself or its parent, and
// a NUL would cut the path short in a system call.
bool isPlainComponent(const QString& name)
{
    return !name.isEmpty() && !name.contains('/') && !name.contains(QChar(0)) && name != "." && name != "..";
}

} // namespace

Paths Paths::under(const QString& home, const QString& dataHome)
{
    Paths p;
    p.home = home;
    p.dataHome = dataHome;
    p.supportDir = join(dataHome, "vintari");
    p.appsDir = join(p.supportDir, "launchers");
    p.iconsDir = join(p.supportDir, "icons");
    p.dataFile = join(p.supportDir, "links.json");
    p.entryIconsDir = join(p.supportDir, "entry-icons");
    p.backupsDir = join(p.supportDir, "backups");
    p.buildsDir = join(p.supportDir, "builds");
    p.legacyAppsDir = join(home, "Applications/Vintari");
    p.legacySupportDir = join(home, "Library/Application Support/Vintari");
    return p;
}

Paths Paths::fromEnvironment()
{
    // One rule with the helper programs that do not load Qt.
    return under(homeFromEnvironment(), QFile::decodeName(QByteArray::fromStdString(dataHomeFromEnvironment())));
}

QString Paths::programDirectory()
{
    return QFile::decodeName(QByteArray::fromStdString(vintari::programDirectory()));
}

QString Paths::installed(const QString& relative)
{
    const QString own = programDirectory();
    // From /usr/libexec/vintari two steps up lead to /usr, from /usr/bin one step does, so both
    // find /usr/share.
    const QString up = own.endsWith(QLatin1String("/libexec/vintari")) ? QStringLiteral("/../../") : QStringLiteral("/../");
    return QDir::cleanPath(own + up + relative);
}

QString Paths::fileStem(const QString& text)
{
    // Ids are plain names nearly always, and stay as they are: no round trip through UTF-8.
    if (vintari::isPlainName(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size()))))
        return text;
    return QString::fromStdString(vintari::fileStem(text.toStdString()));
}

QString Paths::iconPNG(const QString& id) const
{
    return join(iconsDir, fileStem(id) + ".png");
}

QString Paths::launcherPath(const QString& appName) const
{
    // Checked before joining, since join() would take ".." and lead out of appsDir, or take an
    // empty name and give the folder itself.
    return isPlainComponent(appName) ? join(appsDir, appName) : QString();
}

void Paths::ensure() const
{
    for (const QString& folder : {appsDir, iconsDir})
        consumeFailure(makeFolders(QFile::encodeName(folder).toStdString()),
                       "a folder that cannot be made fails where it is used, with the reason");
}

} // namespace vintari
