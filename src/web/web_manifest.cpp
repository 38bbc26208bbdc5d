/*
 * Turns a web manifest's JSON into names and a bounded list of icons. readWebManifest walks the
 * icons array in order and hands each entry to manifestIcon, which drops those without a usable
 * address or purpose. A field that is missing or of the wrong type reads as an empty string or
 * list, so one bad entry does not cost the rest.
 */
#include "web/web_manifest.h"

#include "web/page_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vintari {
namespace {

constexpr qsizetype maxIcons = 64;

std::optional<DeclaredIcon> manifestIcon(const QJsonObject& entry, const QUrl& manifestUrl)
{
    const std::optional<QUrl> url = iconAddress(manifestUrl, entry.value(QLatin1String("src")).toString());
    if (!url)
        return std::nullopt;
    const QStringList purposes = splitAsciiSpaces(entry.value(QLatin1String("purpose")).toString().toLower());
    // An absent or blank purpose means "any".
    const bool any = purposes.isEmpty() || purposes.contains(QLatin1String("any"));
    const bool maskable = purposes.contains(QLatin1String("maskable"));
    if (!any && !maskable)
        return std::nullopt; // monochrome only, or a purpose this reader does not know
    DeclaredIcon icon{*url, DeclaredIcon::Kind::Manifest};
    icon.sizes = parseIconSizes(entry.value(QLatin1String("sizes")).toString());
    icon.type = trimAsciiSpaces(entry.value(QLatin1String("type")).toString()).toLower();
    // "any maskable" gives false, since that icon may also be shown uncut; "maskable" alone or
    // beside "monochrome" gives true.
    icon.maskable = !any;
    return icon;
}

} // namespace

std::optional<WebManifest> readWebManifest(const QByteArray& json, const QUrl& manifestUrl)
{
    QByteArray bytes = json;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    WebManifest manifest;
    manifest.name = collapseSpaces(object.value(QLatin1String("name")).toString());
    manifest.shortName = collapseSpaces(object.value(QLatin1String("short_name")).toString());
    for (const QJsonValue& entry : object.value(QLatin1String("icons")).toArray()) {
        // The limit counts icons kept, not entries read.
        if (manifest.icons.size() >= maxIcons)
            break;
        if (std::optional<DeclaredIcon> icon = manifestIcon(entry.toObject(), manifestUrl))
            manifest.icons << *icon;
    }
    return manifest;
}

} // namespace vintari
