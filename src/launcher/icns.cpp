/*
 * Packs icon images into an ICNS container, takes one apart again, and reads a PNG's size from its
 * header. Writer and reader share one layout, in which each length counts its own 8-byte header,
 * and the element data passes through unexamined.
 */
#include "launcher/icns.h"

#include <QtEndian>

namespace vintari {

const QList<IconSetSlot>& iconSetSlots()
{
    static const QList<IconSetSlot> table = {
        {"icon_16x16.png", "icp4", 16},       {"icon_16x16@2x.png", "ic11", 32},
        {"icon_32x32.png", "icp5", 32},       {"icon_32x32@2x.png", "ic12", 64},
        {"icon_128x128.png", "ic07", 128},    {"icon_128x128@2x.png", "ic13", 256},
        {"icon_256x256.png", "ic08", 256},    {"icon_256x256@2x.png", "ic14", 512},
        {"icon_512x512.png", "ic09", 512},    {"icon_512x512@2x.png", "ic10", 1024},
    };
    return table;
}

static QByteArray bigEndian32(quint32 v)
{
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

// One element with 10 bytes of data gets length 18, and the file's total is 26.
QByteArray writeIcns(const QList<IcnsElement>& elements)
{
    QByteArray body;
    for (const IcnsElement& e : elements)
        body += e.type.left(4) + bigEndian32(quint32(e.data.size() + 8)) + e.data;
    return "icns" + bigEndian32(quint32(body.size() + 8)) + body;
}

std::optional<QList<IcnsElement>> readIcns(const QByteArray& bytes)
{
    if (bytes.size() < 8 || !bytes.startsWith("icns"))
        return std::nullopt;
    const quint32 total = qFromBigEndian<quint32>(bytes.constData() + 4);
    // Cut-off or padded input is refused here, before any element is read.
    if (total != quint32(bytes.size()))
        return std::nullopt;
    QList<IcnsElement> elements;
    qsizetype at = 8;
    while (at + 8 <= bytes.size()) {
        const quint32 length = qFromBigEndian<quint32>(bytes.constData() + at + 4);
        // A length below 8 could not cover its own header, and a zero would keep the loop in place
        // forever.
        if (length < 8 || at + qsizetype(length) > bytes.size())
            return std::nullopt;
        elements.append({bytes.mid(at, 4), bytes.mid(at + 8, length - 8)});
        at += length;
    }
    // One to seven bytes left over after the last element fail the whole read; a bare header gives
    // an empty list.
    return at == bytes.size() ? std::optional(elements) : std::nullopt;
}

std::optional<QSize> pngSize(const QByteArray& bytes)
{
    // Width and height end at byte 24, right after the chunk name.
    if (bytes.size() < 24 || !bytes.startsWith("\x89PNG\r\n\x1a\n") || bytes.mid(12, 4) != "IHDR")
        return std::nullopt;
    return QSize(int(qFromBigEndian<quint32>(bytes.constData() + 16)), int(qFromBigEndian<quint32>(bytes.constData() + 20)));
}

} // namespace vintari
