#include "launcher/orphan_launchers.h"

#include "launcher/build_folder.h"
#include "launcher/info_plist.h"
#include "launcher/launcher_removal.h"
#include "library/link_file.h"
#include "library/paths.h"
#include "library/regular_file.h"
#include "platform/file_stamp.h"
#include "text/std_text.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <cerrno>
#include <unistd.h>

namespace vintari {
namespace {

bool isOurs(const QString& bundle)
{
    const Result<PlistDict> info = readInfoPlist(bundle + QStringLiteral("/Contents/Info.plist"));
    return info && info->string("CFBundleIdentifier").value_or(std::string()).starts_with("local.quenmoor.");
}

// The library files a lost link may still be found in: backups and damaged files kept aside.
// A damaged file is not read as JSON, so a name counts as kept when it appears in it at all.
class KeptNames {
public:
    explicit KeptNames(const Paths& paths) : paths_(paths) {}

    bool contains(const QString& text)
    {
        if (!read_) { // read only when something is about to go: usually nothing is
            read_ = true;
            for (const QString& path : keptLibraryFiles(paths_))
                if (Result<QByteArray> bytes = readRegularFile(path, libraryFileLimit))
                    texts_ << *bytes;
        }
        // As JSON writes the text: ["text"] without its brackets.
        const QByteArray quoted = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact).chopped(1).mid(1);
        for (const QByteArray& kept : texts_)
            if (kept.contains(quoted))
                return true;
        return false;
    }

private:
    const Paths& paths_;
    bool read_ = false;
    QList<QByteArray> texts_;
};

} // namespace

Sweep sweepLeftovers(const Context& context, const QList<WebLink>& library, int minimumAgeSeconds)
{
    const QDateTime cutoff = QDateTime::currentDateTime().addSecs(-minimumAgeSeconds);
    KeptNames kept(context.paths);
    Sweep sweep{sweepStaleBuilds(context, minimumAgeSeconds), {}};

    // Names first: only what no link refers to is looked at more closely.
    QSet<QString> launchers, icons;
    launchers.reserve(library.size());
    icons.reserve(library.size());
    for (const WebLink& link : library) {
        if (link.appName)
            launchers.insert(*link.appName);
        icons.insert(Paths::fileStem(link.id) + QStringLiteral(".png"));
    }
    // An empty library beside a damaged one kept aside read nothing at all: any launcher may be
    // one of its links, so none is judged a leftover.
    const bool nothingRead = library.isEmpty() && !keptLibraryFiles(context.paths).filter(QStringLiteral(".unreadable-")).isEmpty();
    const QDir apps(context.paths.appsDir);
    // Read from the folder itself: a library of thousands of launchers costs no stat for each.
    const std::vector<std::string> folders
        = nothingRead ? std::vector<std::string>() : subfolderNames(QFile::encodeName(context.paths.appsDir).toStdString()).value_or(std::vector<std::string>());
    for (const std::string& folder : folders) {
        const QString name = QFile::decodeName(folder.c_str());
        const QFileInfo entry(apps.filePath(name));
        // A damaged file may end before a link's launcher name: its name then counts too.
        if (launchers.contains(name) || entry.lastModified() > cutoff || kept.contains(name)
            || kept.contains(entry.completeBaseName()) || !isOurs(entry.filePath()))
            continue;
        if (const std::optional<RemovedLauncher> removed = removeLauncher(context, name)) {
            sweep.taken << entry.filePath();
            if (!removed->unregistered)
                sweep.failures.push_back(removed->unregistered.error());
            if (removed->notTrashed)
                sweep.failures.push_back(*removed->notTrashed);
        }
    }

    const QDir iconFolder(context.paths.iconsDir);
    for (const QString& name : iconFolder.entryList({QStringLiteral("*.png")}, QDir::Files)) {
        const QFileInfo entry(iconFolder.filePath(name));
        if (icons.contains(name) || entry.lastModified() > cutoff || kept.contains(entry.completeBaseName()))
            continue;
        if (::unlink(QFile::encodeName(entry.filePath()).constData()) == 0)
            sweep.taken << entry.filePath();
        else if (errno != ENOENT)
            sweep.failures.push_back(lastSystemFailure(entry.filePath()));
    }
    return sweep;
}

} // namespace vintari
