#include "bookmarks/database_copy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

namespace vintari {

Result<> withDatabaseCopy(const QString& path, const std::function<bool(const QSqlDatabase&)>& read,
                          const std::function<Failure()>& notWhat)
{
    QTemporaryDir copy;
    if (!copy.isValid())
        return failed(lastSystemFailure(QDir::tempPath()));
    const QString database = copy.filePath(QStringLiteral("copy.sqlite"));
    if (!QFile::copy(path, database))
        return failed(lastSystemFailure(path));
    // The log holds what the browser wrote last; without one the file is complete.
    QFile::copy(path + QStringLiteral("-wal"), database + QStringLiteral("-wal"));
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return failed(messageFailure(QCoreApplication::translate("Bookmarks", "缺少 Qt 的 SQLite 驱动（libqt6sql6-sqlite）")));

    const QString connection = QStringLiteral("browser-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(database);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            ok = read(db);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    if (!ok)
        return failed(notWhat());
    return {};
}

} // namespace vintari
