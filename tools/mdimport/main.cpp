// mdimport BUNDLE: asks desktop launchers to re-read the applications folder by refreshing
// its modification time (KDE's index checks it; GNOME watches the folder anyway).
#include "library/paths.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

int main()
{
    const QString folder = vintari::Paths::dataHome() + "/applications";
    QDir().mkpath(folder);
    utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), nullptr, 0);
    return 0;
}
