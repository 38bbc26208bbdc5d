/*
 * Gives a test process a temporary home and small helpers to fill and read it. The first call to
 * base() makes the folders and points the environment at them; context() calls it before it reads
 * that environment, and reset() empties the home between tests while its path stays the same.
 */
#include "support/temp_home.h"


#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

namespace vintari::test {

const QString& TempHome::base()
{
    static QTemporaryDir dir;
    static QTemporaryDir tmp;
    static const QString path = [] {
        const QString p = dir.path();
        // Builds make their folders here; kept apart from the home so a reset leaves it.
        qputenv("TMPDIR", tmp.path().toLocal8Bit());
        qputenv("QUENMOOR_HOME", p.toLocal8Bit());
        qputenv("HOME", p.toLocal8Bit());
        qputenv("XDG_DATA_HOME", (p + "/.local/share").toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (p + "/.config").toLocal8Bit());
        qputenv("XDG_CACHE_HOME", (p + "/.cache").toLocal8Bit());
        return p;
    }();
    return path;
}

void TempHome::reset()
{
    QDir dir(base());
    for (const QFileInfo& entry : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        // A link to a folder is deleted like a file; following it would empty a folder outside the
        // home.
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(entry.absoluteFilePath());
    }
}

const Context& context()
{
    // The comma runs base() first: fromEnvironment() must see the variables set there.
    static const Context value = (TempHome::base(), Context::fromEnvironment());
    return value;
}

QStringList TempHome::buildFolders()
{
    return QDir(paths().buildsDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QString vintariBinary()
{
    return QStringLiteral(VINTARI_TEST_BIN);
}

} // namespace vintari::test
