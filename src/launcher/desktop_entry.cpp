/*
 * Builds the text of a desktop entry and reads single values back out of it. Each field is escaped
 * before it joins the text, so a line break in a name cannot start a key line of its own. The
 * program path takes the Exec quoting instead, and reading undoes only the value escapes, so a
 * quoted path comes back still in its quotes.
 */
#include "launcher/desktop_entry.h"

namespace vintari {

QString escapeDesktopValue(const QString& value)
{
    QString out;
    out.reserve(value.size());
    // Only spaces before the first other character become \s: two spaces and then "a b" give
    // "\s\sa b".
    bool leading = true;
    for (QChar c : value) {
        if (c != ' ')
            leading = false;
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\t': out += QLatin1String("\\t"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case ' ': out += leading ? QLatin1String("\\s") : QLatin1String(" "); break;
        default: out += c;
        }
    }
    return out;
}

QString desktopList(const QStringList& items)
{
    QString out;
    for (const QString& item : items) {
        QString escaped = escapeDesktopValue(item);
        // Done after the value escape, which would otherwise double the backslash put before the
        // semicolon.
        escaped.replace(';', QLatin1String("\\;"));
        out += escaped + ';';
    }
    return out;
}

// An empty argument becomes a pair of quotes, so it still counts as one. Backslashes are doubled
// before the line breaks and tabs add theirs: a$b is first quoted as "a\$b" and ends as "a\\$b".
QString execArgument(const QString& argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool needsQuotes = argument.isEmpty();
    for (QChar c : argument)
        needsQuotes = needsQuotes || reserved.contains(c);
    QString arg = argument;
    if (needsQuotes) {
        QString quoted;
        for (QChar c : argument) {
            if (c == '"' || c == '`' || c == '$' || c == '\\')
                quoted += '\\';
            quoted += c;
        }
        arg = '"' + quoted + '"';
    }
    // The general value escape comes on top of the Exec quoting.
    arg.replace('\\', QLatin1String("\\\\"));
    arg.replace('\n', QLatin1String("\\n"));
    arg.replace('\t', QLatin1String("\\t"));
    arg.replace('\r', QLatin1String("\\r"));
    arg.replace('%', QLatin1String("%%"));
    return arg;
}

QString launchProgram(const QString& dataHome, const QString& id)
{
    return dataHome + QStringLiteral("/vintari/launch/") + id + QStringLiteral("/_");
}

QString desktopEntryText(const DesktopEntry& entry)
{
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\n");
    text += "Name=" + escapeDesktopValue(entry.name) + '\n';
    if (!entry.keywords.isEmpty())
        text += "Keywords=" + desktopList(entry.keywords) + '\n';
    text += "Exec=" + execArgument(entry.program) + '\n';
    text += "Icon=" + escapeDesktopValue(entry.icon) + '\n';
    text += QStringLiteral("Terminal=false\nStartupNotify=false\n");
    text += QLatin1String(bundleKey) + '=' + escapeDesktopValue(entry.bundle) + '\n';
    return text;
}

// One pass takes each backslash with the character after it, so an escaped backslash followed by n
// stays a backslash and an n, not a line break. A lone backslash at the end is kept.
static QString unescapeDesktopValue(const QString& value)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 >= value.size()) {
            out += value[i];
            continue;
        }
        const QChar n = value[++i];
        out += n == 's' ? QChar(' ') : n == 'n' ? QChar('\n') : n == 't' ? QChar('\t') : n == 'r' ? QChar('\r') : n;
    }
    return out;
}

// The first match in the group wins. The key must be followed directly by "=", so asking for Name
// passes over a line such as Name[de]=.
QString desktopEntryValue(const QString& text, const QString& key)
{
    bool inGroup = false;
    for (const QString& line : text.split('\n')) {
        if (line.startsWith('['))
            inGroup = line == QLatin1String("[Desktop Entry]");
        else if (inGroup && line.startsWith(key + '='))
            return unescapeDesktopValue(line.mid(key.size() + 1));
    }
    return {};
}

} // namespace vintari
