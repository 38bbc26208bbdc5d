#pragma once

#include "failure/failure.h"

#include <QByteArray>

#include <optional>

namespace vintari {

// What an SVG may cost before any XML parser sees it: an icon needs far less, and a document
// past these bounds can take a parser or renderer minutes.
struct SvgBudget {
    qsizetype maxBytes = 8 * 1024 * 1024;
    int maxElements = 20000;
    int maxAttributesPerElement = 256;
    int maxAttributes = 50000; // in the whole document: each is parsed again at every size drawn
};

// Whether the raw document stays within the budget (elements and attributes counted by one
// pass over the bytes); the reason when it does not.
Result<> checkSvgBudget(const QByteArray& document, const SvgBudget& budget = {});

// An SVG document rewritten so that drawing it can never read anything but itself: internal
// entities expanded (under a bound), the document type, processing instructions and comments
// dropped, <image> elements removed unless they hold an inline raster picture (an inline SVG
// could point anywhere again), and references to other documents cut from every element. A
// failure when the data is over the budget, not well-formed XML whose root is <svg>, declares
// an external entity, or expands past the budget's bytes.
Result<QByteArray> cleanSvg(const QByteArray& document, const SvgBudget& budget = {});

} // namespace vintari
