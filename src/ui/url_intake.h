#pragma once

#include <QList>
#include <QString>

class QMimeData;

namespace vintari {

// A web address that arrived by paste or drop, with the title its source gave, if any.
struct ArrivedLink {
    QString url;   // normalised
    QString title;
};

// The web addresses in dropped or pasted data, in order and each once: a browser's
// text/x-moz-url (address and title), text/uri-list, or plain text with addresses separated by
// white space (a bare "example.com" counts). Anything that is not a usable web address is left out.
QList<ArrivedLink> arrivedLinks(const QMimeData& data);

} // namespace vintari
