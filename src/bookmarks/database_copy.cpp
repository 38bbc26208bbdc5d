#include "bookmarks/database_copy.h"

#include "library/regular_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <cerrno>

namespace vintari {
namespace {

// A browser's database larger than this is not one we read.
constexpr qint64 databaseLimit = 1024LL * 1024 * 1024;

} // namespace

Result<> withDatabaseCopy(const QString& path, const std::function<Result<>(const QSqlDatabase&)>& read,
                          const Failure& notWhat)
{
    QTemporaryDir copy;
    if (!copy.isValid())
        return failed(lastSystemFailure(QDir::tempPath()));
    const QString database = copy.filePath(QStringLiteral("copy.sqlite"));
    if (Result<> copied = copyRegularFile(path, database, databaseLimit); !copied)
        return copied;
    // A write-ahead log holds what the browser committed last; a rollback journal holds what a
    // transaction in progress overwrote, which SQLite puts back when it opens the copy, so only
    // committed data is read. Without either the file is complete.
    for (const char* companion : {"-wal", "-journal"}) {
        const Result<> copied = copyRegularFile(path + QLatin1String(companion), database + QLatin1String(companion), databaseLimit);
        if (!copied && !(copied.error().kind == Failure::Kind::System && copied.error().code == ENOENT))
            return copied;
    }
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return failed(Failure{Failure::Kind::NoSqliteDriver, 0, QStringLiteral("libqt6sql6-sqlite")});

    const QString connection = QStringLiteral("browser-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    Result<> done = failed(notWhat);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        // Opened for writing although only read: the copy is ours, and a journal can be rolled
        // back only by a connection that may write.
        db.setDatabaseName(database);
        if (db.open()) {
            done = read(db);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return done;
}

} // namespace vintari
