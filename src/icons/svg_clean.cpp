/*
 * Bounds the cost of an SVG with a raw scan of its bytes, then rebuilds it token by token, so that
 * whatever is not explicitly written to the output is dropped. cleanSvg runs the scan first and
 * creates the parser only if it passes. It then feeds each start, end and text token to SvgCopy,
 * which holds the reader, the writer and the nesting state between calls. Any failure returns an
 * error instead of the partly written output.
 */
#include "icons/svg_clean.h"

#include "icons/image_sniff.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace vintari {
namespace {

// Matches by suffix because the reader runs without namespace processing: xlink:href arrives with
// its prefix, and any other prefix bound to the same namespace must match too.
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
    // A signature sits at the front, so 64 characters are enough and a large picture is not
    // decoded in full. In base64 they give at most 48 bytes; a shorter payload is cut to whole
    // groups of four, 10 characters to 8.
    const QByteArray payload = v.sliced(comma + 1).left(64).toLatin1();
    const QByteArray head = header.endsWith(u";base64", Qt::CaseInsensitive)
                                ? QByteArray::fromBase64(payload.left(payload.size() / 4 * 4))
                                : QByteArray::fromPercentEncoding(payload);
    const ImageKind kind = sniffImage(head);
    // Gzip is refused along with XML because a compressed SVG would otherwise pass as a picture.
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
    // Counts markup characters rather than parsing: each > outside quotes closes one tag, so
    // <g></g> adds two to elements, and each = inside a tag is one attribute.
    int elements = 0, attributes = 0, allAttributes = 0;
    bool inTag = false;
    char quote = 0;
    for (const char c : document) {
        // Inside a quoted value only the same quote character matters, so <a href="x=1>2"> counts
        // as one attribute and one tag. Quotes in text between tags are not tracked, as an
        // apostrophe there opens nothing.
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
            // The count rises before the comparison, so exactly the limit passes and the next one
            // fails.
            if (++attributes > budget.maxAttributesPerElement)
                return failed(Failure{Failure::Kind::TooManyAttributesOnOne, budget.maxAttributesPerElement, what});
            if (++allAttributes > budget.maxAttributes)
                return failed(Failure{Failure::Kind::TooManyAttributes, budget.maxAttributes, what});
        } else if (c == '>') {
            inTag = false;
            if (++elements > budget.maxElements)
                return failed(Failure{Failure::Kind::TooManyElements, budget.maxElements, what});
        }
    }
    return {};
}

namespace {

// Copies the reader's document to the writer one token at a time, leaving out what could
// reach outside it.
class SvgCopy {
public:
    // The reader is held by reference and the writer appends to out, so both must outlive this
    // object.
    SvgCopy(QXmlStreamReader& reader, QByteArray& out) : reader_(reader), writer_(&out) {}

    // False when the element cannot start here: the root is not <svg>.
    bool start()
    {
        // Counted even inside a removed element, because end() lowers it for every end tag.
        ++depth_;
        const QStringView name = reader_.qualifiedName();
        if (depth_ == 1) {
            if (name != u"svg" && !name.endsWith(u":svg"))
                return false;
            sawRoot_ = true;
        }
        // Removing an image sets skipping_ to 1; a child raises it to 2, the child's end brings it
        // back to 1 and the image's own end to 0, where copying resumes.
        if (skipping_) {
            ++skipping_;
            return true;
        }
        const bool isImage = name == u"image" || name.endsWith(u":image");
        // Decided before anything is written, since a started element could not be taken back. One
        // failing link is enough to remove the image.
        for (const QXmlStreamAttribute& a : reader_.attributes()) {
            if (isImage && isLinkAttribute(a.qualifiedName()) && !isInlineRaster(a.value())) {
                skipping_ = 1;
                return true;
            }
        }
        writer_.writeStartElement(name.toString());
        // Other elements stay and lose just the links that do not start with #, so a <use> of a
        // local shape still works. An image that gets here has had its links checked already.
        for (const QXmlStreamAttribute& a : reader_.attributes())
            if (isImage || !isLinkAttribute(a.qualifiedName()) || pointsInside(a.value()))
                writer_.writeAttribute(a.qualifiedName().toString(), a.value().toString());
        return true;
    }

    void end()
    {
        --depth_;
        if (skipping_)
            --skipping_;
        else
            writer_.writeEndElement();
    }

    void text()
    {
        // Entities arrive here expanded, and writeCharacters escapes the text again, so an
        // expanded < cannot become markup.
        if (!skipping_)
            writer_.writeCharacters(reader_.text().toString());
    }

    QXmlStreamWriter& writer() { return writer_; }
    bool sawRoot() const { return sawRoot_; }

private:
    QXmlStreamReader& reader_;
    QXmlStreamWriter writer_;
    int depth_ = 0;
    int skipping_ = 0; // depth inside a removed element
    bool sawRoot_ = false;
};

} // namespace

Result<QByteArray> cleanSvg(const QByteArray& document, const SvgBudget& budget)
{
    if (Result<> affordable = checkSvgBudget(document, budget); !affordable)
        return failed(affordable.error());
    const Failure malformed{Failure::Kind::NotAnImage, 0, QStringLiteral("SVG")};
    QXmlStreamReader reader(document);
    // Names keep their prefixes and xmlns declarations come through as ordinary attributes, so
    // both are copied as they stand.
    reader.setNamespaceProcessing(false);
    // Nested entities ("billion laughs") stop at the first entity that grows past this.
    reader.setEntityExpansionLimit(4096);
    QByteArray out;
    SvgCopy copy(reader, out);
    copy.writer().writeStartDocument();
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            if (declaresOutsideEntity(reader))
                return failed(Failure{Failure::Kind::ExternalEntity, 0, QStringLiteral("SVG")});
            break;
        case QXmlStreamReader::EntityReference:
            return failed(malformed); // an entity that was not declared inside the document
        case QXmlStreamReader::StartElement:
            if (!copy.start())
                return failed(malformed);
            break;
        case QXmlStreamReader::EndElement: copy.end(); break;
        case QXmlStreamReader::Characters: copy.text(); break;
        default: break; // comments, processing instructions, the document type
        }
        // Checked after every token because expanded entities can make the output larger than the
        // input that passed the budget.
        if (out.size() > budget.maxBytes)
            return failed({Failure::Kind::TooLarge, int(budget.maxBytes), QStringLiteral("SVG"), {}});
    }
    // A parse error also ends the loop, so it has to be told apart from a normal end here.
    if (reader.hasError() || !copy.sawRoot())
        return failed(malformed);
    copy.writer().writeEndDocument();
    return out;
}

} // namespace vintari
