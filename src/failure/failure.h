#pragma once

#include <QString>

#include <expected>
#include <string_view>
#include <utility>
#include <vector>

namespace vintari {

// Why an operation failed, as facts that travel up to the edge: what happened (`kind`), the
// number the system or the rule gave (`code`) and what it was about (`subject`). `describe`
// turns them into a sentence in the user's language where the failure is shown (a ✗ line, an
// alert); nothing below it makes sentences.
struct Failure {
    enum class Kind {
        System,   // a system call failed: `code` is its errno, `subject` the file it was about
        Busy,     // another live program holds the library: `subject` is the lock file
        Network,  // no usable answer: `code` is the transfer library's code, `subject` the address
        Http,     // the server answered with status `code`; `subject` the address
        TooLarge, // the data is over the limit of `code` bytes; `subject` what it is
        Tool,     // an outside program failed: `subject` its name, `code` its status, `quote` its output
        Quoted,   // an outside library's or server's own words about `subject`, in `quote`
        TooDeep,  // `subject` nests deeper than `code` levels, the most we follow
        NotInstalled, // `subject` (a browser, by its desktop file id) is not installed here
        NotAFile, // `subject` is a folder, a pipe, a device or a socket where a regular file must be
        Exists,   // `subject` is there already and must not be replaced
        Gone,     // `subject` (a link, a launcher in the Trash) is no longer there
        NotWritten, // `subject` could not be written and the system gave no reason
        NotCopied,  // `subject` could not be copied and the system gave no reason
        Refused,  // an address no launcher may open: `code` a `Refusal`, `subject` its scheme
        NameTaken,    // a link named `subject` is in the library already
        AddressTaken, // a link to `subject` is in the library already
        NotBookmarks, // `subject` is a file that holds no bookmarks we read
        NoBookmarksIn, // the folder `subject` holds no browser's bookmark file
        NoSqliteDriver, // Qt's SQLite driver (package `subject`) is not installed
        NoIcon,   // no icon of `code` pixels could be made from the picture
        NoName,   // a link's name with nothing visible in it
        // Data that does not read as what it must be; `subject` names it.
        Unreadable,      // `subject` cannot be read as what it must be
        NotJson,         // `subject` is not JSON (the first fault at byte `code`)
        NotALinkList,    // `subject` is JSON but not a list of links
        BadLink,         // link number `code` of `subject` is not a link record
        NotADictionary,  // `subject` is not a pinyin dictionary
        OldDictionary,   // `subject` is a pinyin dictionary of an older format
        DamagedDictionary, // `subject` is a pinyin dictionary with damaged tables
        NotAPropertyList,  // `subject` is not a property list
        NotABundle,      // `subject` is not an application bundle (no readable Info.plist or identifier)
        SealBroken,      // the files of the bundle `subject` no longer match its seal
        NotAManifest,    // `subject` is not an update manifest
        NotAnImage,      // `subject` cannot be decoded as a picture
        NoImageSize,     // the picture `subject` has no size
        UnknownImageFormat, // `subject` is in no picture format we read
        WrongIconSize,   // the icon image `subject` is not `code` × `code` pixels
        NoIconImages,    // the icon set `subject` holds no image
        ExternalEntity,  // the SVG `subject` refers to an outside entity
        TooManyElements, // the SVG `subject` has more than `code` elements
        TooManyAttributes, // the SVG `subject` has more than `code` attributes
        TooManyAttributesOnOne, // an element of the SVG `subject` has more than `code` attributes
        BadToolCall,     // a launcher tool `subject` was called with arguments it does not take
    };
    // Why an address is refused.
    enum Refusal { Malformed, LocalFile, Script, InlineData, BrowserInternal, NotWeb };

    Failure() = default;
    Failure(Kind kind, int code = 0, QString subject = {}, QString quote = {})
        : kind(kind), code(code), subject(std::move(subject)), quote(std::move(quote))
    {
    }

    Kind kind = Kind::Unreadable;
    int code = 0;
    QString subject;
    QString quote;
    // What also failed while putting things back after this failure: shown with it.
    std::vector<Failure> also;

    bool operator==(const Failure&) const = default;
};

// A value or the reason there is none. Dropping one unread is a compile warning: a failure is
// shown or passed on, or dropped with `consumeFailure` and the reason.
template <typename T = void>
class [[nodiscard]] Result : public std::expected<T, Failure> {
public:
    using std::expected<T, Failure>::expected;
    Result(std::expected<T, Failure> other) : std::expected<T, Failure>(std::move(other)) {}
    friend bool operator==(const Result& a, const Result& b)
    {
        return static_cast<const std::expected<T, Failure>&>(a) == static_cast<const std::expected<T, Failure>&>(b);
    }
};

// The error side of a Result: `return failed(systemFailure(errno, path));`
inline std::unexpected<Failure> failed(Failure failure) { return std::unexpected(std::move(failure)); }

// A result whose failure does not matter here; `why` says why, for the reader of the call.
template <typename T>
void consumeFailure(const std::expected<T, Failure>&, std::string_view why)
{
    (void)why;
}

// `main` with `later` joined to it, to be shown together.
Failure joined(Failure main, Failure later);
// `main` with the failure of `later`, if it failed, joined to it.
template <typename T>
Failure joined(Failure main, const std::expected<T, Failure>& later)
{
    return later ? std::move(main) : joined(std::move(main), later.error());
}

Failure systemFailure(int error, QString subject);
// From the errno the last failed call left; `otherwise` for a call that left none.
Failure lastSystemFailure(QString subject, Failure::Kind otherwise = Failure::Kind::NotWritten);
// Data that does not read as what it must be: the damage kinds, for the callers that keep it aside.
bool isDamagedData(Failure::Kind kind);

// The sentence a person reads, in the user's language, with the failures joined to it.
QString describe(const Failure& failure);

} // namespace vintari
