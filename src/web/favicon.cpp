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

QList<QUrl> pageCandidates(const Fetched& page)
{
    static const QRegularExpression linkTag(QStringLiteral(R"(<link\b[^>]*>)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QString html = QString::fromUtf8(page.body.left(scannedBytes));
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
        const QUrl absolute = page.finalUrl.resolved(reference);
        if (!absolute.isValid())
            continue;
        (lowerRel.contains(QLatin1String("apple-touch")) ? touch : icons) << absolute;
    }
    return (touch + icons).mid(0, maxPageCandidates);
}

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
    const QRegularExpression pattern(
        QStringLiteral(R"re(\b%1\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))re").arg(QRegularExpression::escape(name)),
        QRegularExpression::CaseInsensitiveOption);
    if (!pattern.isValid())
        return std::nullopt;
    const QRegularExpressionMatch m = pattern.match(tag);
    if (!m.hasMatch())
        return std::nullopt;
    for (int group = 1; group <= 3; ++group)
        if (m.capturedStart(group) >= 0)
            return m.captured(group);
    return std::nullopt;
}

std::optional<Image> fetchFavicon(const QString& page)
{
    const QUrl pageUrl(page, QUrl::StrictMode);
    if (page.isEmpty() || !pageUrl.isValid())
        return std::nullopt;

    QList<QUrl> candidates;
    if (const std::optional<Fetched> fetched = fetch(pageUrl)) {
        candidates += pageCandidates(*fetched);
        if (auto favicon = rootFavicon(fetched->finalUrl))
            candidates << *favicon;
    }
    if (auto favicon = rootFavicon(pageUrl))
        candidates << *favicon;

    QSet<QString> seen;
    std::optional<Image> best;
    int bestSize = 0;
    for (const QUrl& candidate : candidates) {
        const QString key = candidate.toString(QUrl::FullyEncoded);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        const std::optional<Fetched> fetched = fetch(candidate);
        if (!fetched)
            continue;
        std::optional<Image> image = decodeImage(fetched->body);
        if (!image || image->size.width() <= 0)
            continue;
        const int px = pixelSize(*image);
        if (px > bestSize) {
            best = std::move(image);
            bestSize = px;
        }
        if (bestSize >= largeEnough)
            return best;
    }
    return best;
}

} // namespace vintari
