/*
 * Picks a short name for a site from its manifest, its page's head or its address. siteName takes
 * the first source that still shows a visible character after cleaning, and leaves the title for
 * last; fetchPageName puts the download in front of it. A title is split into parts, generic ones
 * are dropped, and one is chosen by comparing its ASCII spelling with the host's word.
 * nameFromAddress works from the host alone.
 */
#include "web/site_name.h"

#include "text/unicode_text.h"

#include <QRegularExpression>
#include <QSet>

namespace vintari {
namespace {

// A manifest name longer than this is a description; its short_name is the name.
constexpr qsizetype longName = 24;

// A separator takes its surrounding spaces with it, while the lookarounds leave the neighbouring
// character in its part. A bare hyphen splits only beside Han or kana or after a closing bracket,
// so "Coca-Cola" stays whole.
const QRegularExpression& separators()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(\s+[-–—|·•»~/:]\s+)"                        // spaced: "A - B", "A · B", "A / B"
                       R"(|\s*(?:[|｜丨_–—‖]+|--)\s*)"                // bars, underscores and long dashes anywhere
                       R"(|(?<=[\p{Han}\p{Hiragana}\p{Katakana})）】])\s*[-－]\s*)" // "京东(JD.COM)-正品低价"
                       R"(|\s*[-－]\s*(?=[\p{Han}\p{Hiragana}\p{Katakana}]))"
                       R"(|\s*[-－]\s+|\s+[-－]\s*)"                  // a hyphen spaced on one side
                       R"(|\s*：\s*|:\s+)"),
        QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

QString squeezed(const QString& text)
{
    QString out;
    for (const QChar c : text)
        if (!c.isSpace())
            out += c.toLower();
    return out;
}

bool isGeneric(const QString& part)
{
    // Entries must be lower-case and free of spaces, as squeezed leaves them. Only a whole part
    // counts: "Official Site" is found as "officialsite", while "Home Depot" becomes "homedepot"
    // and stays.
    static const QSet<QString> generic{
        QStringLiteral("首页"), QStringLiteral("主页"), QStringLiteral("官网"), QStringLiteral("官方网站"),
        QStringLiteral("网站首页"), QStringLiteral("官网首页"), QStringLiteral("官方网站首页"), QStringLiteral("首頁"),
        QStringLiteral("欢迎您"), QStringLiteral("欢迎光临"), QStringLiteral("欢迎访问"), QStringLiteral("登录"),
        QStringLiteral("登入"), QStringLiteral("个人网银"), QStringLiteral("home"), QStringLiteral("homepage"),
        QStringLiteral("index"), QStringLiteral("welcome"), QStringLiteral("officialsite"),
        QStringLiteral("officialwebsite"), QStringLiteral("login"), QStringLiteral("signin"),
        QStringLiteral("ホーム"), QStringLiteral("トップ"), QStringLiteral("トップページ"),
        QStringLiteral("ホームページ"), QStringLiteral("公式サイト"), QStringLiteral("公式ホームページ"),
        QStringLiteral("ログイン")};
    return generic.contains(squeezed(part));
}

// "欢迎访问招商银行官网" → "招商银行"; "京东(JD.COM)" → "京东".
QString withoutTrimmings(QString part)
{
    static const QRegularExpression greeting(QStringLiteral(R"(^(?:欢迎访问|欢迎来到|欢迎光临|welcome to\s+|ようこそ)\s*)"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tail(
        QStringLiteral(R"(\s*(?:官方网站首页|官方网站|官网首页|网站首页|官网|首页|公式サイト|公式ホームページ|へようこそ)$)"));
    static const QRegularExpression bracket(QStringLiteral(R"(\s*[（(【\[][^()（）【】\[\]]*[)）】\]]$)"));
    // Each pattern works on what the one before left, and a cut that would leave nothing visible
    // is dropped. The tail goes before the bracket, so "京东(JD.COM)官网" loses 官网, then (JD.COM), and
    // ends as "京东".
    for (const QRegularExpression* pattern : {&greeting, &tail, &bracket}) {
        QString shorter = part;
        shorter.remove(*pattern);
        if (hasVisibleCharacter(shorter))
            part = shorter.trimmed();
    }
    return part;
}

// The word a site's host spells its name with: "www.cmbchina.com" → "cmbchina", "bbc.co.uk" → "bbc".
QString hostWord(const QString& host)
{
    QStringList labels = host.toLower().split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (labels.size() < 2)
        return labels.value(0);
    labels.removeLast();
    static const QSet<QString> secondLevel{QStringLiteral("com"), QStringLiteral("net"), QStringLiteral("org"),
                                           QStringLiteral("gov"), QStringLiteral("edu"), QStringLiteral("ac"),
                                           QStringLiteral("co"), QStringLiteral("ne"), QStringLiteral("or"),
                                           QStringLiteral("go")};
    // "bbc.co.uk" is down to bbc and co here, and co goes too. The size test keeps "co.uk" from
    // emptying the list before last() reads it.
    if (labels.size() > 1 && secondLevel.contains(labels.last()))
        labels.removeLast();
    return labels.last();
}

// Comparable with hostWord: "Stack Overflow" becomes "stackoverflow". A part wholly in Chinese
// gives an empty string, which matches no host word.
QString spelledWord(const QString& part)
{
    QString out;
    for (const QChar c : part)
        if (c.isLetterOrNumber() && c.unicode() < 0x80)
            out += c.toLower();
    return out;
}

QString cleaned(const QString& text) { return cleanName(text).simplified(); }

} // namespace

QString siteNameFromTitle(const QString& title, const QString& host)
{
    QStringList parts;
    for (const QString& part : cleaned(title).split(separators(), Qt::SkipEmptyParts))
        if (hasVisibleCharacter(part) && !isGeneric(part))
            parts << part.trimmed();
    if (parts.isEmpty())
        return {};
    const QString word = host.isEmpty() ? QString() : hostWord(host);
    QString chosen = parts.first();
    // For "Build software · GitHub" on github.com the first part is the fallback, but "GitHub"
    // spells the host's word and wins. Trimmings come off only after this comparison.
    for (const QString& part : std::as_const(parts)) {
        if (!word.isEmpty() && spelledWord(part) == word) {
            chosen = part;
            break;
        }
    }
    return withoutTrimmings(chosen);
}

QString siteName(const SitePage& site)
{
    if (site.manifest) {
        const QString name = withoutTrimmings(cleaned(site.manifest->name));
        const QString shortName = cleaned(site.manifest->shortName);
        // A name of at most 24 UTF-16 units wins; a longer one gives way only to a visible
        // short_name. When neither is visible, the head is asked.
        if (hasVisibleCharacter(name) && (name.size() <= longName || !hasVisibleCharacter(shortName)))
            return name;
        if (hasVisibleCharacter(shortName))
            return shortName;
    }
    if (!site.head)
        return {};
    for (const QString& declared : {site.head->siteName, site.head->applicationName}) {
        const QString name = withoutTrimmings(cleaned(declared));
        if (hasVisibleCharacter(name))
            return name;
    }
    return siteNameFromTitle(site.head->title, site.finalUrl.host());
}

Result<QString> fetchPageName(const FetchSettings& settings, const QString& page, std::chrono::milliseconds budget)
{
    const QUrl pageUrl(page, QUrl::StrictMode);
    if (page.isEmpty() || !pageUrl.isValid())
        return failed(Failure{Failure::Kind::Refused, Failure::Malformed, {}, {}});
    FetchLimits limits;
    // One point in time for the whole call: the manifest's fetch gets only what the page's fetch
    // left over.
    limits.deadline = std::chrono::steady_clock::now() + budget;
    const SitePage site = readSitePage(settings, pageUrl, limits);
    if (site.unreachable)
        return failed(*site.unreachable);
    return siteName(site);
}

QString nameFromAddress(const QUrl& url)
{
    // An address by number names nothing shorter than itself.
    static const QRegularExpression number(QStringLiteral(R"(^[0-9.]+$|:)"));
    if (number.match(url.host()).hasMatch())
        return url.host();
    QString word = hostWord(url.host());
    if (!word.isEmpty())
        word[0] = word[0].toUpper();
    return word;
}

} // namespace vintari
