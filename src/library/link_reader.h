#pragma once

#include "library/web_link.h"

#include <QByteArrayView>
#include <QList>

#include <optional>

namespace vintari {

// The links of a library in the shape this program writes it (and any spacing of it), read in
// one pass without building a JSON document, in half the time of the general route.
// Nothing when the text is anything else, a fault included: then the general decoder reads it
// and says what is wrong, so both routes give the same links for any text.
std::optional<QList<WebLink>> readCommonLinks(QByteArrayView bytes);

} // namespace vintari
