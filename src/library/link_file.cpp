#include "library/link_file.h"

#include "library/paths.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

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

QByteArray encodeLinks(const QList<WebLink>& links)
{
    QJsonArray array;
    for (const WebLink& link : links) {
        QJsonObject o;
        o.insert("id", link.id);
        o.insert("name", link.name);
        o.insert("url", link.url);
        if (link.appName)
            o.insert("appName", *link.appName);
        if (link.keywords)
            o.insert("keywords", QJsonArray::fromStringList(*link.keywords));
        array.append(o);
    }
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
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
