#include "library/paths.h"

#include "platform/data_home.h"
#include "platform/file_stem.h"
#include "platform/program_directory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

namespace vintari::Paths {
namespace {

QString join(const QString& base, const QString& rel)
{
    if (base.isEmpty())
        return rel;
    return base.endsWith('/') ? base + rel : base + '/' + rel;
}

QString computeHome()
{
    if (const char* v = std::getenv("QUENMOOR_HOME")) {
        const QString value = QString::fromLocal8Bit(v);
        // A relative value is taken relative to the working directory at first use.
        return QFileInfo(value).isAbsolute() ? value : QDir::current().absoluteFilePath(value);
    }
    return QDir::homePath();
}

} // namespace

const QString& home()
{
    static const QString value = computeHome();
    return value;
}

const QString& appsDir()
{
    static const QString value = join(supportDir(), "launchers");
    return value;
}

const QString& supportDir()
{
    static const QString value = join(dataHome(), "vintari");
    return value;
}

const QString& entryIconsDir()
{
    static const QString value = join(supportDir(), "entry-icons");
    return value;
}

const QString& legacyAppsDir()
{
    static const QString value = join(home(), "Applications/Vintari");
    return value;
}

const QString& legacySupportDir()
{
    static const QString value = join(home(), "Library/Application Support/Vintari");
    return value;
}

const QString& iconsDir()
{
    static const QString value = join(supportDir(), "icons");
    return value;
}

const QString& backupsDir()
{
    static const QString value = join(supportDir(), "backups");
    return value;
}

const QString& buildsDir()
{
    static const QString value = join(supportDir(), "builds");
    return value;
}

const QString& dataFile()
{
    static const QString value = join(supportDir(), "links.json");
    return value;
}

const QString& dataHome()
{
    // One rule with the helper programs that do not load Qt.
    static const QString value = QFile::decodeName(QByteArray::fromStdString(dataHomeFromEnvironment()));
    return value;
}

QString programDirectory()
{
    return QFile::decodeName(QByteArray::fromStdString(vintari::programDirectory()));
}

QString installed(const QString& relative)
{
    const QString own = programDirectory();
    const QString up = own.endsWith(QLatin1String("/libexec/vintari")) ? QStringLiteral("/../../") : QStringLiteral("/../");
    return QDir::cleanPath(own + up + relative);
}

static bool isPlainComponent(const QString& name)
{
    return !name.isEmpty() && !name.contains('/') && !name.contains(QChar(0)) && name != "." && name != "..";
}

QString fileStem(const QString& text)
{
    return QString::fromStdString(vintari::fileStem(text.toStdString()));
}

QString iconPNG(const QString& id)
{
    return join(iconsDir(), fileStem(id) + ".png");
}

QString launcherPath(const QString& appName)
{
    return isPlainComponent(appName) ? join(appsDir(), appName) : QString();
}

void ensure()
{
    QDir().mkpath(appsDir());
    QDir().mkpath(iconsDir());
}

} // namespace vintari::Paths
