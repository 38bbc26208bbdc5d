#pragma once

#include <QByteArray>

#include <optional>

namespace vintari {

// An SVG document rewritten so that drawing it can never read anything but itself: internal
// entities expanded (under a bound), the document type, processing instructions and comments
// dropped, <image> elements that point anywhere but at inline data removed, and references
// to other documents cut from every element. Nothing when the data is not well-formed XML
// whose root is <svg>, declares an external entity, or expands past `maxBytes`.
std::optional<QByteArray> cleanSvg(const QByteArray& document, qsizetype maxBytes = 8 * 1024 * 1024);

} // namespace vintari
