#include "launcher/chromium_window.h"

#include "library/regular_file.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>

namespace vintari {
namespace {

// The program name a Chromium-family browser puts before its web apps' desktop file ids, and
// where its user data folder lives under the config home.
struct Variant {
    const char* word; // in the browser's desktop file id
    const char* program;
    const char* userData;
};

constexpr Variant variants[] = {
    {"brave", "brave", "BraveSoftware/Brave-Browser"},
    {"edge", "msedge", "microsoft-edge"},
    {"vivaldi", "vivaldi", "vivaldi"},
    {"google-chrome", "chrome", "google-chrome"},
    {"chromium", "chrome", "chromium"},
};

const Variant& variantOf(const QString& browserId)
{
    const QString id = browserId.toLower();
    for (const Variant& v : variants)
        if (id.contains(QLatin1String(v.word)))
            return v;
    return variants[std::size(variants) - 1];
}

// The browser's app name for an address: its host, "_", its path (percent-encoded).
QString appName(const QString& page)
{
    const QUrl url = QUrl::fromLocalFile(page);
    return url.host(QUrl::FullyEncoded) + '_' + url.path(QUrl::FullyEncoded);
}

// What the browser replaces in a file name: path separators and the characters other file
// systems refuse, control characters included.
QString replaceIllegal(QString text)
{
    for (QChar& c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || QStringView(u"\"*/:<>?\\|").contains(c))
            c = '_';
    return text;
}

} // namespace

QString chromiumWindowClass(const QString& page)
{
    QString name = replaceIllegal(appName(page));
    while (name.endsWith('.') || name.endsWith(' '))
        name.back() = '_';
    while (name.startsWith('_'))
        name.remove(0, 1);
    while (name.endsWith('_'))
        name.chop(1);
    return name;
}

QString chromiumDesktopId(const QString& browserId, const QString& page, const QString& profileDirectory)
{
    return replaceIllegal(QLatin1String(variantOf(browserId).program) + '-' + appName(page) + '-' + profileDirectory)
        .replace(' ', '_');
}

QString chromiumLastProfile(const Paths& paths, const QString& browserId)
{
    const QString localState = QDir(paths.home).filePath(QStringLiteral(".config/") + QLatin1String(variantOf(browserId).userData)
                                                         + QStringLiteral("/Local State"));
    if (const Result<QByteArray> text = readRegularFile(localState, 16 * 1024 * 1024)) {
        const QString last = QJsonDocument::fromJson(*text).object().value(QStringLiteral("profile")).toObject()
                                 .value(QStringLiteral("last_used")).toString();
        // A folder name of the user data folder, nothing that leads out of it.
        if (!last.isEmpty() && !last.contains('/') && last != QLatin1String(".") && last != QLatin1String(".."))
            return last;
    }
    return QStringLiteral("Default");
}

QByteArray startPageHtml(const QString& name, const QString& address)
{
    const QString attribute = address.toHtmlEscaped();
    // The address as a script string: JSON's quoting, and "<" escaped so no text ends the script.
    QString script = QString::fromUtf8(QJsonDocument(QJsonArray{address}).toJson(QJsonDocument::Compact));
    script = script.mid(1, script.size() - 2).replace('<', QStringLiteral("\\u003c"));
    return QStringLiteral("<!doctype html>\n<html><head><meta charset=\"utf-8\">\n<title>%1</title>\n"
                          "<meta http-equiv=\"refresh\" content=\"0;url=%2\">\n"
                          "<script>location.replace(%3);</script>\n</head><body></body></html>\n")
        .arg(name.toHtmlEscaped(), attribute, script)
        .toUtf8();
}

} // namespace vintari
