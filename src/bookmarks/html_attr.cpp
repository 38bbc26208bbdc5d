#include "bookmarks/html_attr.h"

namespace vintari {
namespace {

bool isSpace(QChar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

} // namespace

std::optional<QString> htmlAttr(const QString& tag, const QString& name)
{
    // Walks the attributes as a browser does, so a name matches only a whole attribute name
    // (not the end of data-rel) and never text inside another attribute's value.
    qsizetype i = 0;
    const qsizetype n = tag.size();
    if (i < n && tag[i] == '<') {
        while (i < n && !isSpace(tag[i]) && tag[i] != '>' && tag[i] != '/')
            ++i;
    }
    while (i < n) {
        while (i < n && (isSpace(tag[i]) || tag[i] == '/'))
            ++i;
        if (i >= n || tag[i] == '>')
            break;
        const qsizetype nameStart = i;
        ++i; // a name may start with "=" in HTML; it is never one we ask for
        while (i < n && !isSpace(tag[i]) && tag[i] != '/' && tag[i] != '>' && tag[i] != '=')
            ++i;
        const QStringView attribute = QStringView(tag).mid(nameStart, i - nameStart);
        qsizetype j = i;
        while (j < n && isSpace(tag[j]))
            ++j;
        std::optional<QString> value;
        if (j < n && tag[j] == '=') {
            ++j;
            while (j < n && isSpace(tag[j]))
                ++j;
            if (j < n && (tag[j] == '"' || tag[j] == '\'')) {
                const qsizetype close = tag.indexOf(tag[j], j + 1);
                const qsizetype end = close < 0 ? n : close;
                value = tag.mid(j + 1, end - j - 1);
                j = close < 0 ? n : close + 1;
            } else {
                const qsizetype start = j;
                while (j < n && !isSpace(tag[j]) && tag[j] != '>')
                    ++j;
                value = tag.mid(start, j - start);
            }
            i = j;
        }
        if (attribute.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

} // namespace vintari
