#include "web/page_head.h"

#include "web/page_text.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <QSet>

#include <cctype>
#include <memory>
#include <mutex>
#include <utility>

namespace vintari {
namespace {

constexpr qsizetype scannedBytes = 400000;
// A hostile page may declare thousands of icons; the first ones are what sites mean.
constexpr qsizetype maxIcons = 64;

QString text(const xmlChar* utf8) { return utf8 ? QString::fromUtf8(reinterpret_cast<const char*>(utf8)) : QString(); }

bool named(const xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

QString attribute(const xmlNode* node, const char* name)
{
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    QString result = text(value);
    xmlFree(value);
    return result;
}

QString contentOf(const xmlNode* node)
{
    xmlChar* value = xmlNodeGetContent(node);
    QString result = collapseSpaces(text(value));
    xmlFree(value);
    return result;
}

// Subtrees a browser never reads as markup of this page (or not with scripts on).
bool skipped(const xmlNode* node)
{
    return named(node, "template") || named(node, "noscript") || named(node, "svg") || named(node, "math");
}

QSet<QString> relTokens(const QString& rel)
{
    QSet<QString> tokens;
    for (const QString& token : splitAsciiSpaces(rel))
        tokens.insert(token.toLower());
    return tokens;
}

struct Reader {
    QUrl pageUrl;
    PageHead head;
    bool baseSeen = false;
    QList<const xmlNode*> links; // resolved once the base is known

    void element(const xmlNode* node);
    void link(const xmlNode* node);
};

void Reader::element(const xmlNode* node)
{
    if (named(node, "base") && !baseSeen) {
        const QString href = attribute(node, "href");
        if (!href.isNull()) {
            baseSeen = true;
            if (std::optional<QUrl> base = iconAddress(pageUrl, href); base && base->scheme() != QLatin1String("data"))
                head.base = *base;
        }
    } else if (named(node, "link")) {
        links << node;
    } else if (named(node, "title") && head.title.isEmpty()) {
        head.title = contentOf(node);
    } else if (named(node, "meta")) {
        const QString property = attribute(node, "property").toLower();
        const QString name = attribute(node, "name").toLower();
        const QString content = collapseSpaces(attribute(node, "content"));
        if ((property == QLatin1String("og:site_name") || name == QLatin1String("og:site_name")) && head.siteName.isEmpty())
            head.siteName = content;
        else if ((name == QLatin1String("application-name") || name == QLatin1String("apple-mobile-web-app-title"))
                 && head.applicationName.isEmpty())
            head.applicationName = content;
    }
}

void Reader::link(const xmlNode* node)
{
    const QSet<QString> rel = relTokens(attribute(node, "rel"));
    if (rel.isEmpty())
        return;
    const std::optional<QUrl> url = iconAddress(head.base, attribute(node, "href"));
    if (!url)
        return;
    if (rel.contains(QStringLiteral("manifest"))) {
        if (!head.manifest && url->scheme() != QLatin1String("data"))
            head.manifest = *url;
        return;
    }
    DeclaredIcon icon{*url};
    if (rel.contains(QStringLiteral("apple-touch-icon")) || rel.contains(QStringLiteral("apple-touch-icon-precomposed")))
        icon.kind = DeclaredIcon::Kind::Touch;
    else if (rel.contains(QStringLiteral("mask-icon")))
        icon.kind = DeclaredIcon::Kind::Mask;
    else if (!rel.contains(QStringLiteral("icon")))
        return;
    icon.sizes = parseIconSizes(attribute(node, "sizes"));
    icon.type = trimAsciiSpaces(attribute(node, "type")).toLower();
    icon.color = trimAsciiSpaces(attribute(node, "color"));
    if (head.icons.size() < maxIcons)
        head.icons << icon;
}

struct DocumentFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

// Depth-first over the elements without recursion: a page may nest thousands deep.
template <typename Visit>
void walkElements(const xmlNode* root, Visit visit)
{
    const xmlNode* node = root;
    while (node) {
        const bool enter = node->type == XML_ELEMENT_NODE && !skipped(node);
        if (enter)
            visit(node);
        if (enter && node->children) {
            node = node->children;
            continue;
        }
        while (node && node != root && !node->next)
            node = node->parent;
        if (!node || node == root)
            break;
        node = node->next;
    }
}

} // namespace

std::optional<QUrl> iconAddress(const QUrl& base, const QString& value)
{
    const QString trimmed = trimAsciiSpaces(value);
    if (trimmed.isEmpty())
        return std::nullopt;
    const QUrl reference(trimmed);
    if (!reference.isValid())
        return std::nullopt;
    const QUrl absolute = base.resolved(reference);
    const QString scheme = absolute.scheme().toLower();
    if (!absolute.isValid() || !(scheme == QLatin1String("http") || scheme == QLatin1String("https")
                                 || scheme == QLatin1String("data")))
        return std::nullopt;
    return absolute;
}

QList<int> parseIconSizes(const QString& sizes)
{
    QList<int> result;
    for (const QString& entry : splitAsciiSpaces(sizes)) {
        if (entry.compare(QLatin1String("any"), Qt::CaseInsensitive) == 0) {
            result << 0;
            continue;
        }
        const qsizetype x = entry.indexOf(QLatin1Char('x'), 0, Qt::CaseInsensitive);
        bool wideOk = false, highOk = false;
        const int wide = entry.left(x).toInt(&wideOk);
        const int high = entry.mid(x + 1).toInt(&highOk);
        if (x > 0 && wideOk && highOk && wide > 0 && high > 0 && !entry.left(x).startsWith('+'))
            result << std::min(std::max(wide, high), 65536);
    }
    return result;
}

namespace {

// libxml2's HTML parser checks each new attribute name against the element's earlier ones, so an
// element with tens of thousands of them costs seconds. The page is cut before the first tag
// with more than this many, or where the page's count passes the second bound: icons and names
// stand in the head, long before. Attributes are counted as runs of text inside a tag, quoted
// values skipped, in one pass over the bytes.
constexpr int maxAttributesPerElement = 1000;
constexpr int maxAttributes = 40000;

qsizetype affordableLength(const QByteArray& utf8)
{
    int attributes = 0, all = 0;
    qsizetype tagStart = -1;
    char quote = 0;
    bool inName = false, value = false;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (tagStart < 0) {
            if (c == '<' && i + 1 < utf8.size() && std::isalpha(static_cast<unsigned char>(utf8[i + 1]))) {
                tagStart = i;
                attributes = -1; // the element's own name is the first run
                inName = false;
            }
        } else if (quote) {
            quote = c == quote ? 0 : quote;
        } else if (c == '"' || c == '\'') {
            quote = c;
            value = false;
        } else if (c == '>') {
            tagStart = -1;
        } else if (c == '=') {
            inName = false;
            value = true; // the run after it is a value, not a name
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '/') {
            inName = false;
        } else if (!inName) {
            inName = true;
            if (std::exchange(value, false))
                continue;
            if (++attributes > maxAttributesPerElement || ++all > maxAttributes)
                return tagStart;
        }
    }
    return utf8.size();
}

} // namespace

PageHead readPageHead(const QByteArray& html, const QUrl& pageUrl, const QByteArray& contentType)
{
    // libxml2 sets itself up once before threads share it (bookmark imports read pages in parallel).
    static std::once_flag initialised;
    std::call_once(initialised, [] { xmlInitParser(); });
    QByteArray utf8 = decodePageText(html.left(scannedBytes), contentType).toUtf8();
    utf8.truncate(affordableLength(utf8));
    Reader reader;
    reader.pageUrl = pageUrl;
    reader.head.base = pageUrl;
    const int options = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET
                        | HTML_PARSE_IGNORE_ENC | HTML_PARSE_COMPACT;
    const std::unique_ptr<xmlDoc, DocumentFree> doc(
        htmlReadMemory(utf8.constData(), int(utf8.size()), nullptr, "UTF-8", options));
    if (!doc)
        return reader.head;
    walkElements(xmlDocGetRootElement(doc.get()), [&](const xmlNode* node) { reader.element(node); });
    // Every link is resolved against the first <base href>, wherever it stands.
    for (const xmlNode* node : std::as_const(reader.links))
        reader.link(node);
    return reader.head;
}

} // namespace vintari
