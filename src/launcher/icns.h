#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>

#include <optional>

namespace vintari {

// One file of an icon set and the ICNS element type that holds it as PNG.
struct IconSetSlot {
    const char* fileName;
    const char* type;
    int pixels;
};
const QList<IconSetSlot>& iconSetSlots();

struct IcnsElement {
    QByteArray type; // four characters
    QByteArray data;
};

// "icns" + big-endian total length, then per element its type, big-endian length
// (8-byte header included) and data.
QByteArray writeIcns(const QList<IcnsElement>& elements);
std::optional<QList<IcnsElement>> readIcns(const QByteArray& bytes);

// The pixel size a PNG's header declares; nothing when the bytes are not a PNG.
std::optional<QSize> pngSize(const QByteArray& bytes);

} // namespace vintari
