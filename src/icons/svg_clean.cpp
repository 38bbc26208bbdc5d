#include "icons/svg_clean.h"

#include "icons/image_sniff.h"

#include <QCoreApplication>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace vintari {
namespace {

bool isLinkAttribute(QStringView qualifiedName)
{
    return qualifiedName == u"href" || qualifiedName.endsWith(u":href");
}

// An inline picture that is a raster: its bytes (base64 or percent-encoded) start with a raster
// signature. Whatever it claims to be, an SVG or anything unknown inside does not pass.
bool isInlineRaster(QStringView value)
{
    const QStringView v = value.trimmed();
    const qsizetype comma = v.indexOf(u',');
    if (!v.startsWith(u"data:", Qt::CaseInsensitive) || comma < 0)
        return false;
    const QStringView header = v.first(comma);
    const QByteArray payload = v.sliced(comma + 1).left(64).toLatin1();
    const QByteArray head = header.endsWith(u";base64", Qt::CaseInsensitive)
                                ? QByteArray::fromBase64(payload.left(payload.size() / 4 * 4))
                                : QByteArray::fromPercentEncoding(payload);
    const ImageKind kind = sniffImage(head);
    return kind != ImageKind::Xml && kind != ImageKind::Gzip && kind != ImageKind::Unknown;
}

bool pointsInside(QStringView value) { return value.trimmed().startsWith(u'#'); }

bool declaresOutsideEntity(const QXmlStreamReader& reader)
{
    for (const QXmlStreamEntityDeclaration& entity : reader.entityDeclarations())
        if (!entity.systemId().isEmpty() || !entity.publicId().isEmpty() || !entity.notationName().isEmpty())
            return true;
    return false;
}


} // namespace

Result<> checkSvgBudget(const QByteArray& document, const SvgBudget& budget)
{
    const QString what = QStringLiteral("SVG");
    if (document.size() > budget.maxBytes)
        return failed({Failure::Kind::TooLarge, int(budget.maxBytes), what, {}});
    int elements = 0, attributes = 0;
    bool inTag = false;
    char quote = 0;
    for (const char c : document) {
        if (quote) {
            quote = c == quote ? 0 : quote;
        } else if (!inTag) {
            if (c == '<') {
                inTag = true;
                attributes = 0;
            }
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '=') {
            if (++attributes > budget.maxAttributesPerElement)
                return failed(invalidFailure(what, QCoreApplication::translate("Image", "一个元素的属性超过 %1 个").arg(budget.maxAttributesPerElement)));
        } else if (c == '>') {
            inTag = false;
            if (++elements > budget.maxElements)
                return failed(invalidFailure(what, QCoreApplication::translate("Image", "元素超过 %1 个").arg(budget.maxElements)));
        }
    }
    return {};
}

Result<QByteArray> cleanSvg(const QByteArray& document, const SvgBudget& budget)
{
    if (Result<> affordable = checkSvgBudget(document, budget); !affordable)
        return failed(affordable.error());
    const Failure malformed = invalidFailure(QStringLiteral("SVG"));
    QXmlStreamReader reader(document);
    reader.setNamespaceProcessing(false);
    // Nested entities ("billion laughs") stop at the first entity that grows past this.
    reader.setEntityExpansionLimit(4096);

    QByteArray out;
    QXmlStreamWriter writer(&out);
    writer.writeStartDocument();
    int depth = 0;
    int skipping = 0; // depth inside a removed element
    bool sawRoot = false;

    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            if (declaresOutsideEntity(reader))
                return failed(invalidFailure(QStringLiteral("SVG"), QCoreApplication::translate("Image", "引用了外部实体")));
            break;
        case QXmlStreamReader::EntityReference:
            return failed(malformed); // an entity that was not declared inside the document
        case QXmlStreamReader::StartElement: {
            ++depth;
            const QStringView name = reader.qualifiedName();
            if (depth == 1) {
                if (name != u"svg" && !name.endsWith(u":svg"))
                    return failed(malformed);
                sawRoot = true;
            }
            if (skipping) {
                ++skipping;
                break;
            }
            const bool isImage = name == u"image" || name.endsWith(u":image");
            bool drop = false;
            for (const QXmlStreamAttribute& a : reader.attributes())
                drop = drop || (isImage && isLinkAttribute(a.qualifiedName()) && !isInlineRaster(a.value()));
            if (drop) {
                skipping = 1;
                break;
            }
            writer.writeStartElement(name.toString());
            for (const QXmlStreamAttribute& a : reader.attributes()) {
                if (isLinkAttribute(a.qualifiedName()) && !pointsInside(a.value()) && !isImage)
                    continue;
                writer.writeAttribute(a.qualifiedName().toString(), a.value().toString());
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            if (skipping)
                --skipping;
            else
                writer.writeEndElement();
            break;
        case QXmlStreamReader::Characters:
            if (!skipping)
                writer.writeCharacters(reader.text().toString());
            break;
        default:
            break; // comments, processing instructions, the document type
        }
        if (out.size() > budget.maxBytes)
            return failed({Failure::Kind::TooLarge, int(budget.maxBytes), QStringLiteral("SVG"), {}});
    }
    if (reader.hasError() || !sawRoot)
        return failed(malformed);
    writer.writeEndDocument();
    return out;
}

} // namespace vintari
