#pragma once

#include "failure/failure.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

namespace vintari {

// Reads a browser's SQLite database that the browser may hold open: the file and its
// write-ahead log are copied to a temporary folder and the copy is opened read-only, so the
// browser's file is never touched. `read` gets the open copy; what it returns is the result,
// nothing meaning the file is no such database (`notWhat` says so).
template <typename T>
Result<T> readDatabaseCopy(const QString& path, const std::function<std::optional<T>(const QSqlDatabase&)>& read,
                           const std::function<Failure()>& notWhat);

// The untyped core of it.
Result<> withDatabaseCopy(const QString& path, const std::function<bool(const QSqlDatabase&)>& read,
                          const std::function<Failure()>& notWhat);

template <typename T>
Result<T> readDatabaseCopy(const QString& path, const std::function<std::optional<T>(const QSqlDatabase&)>& read,
                           const std::function<Failure()>& notWhat)
{
    std::optional<T> value;
    const Result<> done = withDatabaseCopy(
        path, [&](const QSqlDatabase& db) { return (value = read(db)).has_value(); }, notWhat);
    if (!done)
        return failed(done.error());
    return std::move(*value);
}

} // namespace vintari
