#include "library/link_file.h"

#include "library/paths.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cstdio>

namespace vintari {
namespace {

std::optional<QString> requiredString(const QJsonObject& o, const char* key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isString())
        return std::nullopt;
    return v.toString();
}

// Missing or null both mean absent.
std::optional<QJsonValue> optionalMember(const QJsonObject& o, const char* key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    return v;
}

std::optional<WebLink> decodeLink(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    auto id = requiredString(o, "id");
    auto name = requiredString(o, "name");
    auto url = requiredString(o, "url");
    if (!id || !name || !url)
        return std::nullopt;
    WebLink link{*id, *name, *url, std::nullopt, std::nullopt};

    const auto appName = optionalMember(o, "appName");
    if (appName) {
        if (!appName->isString())
            return std::nullopt;
        link.appName = appName->toString();
    }
    const auto keywords = optionalMember(o, "keywords");
    if (keywords) {
        if (!keywords->isArray())
            return std::nullopt;
        QStringList list;
        for (const QJsonValue& k : keywords->toArray()) {
            if (!k.isString())
                return std::nullopt;
            list << k.toString();
        }
        link.keywords = list;
    }
    return link;
}

} // namespace

QString keepUnreadableFileAside(const QString& path)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    file.close();
    if (decodeLinks(bytes))
        return {};
    const QString stamp = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
    QString aside = path + ".unreadable-" + stamp;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path + ".unreadable-" + stamp + "-" + QString::number(n);
    return QFile::rename(path, aside) ? aside : QString();
}

QString writeLibraryFile(const QByteArray& bytes)
{
    QSaveFile file(Paths::dataFile());
    if (!file.open(QIODevice::WriteOnly))
        return file.fileName() + QStringLiteral("：") + file.errorString();
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return Paths::dataFile() + QStringLiteral("：") + reason;
    }
    if (!file.commit())
        return Paths::dataFile() + QStringLiteral("：") + file.errorString();
    return {};
}

std::optional<QList<WebLink>> decodeLinks(const QByteArray& bytes)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return std::nullopt;
    QList<WebLink> links;
    const QJsonArray array = doc.array();
    links.reserve(array.size());
    for (const QJsonValue& v : array) {
        auto link = decodeLink(v);
        if (!link)
            return std::nullopt;
        links << std::move(*link);
    }
    return links;
}

// A JSON string: quotes, backslashes and control characters escaped, a lone surrogate as its
// \u escape (so the file stays valid UTF-8 and reads back the same), everything else as UTF-8.
static void appendJsonString(QByteArray& out, const QString& text)
{
    out += '"';
    const qsizetype n = text.size();
    qsizetype plainFrom = 0;
    auto flushPlain = [&](qsizetype to) {
        if (to > plainFrom)
            out += QStringView(text).sliced(plainFrom, to - plainFrom).toUtf8();
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        const bool pair = QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode());
        if (pair) {
            ++i;
            continue;
        }
        if (c >= 0x20 && c != '"' && c != '\\' && !QChar::isSurrogate(c))
            continue;
        flushPlain(i);
        plainFrom = i + 1;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default: {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(c));
            out += escape;
        }
        }
    }
    flushPlain(n);
    out += '"';
}

QByteArray encodeLinks(const QList<WebLink>& links)
{
    // Written directly rather than through QJsonDocument, which takes several times longer
    // for a large library; the layout is the same indented one.
    QByteArray out;
    out.reserve(links.size() * 256 + 4);
    out += "[\n";
    for (qsizetype i = 0; i < links.size(); ++i) {
        const WebLink& link = links[i];
        out += "    {\n";
        auto member = [&](const char* key) {
            out += "        \"";
            out += key;
            out += "\": ";
        };
        member("id");
        appendJsonString(out, link.id);
        out += ",\n";
        member("name");
        appendJsonString(out, link.name);
        out += ",\n";
        member("url");
        appendJsonString(out, link.url);
        if (link.appName) {
            out += ",\n";
            member("appName");
            appendJsonString(out, *link.appName);
        }
        if (link.keywords) {
            out += ",\n";
            member("keywords");
            out += '[';
            for (qsizetype k = 0; k < link.keywords->size(); ++k) {
                if (k > 0)
                    out += ", ";
                appendJsonString(out, link.keywords->at(k));
            }
            out += ']';
        }
        out += "\n    }";
        out += i + 1 < links.size() ? ",\n" : "\n";
    }
    out += "]\n";
    return out;
}

QList<WebLink> loadLinks() { return readLinks().value_or(QList<WebLink>()); }

std::optional<QList<WebLink>> readLinks()
{
    QFile file(Paths::dataFile());
    if (!file.exists())
        return QList<WebLink>();
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return decodeLinks(file.readAll());
}

SaveOutcome saveLinks(const QList<WebLink>& links)
{
    Paths::ensure();
    SaveOutcome outcome;
    outcome.keptAside = keepUnreadableFileAside(Paths::dataFile());
    outcome.error = writeLibraryFile(encodeLinks(links));
    return outcome;
}

} // namespace vintari
