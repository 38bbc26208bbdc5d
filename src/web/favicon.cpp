#include "web/favicon.h"

#include "keywords/unicode_text.h"
#include "web/fetch.h"

#include <QRegularExpression>
#include <QSet>

namespace vintari {
namespace {

constexpr qsizetype scannedBytes = 400000;
constexpr int largeEnough = 180;
// A hostile page may declare thousands of icons; the first ones are what sites mean.
constexpr qsizetype maxPageCandidates = 64;

bool isSpace(QChar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

} // namespace

QList<QUrl> pageIconCandidates(const QByteArray& body, const QUrl& pageUrl)
{
    static const QRegularExpression linkTag(QStringLiteral(R"(<link\b[^>]*>)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QString html = QString::fromUtf8(body.left(scannedBytes));
    QList<QUrl> touch, icons;
    for (auto it = linkTag.globalMatch(html); it.hasNext();) {
        const QString tag = it.next().captured(0);
        const std::optional<QString> rel = htmlAttr(tag, QStringLiteral("rel"));
        if (!rel)
            continue;
        const QString lowerRel = rel->toLower();
        if (!lowerRel.contains(QLatin1String("icon")))
            continue;
        const std::optional<QString> href = htmlAttr(tag, QStringLiteral("href"));
        if (!href)
            continue;
        const QUrl reference(trimSpacesAndTabs(*href), QUrl::StrictMode);
        if (!reference.isValid())
            continue;
        const QUrl absolute = pageUrl.resolved(reference);
        if (!absolute.isValid())
            continue;
        (lowerRel.contains(QLatin1String("apple-touch")) ? touch : icons) << absolute;
    }
    return (touch + icons).mid(0, maxPageCandidates);
}

namespace {

std::optional<QUrl> rootFavicon(const QUrl& url)
{
    std::optional<QUrl> root = origin(url);
    if (root)
        root->setPath(QStringLiteral("/favicon.ico"));
    return root;
}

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

namespace {

// The icon addresses to try, best first, and whether the page answered from a private address
// (without an answer, only the typed site's own favicon.ico is left, the address the user gave).
struct Candidates {
    QList<QUrl> urls;
    bool pageIsPrivate = true;
};

Candidates iconCandidates(const QUrl& pageUrl, const FetchLimits& limits)
{
    FetchLimits pageLimits = limits;
    pageLimits.maxBytes = scannedBytes; // the head of a longer page still names its icons
    pageLimits.keepHead = true;
    Candidates found;
    if (const Result<Fetched> fetched = fetch(pageUrl, pageLimits)) {
        found.pageIsPrivate = fetched->privatePeer;
        found.urls += pageIconCandidates(fetched->body, fetched->finalUrl);
        if (auto favicon = rootFavicon(fetched->finalUrl))
            found.urls << *favicon;
    }
    if (auto favicon = rootFavicon(pageUrl))
        found.urls << *favicon;
    QSet<QString> seen;
    found.urls.removeIf([&](const QUrl& url) {
        const QString key = url.toString(QUrl::FullyEncoded);
        const bool again = seen.contains(key);
        seen.insert(key);
        return again;
    });
    return found;
}

} // namespace

std::optional<Image> fetchFavicon(const QString& page, std::chrono::milliseconds budget,
                                  const std::function<void(const Failure&)>& refused)
{
    const QUrl pageUrl(page, QUrl::StrictMode);
    if (page.isEmpty() || !pageUrl.isValid())
        return std::nullopt;
    FetchLimits limits;
    limits.deadline = std::chrono::steady_clock::now() + budget;
    const Candidates candidates = iconCandidates(pageUrl, limits);
    // A page elsewhere cannot send us to this machine or its network, by a redirect neither.
    limits.privatePeers = candidates.pageIsPrivate;

    std::optional<Image> best;
    for (const QUrl& candidate : candidates.urls) {
        const Result<Fetched> fetched = fetch(candidate, limits);
        if (!fetched)
            continue;
        // The budget covers decoding too: what arrived after it is not decoded.
        if (std::chrono::steady_clock::now() > *limits.deadline)
            break;
        Result<Image> image = decodeImage(fetched->body);
        if (!image) {
            if (refused)
                refused(Failure{image.error().kind, image.error().code, candidate.toDisplayString(), image.error().detail});
            continue;
        }
        if (image->size.width() > 0 && (!best || pixelSize(*image) > pixelSize(*best)))
            best = std::move(*image);
        if (best && pixelSize(*best) >= largeEnough)
            break;
    }
    return best;
}

} // namespace vintari
