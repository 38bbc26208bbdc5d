#include "icons/svg_clean.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace vintari {
namespace {

bool isLinkAttribute(QStringView qualifiedName)
{
    return qualifiedName == u"href" || qualifiedName.endsWith(u":href");
}

bool pointsInside(QStringView value, bool inlineDataAllowed)
{
    const QStringView v = value.trimmed();
    return v.startsWith(u'#') || (inlineDataAllowed && v.startsWith(u"data:", Qt::CaseInsensitive));
}

bool declaresOutsideEntity(const QXmlStreamReader& reader)
{
    for (const QXmlStreamEntityDeclaration& entity : reader.entityDeclarations())
        if (!entity.systemId().isEmpty() || !entity.publicId().isEmpty() || !entity.notationName().isEmpty())
            return true;
    return false;
}

} // namespace

std::optional<QByteArray> cleanSvg(const QByteArray& document, qsizetype maxBytes)
{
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
                return std::nullopt;
            break;
        case QXmlStreamReader::EntityReference:
            return std::nullopt; // an entity that was not declared inside the document
        case QXmlStreamReader::StartElement: {
            ++depth;
            const QStringView name = reader.qualifiedName();
            if (depth == 1) {
                if (name != u"svg" && !name.endsWith(u":svg"))
                    return std::nullopt;
                sawRoot = true;
            }
            if (skipping) {
                ++skipping;
                break;
            }
            const bool isImage = name == u"image" || name.endsWith(u":image");
            bool drop = false;
            for (const QXmlStreamAttribute& a : reader.attributes())
                drop = drop || (isImage && isLinkAttribute(a.qualifiedName()) && !pointsInside(a.value(), true));
            if (drop) {
                skipping = 1;
                break;
            }
            writer.writeStartElement(name.toString());
            for (const QXmlStreamAttribute& a : reader.attributes()) {
                if (isLinkAttribute(a.qualifiedName()) && !pointsInside(a.value(), isImage))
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
        if (out.size() > maxBytes)
            return std::nullopt;
    }
    if (reader.hasError() || !sawRoot)
        return std::nullopt;
    writer.writeEndDocument();
    return out;
}

} // namespace vintari
