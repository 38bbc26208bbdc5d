/*
 * Finds browsers by scanning desktop entries folder by folder. Each entry not shadowed by an
 * earlier one is read, checked to be a visible web browser, reduced to its command, matched to a
 * family and tested for a program that can run. An entry that fails one of these steps is dropped
 * without an error. The order of the folders matters, because the first entry of an id decides for
 * all later ones.
 */
#include "launcher/browsers.h"

#include "language/ui_language.h"
#include "library/paths.h"
#include "library/regular_file.h"
#include "text/std_text.h"
#include "platform/desktop_entry.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace vintari {
namespace {

struct Family {
    const char* word; // in the desktop file id or the program's name
    BrowserFamily family;
};

// Checked in order: "chromium" before "chrome", GNOME Web by its id before anything else.
constexpr Family families[] = {
    {"epiphany", BrowserFamily::Epiphany}, {"chromium", BrowserFamily::Chromium},
    {"chrome", BrowserFamily::Chromium},   {"brave", BrowserFamily::Chromium},
    {"edge", BrowserFamily::Chromium},     {"vivaldi", BrowserFamily::Chromium},
    {"opera", BrowserFamily::Chromium},    {"yandex", BrowserFamily::Chromium},
    {"firefox", BrowserFamily::Firefox},   {"librewolf", BrowserFamily::Firefox},
    {"waterfox", BrowserFamily::Firefox},  {"floorp", BrowserFamily::Firefox},
    {"icecat", BrowserFamily::Firefox},    {"zen", BrowserFamily::Firefox},
};

// Matches substrings of the id and the whole command, ignoring case, so "firefox-esr" is found by
// "firefox". The command helps where the id says nothing, as with a wrapper entry that names the
// browser only in its arguments.
std::optional<BrowserFamily> familyOf(const QString& id, const QStringList& command)
{
    const QString words = (id + ' ' + command.join(' ')).toLower();
    for (const Family& f : families)
        if (words.contains(QLatin1String(f.word)))
            return f.family;
    return std::nullopt;
}

// Exec's words, quotes and escapes undone, up to the first field code; Flatpak's markers for
// forwarded files left out.
QStringList commandOf(const QString& exec)
{
    // The first pass splits and unquotes, the second cuts. "flatpak run --file-forwarding
    // org.example.App @@u %U @@" becomes "flatpak run org.example.App": the option is dropped and
    // "@@u" ends the command.
    QStringList words;
    QString word;
    bool quoted = false, inWord = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted && c == '\\' && i + 1 < exec.size()) {
            word += exec[++i];
        } else if (c == '"') {
            quoted = !quoted;
            // A quote alone starts a word, so an empty pair of quotes gives an empty argument
            // instead of vanishing.
            inWord = true;
        } else if (!quoted && c.isSpace()) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words << word;
    QStringList command;
    for (const QString& w : words) {
        if (w.startsWith('%') || w == QLatin1String("@@u") || w == QLatin1String("@@"))
            break;
        if (w != QLatin1String("--file-forwarding"))
            command << w;
    }
    return command;
}

// A program with a slash is tested as it stands; a bare name is looked for in each folder. Empty
// folders are skipped, so they do not stand for the current directory.
bool runnable(const QString& program, const QStringList& path)
{
    if (program.contains('/'))
        return QFileInfo(program).isExecutable();
    return std::any_of(path.begin(), path.end(), [&](const QString& folder) {
        return !folder.isEmpty() && QFileInfo(QDir(folder).filePath(program)).isExecutable();
    });
}

// The entry's name in `language` ("zh", "ja", "en"): its localised Name, else Name.
QString localName(const std::string& text, const QString& language)
{
    // Keys run from the most specific to the plain one: for "zh", Name[zh_CN], then Name[zh], then
    // Name. An empty value counts as absent, and an entry without any name gives an empty string.
    QStringList keys;
    if (language == QLatin1String("zh"))
        keys << QStringLiteral("Name[zh_CN]") << QStringLiteral("Name[zh]");
    else if (language == QLatin1String("ja"))
        keys << QStringLiteral("Name[ja_JP]") << QStringLiteral("Name[ja]");
    else if (language == QLatin1String("en"))
        keys << QStringLiteral("Name[en_US]") << QStringLiteral("Name[en]");
    keys << QStringLiteral("Name");
    for (const QString& key : keys)
        if (const std::string name = desktopEntryValue(text, key.toStdString()); !name.empty())
            return fromUtf8(name);
    return {};
}

std::optional<Browser> browserOf(const QString& id, const QString& entryPath, const QStringList& path, const QString& language)
{
    // The size limit of 1 MiB bounds what a single entry can make the scan read.
    const Result<QByteArray> bytes = readRegularFile(entryPath, 1024 * 1024);
    if (!bytes)
        return std::nullopt;
    const std::string text = bytes->toStdString();
    const auto value = [&](const char* key) { return fromUtf8(desktopEntryValue(text, key)); };
    // Either sign is enough: the category, or a claim to handle https links. The lists are split
    // at ";" so that only a whole item matches.
    const bool browser = value("Categories").split(';').contains(QStringLiteral("WebBrowser"))
                         || value("MimeType").split(';').contains(QStringLiteral("x-scheme-handler/https"));
    if (!browser || value("Type") != QLatin1String("Application") || value("Hidden") == QLatin1String("true"))
        return std::nullopt;
    const QStringList command = commandOf(value("Exec"));
    const std::optional<BrowserFamily> family = familyOf(id, command);
    // The empty test comes first because the last test takes the command's first word.
    if (command.isEmpty() || !family || !runnable(command.first(), path))
        return std::nullopt;
    return Browser{id, localName(text, language), command, *family};
}

} // namespace

QList<Browser> installedBrowsers(const QStringList& dataDirs, const QStringList& path, const QString& language)
{
    QList<Browser> browsers;
    QSet<QString> seen;
    for (const QString& dir : dataDirs) {
        const QDir applications(QDir(dir).filePath(QStringLiteral("applications")));
        for (const QString& file : applications.entryList({QStringLiteral("*.desktop")}, QDir::Files, QDir::Name)) {
            // Drops the 8 characters of ".desktop".
            const QString id = file.chopped(8);
            if (seen.contains(id))
                continue;
            // Marked before the entry is examined, so one that is rejected still shadows later
            // ones: a user's entry with Hidden=true removes the system's browser of the same id.
            seen.insert(id);
            if (std::optional<Browser> b = browserOf(id, applications.filePath(file), path, language))
                browsers << *b;
        }
    }
    return browsers;
}

QList<Browser> installedBrowsers(const Context& context)
{
    // The user's own folder comes first, so its entries override the system's, and Flatpak's
    // exports come last.
    QStringList dirs{context.paths.dataHome};
    QString system = qEnvironmentVariable("XDG_DATA_DIRS");
    // These two folders are the desktop standard's default for a variable that is unset or empty.
    if (system.isEmpty())
        system = QStringLiteral("/usr/local/share:/usr/share");
    dirs << system.split(':', Qt::SkipEmptyParts);
    dirs << context.paths.dataHome + QStringLiteral("/flatpak/exports/share") << QStringLiteral("/var/lib/flatpak/exports/share");
    return installedBrowsers(dirs, qEnvironmentVariable("PATH").split(':'), uiLang());
}

std::optional<Browser> findBrowser(const QList<Browser>& browsers, const QString& id)
{
    for (const Browser& b : browsers)
        if (b.id == id)
            return b;
    return std::nullopt;
}

} // namespace vintari
