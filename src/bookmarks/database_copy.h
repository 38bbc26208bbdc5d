#pragma once

#include "failure/failure.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

namespace vintari {

// Reads a browser's SQLite database that the browser may hold open: the file and its
// write-ahead log are copied to a temporary folder and the copy is opened, so the browser's
// file is never touched. `read` gets the open copy and gives the result, or why the file is
// not what it looked for (`notWhat` also stands for a copy SQLite cannot open).
Result<> withDatabaseCopy(const QString& path, const std::function<Result<>(const QSqlDatabase&)>& read,
                          const Failure& notWhat);

template <typename T>
Result<T> readDatabaseCopy(const QString& path, const std::function<Result<T>(const QSqlDatabase&)>& read,
                           const Failure& notWhat)
{
    std::optional<T> value;
    const Result<> done = withDatabaseCopy(
        path,
        [&](const QSqlDatabase& db) -> Result<> {
            Result<T> got = read(db);
            if (!got)
                return failed(got.error());
            value = std::move(*got);
            return {};
        },
        notWhat);
    if (!done)
        return failed(done.error());
    return std::move(*value);
}

} // namespace vintari
