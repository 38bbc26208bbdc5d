#include "launcher/launcher_naming.h"

#include "text/unicode_text.h"

#include <QCoreApplication>
#include <QCryptographicHash>

namespace vintari {

namespace {

constexpr qsizetype maxFileNameBytes = 255;
const QString suffix = QStringLiteral(".app");

}

QString safeAppName(const QString& name)
{
    QString s = trimSpacesAndTabs(name);
    s.replace('/', '-');
    s.replace(':', '-');
    if (s.isEmpty())
        s = QCoreApplication::translate("Launcher", "未命名");
    // A leading dot would hide the launcher folder; a full-width dot reads the same.
    for (qsizetype i = 0; i < s.size() && s[i] == '.'; ++i)
        s[i] = QChar(0xFF0E);
    // File names hold at most 255 bytes: a longer name is cut on a character boundary and
    // told apart from other long names by a hash of the whole.
    if ((s + suffix).toUtf8().size() > maxFileNameBytes) {
        const QString whole = canonical(s);
        const QString hash = QString::fromLatin1(
            QCryptographicHash::hash(whole.toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
        const QString tail = QStringLiteral("…") + hash;
        s = cutToUtf8Bytes(whole, maxFileNameBytes - (tail + suffix).toUtf8().size()) + tail;
    }
    return s + suffix;
}

QString launcherKey(const QString& name) { return canonical(safeAppName(name)); }

bool sameLauncher(const QString& a, const QString& b) { return launcherKey(a) == launcherKey(b); }

} // namespace vintari
