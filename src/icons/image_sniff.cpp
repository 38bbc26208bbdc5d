/*
 * Tells what kind of picture some bytes hold from how they begin, maps the raster kinds to a Qt
 * format name, and unpacks gzip data. The binary signatures are tried first, and a look for XML
 * text is the last resort. The gzip kind says nothing of the packed content, so that has to be
 * inflated and sniffed again to be known. No state is kept between calls.
 */
#include "icons/image_sniff.h"

#include <zlib.h>

#include <cerrno>

#include <cstring>

namespace vintari {
namespace {

bool startsWith(const QByteArray& bytes, const char* magic, qsizetype n, qsizetype at = 0)
{
    // The length is passed in because a magic may itself contain NUL bytes, as the icon ones do.
    // The size test comes first so that short data is never read past its end.
    return bytes.size() >= at + n && std::memcmp(bytes.constData() + at, magic, size_t(n)) == 0;
}

// Text that opens like XML: an optional UTF-8 byte order mark, white space, then "<".
bool opensLikeXml(const QByteArray& bytes)
{
    qsizetype i = startsWith(bytes, "\xEF\xBB\xBF", 3) ? 3 : 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    if (i >= bytes.size() || bytes[i] != '<')
        return false;
    // Text has no NUL bytes; binary data that happens to begin with "<" has.
    return !bytes.left(4096).contains('\0');
}

} // namespace

ImageKind sniffImage(const QByteArray& bytes)
{
    if (startsWith(bytes, "\x89PNG\r\n\x1A\n", 8))
        return ImageKind::Png;
    if (startsWith(bytes, "\xFF\xD8\xFF", 3))
        return ImageKind::Jpeg;
    if (startsWith(bytes, "GIF87a", 6) || startsWith(bytes, "GIF89a", 6))
        return ImageKind::Gif;
    // The four bytes between the two tags hold the RIFF size, which differs from file to file and
    // is not compared.
    if (startsWith(bytes, "RIFF", 4) && startsWith(bytes, "WEBP", 4, 8))
        return ImageKind::WebP;
    // Icons and cursors share the layout: reserved 0, type 1 or 2, then a frame count.
    if (startsWith(bytes, "\0\0\1\0", 4) || startsWith(bytes, "\0\0\2\0", 4))
        return bytes.size() >= 6 && (bytes[4] != 0 || bytes[5] != 0) ? ImageKind::Ico : ImageKind::Unknown;
    // Two letters could also begin plain text, so a minimum length is asked for as well.
    if (startsWith(bytes, "BM", 2) && bytes.size() >= 26)
        return ImageKind::Bmp;
    if (startsWith(bytes, "\x1F\x8B", 2))
        return ImageKind::Gzip;
    if (opensLikeXml(bytes))
        return ImageKind::Xml;
    return ImageKind::Unknown;
}

QByteArray rasterFormat(ImageKind kind)
{
    switch (kind) {
    case ImageKind::Png: return "png";
    case ImageKind::Jpeg: return "jpeg";
    case ImageKind::Gif: return "gif";
    case ImageKind::WebP: return "webp";
    case ImageKind::Ico: return "ico";
    case ImageKind::Bmp: return "bmp";
    default: return {};
    }
}

Result<QByteArray> gunzip(const QByteArray& bytes, qsizetype limit)
{
    const QString what = QStringLiteral("gzip");
    z_stream stream{};
    // Adding 16 to the window bits makes zlib accept a gzip wrapper only, and check its trailer.
    if (const int started = inflateInit2(&stream, 16 + MAX_WBITS); started != Z_OK)
        return failed(Failure{Failure::Kind::Quoted, 0, what, QString::fromLatin1(zError(started))});
    bool tooLarge = false;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    QByteArray out;
    char chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        const qsizetype produced = qsizetype(sizeof chunk - stream.avail_out);
        // Tested before appending, so the result never grows past the limit; output of exactly
        // `limit` bytes still passes.
        if (out.size() + produced > limit) {
            tooLarge = true;
            break;
        }
        out.append(chunk, produced);
        if (status == Z_BUF_ERROR && stream.avail_in == 0)
            break; // the data ended before the stream did
    }
    const QString why = QString::fromLatin1(stream.msg ? stream.msg : "");
    inflateEnd(&stream);
    if (tooLarge)
        return failed(Failure{Failure::Kind::TooLarge, int(limit), what});
    // Z_STREAM_END alone means success. Data that stops early leaves no zlib message and becomes
    // NotAnImage, while corrupt data is reported with zlib's own words.
    if (status != Z_STREAM_END)
        return failed(why.isEmpty() ? Failure{Failure::Kind::NotAnImage, 0, what} : Failure{Failure::Kind::Quoted, 0, what, why});
    return out;
}

} // namespace vintari
