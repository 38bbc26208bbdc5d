#pragma once

#include <QString>

#include <expected>
#include <utility>

namespace vintari {

// Why an operation failed, as a value that travels up to the edge: what a caller can act on
// (`kind`, `code`) and the facts a person is told, which `describe` turns into a sentence in
// the user's language where the failure is shown (a ✗ line, an alert).
struct Failure {
    enum class Kind {
        System,   // a system call failed: `code` is its errno, `subject` the file it was about
        Busy,     // another live program holds the library: `subject` is the lock file
        Network,  // no usable answer: `code` is the transfer library's code, `subject` the address
        Http,     // the server answered with status `code`; `subject` the address
        TooLarge, // the data is over the limit of `code` bytes; `subject` what it is
        Tool,     // an outside program failed: `subject` its name, `code` its status, `detail` its output
        Invalid,  // data that does not read as what it must be: `subject` what it is, `detail` why
                  // (a text marked with QT_TRANSLATE_NOOP("Failure", …), `%1` standing for
                  // `code`, or an outside library's own words)
        TooDeep,  // `subject` nests deeper than `code` levels, the most we follow
        NotInstalled, // `subject` (a browser, by its desktop file id) is not installed here
        NotAFile, // `subject` is a folder, a pipe, a device or a socket where a regular file must be
        Refused,  // an address no launcher may open: `code` a `Refusal`, `subject` its scheme
        NameTaken,    // a link named `subject` is in the library already
        AddressTaken, // a link to `subject` is in the library already
        NotBookmarks, // `subject` is a file that holds no bookmarks we read
        NoBookmarksIn, // the folder `subject` holds no browser's bookmark file
        NoSqliteDriver, // Qt's SQLite driver (package `subject`) is not installed
        NoIcon,   // no icon of `code` pixels could be made from the picture
        NoName,   // a link's name with nothing visible in it
    };
    // Why an address is refused.
    enum Refusal { Malformed, LocalFile, Script, InlineData, BrowserInternal, NotWeb };

    Kind kind = Kind::Invalid;
    int code = 0;
    QString subject;
    QString detail;

    bool operator==(const Failure&) const = default;
};

template <typename T = void>
using Result = std::expected<T, Failure>;

// The error side of a Result: `return failed(systemFailure(errno, path));`
inline std::unexpected<Failure> failed(Failure failure) { return std::unexpected(std::move(failure)); }

Failure systemFailure(int error, QString subject);
// From the errno the last failed call left (EIO when it left none).
Failure lastSystemFailure(QString subject);
Failure invalidFailure(QString subject, QString detail = {}, int code = 0);

// The sentence a person reads, in the user's language.
QString describe(const Failure& failure);

} // namespace vintari
