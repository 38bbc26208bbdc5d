/*
 * Folds all fields of a link into one hash, each step seeding the next, so equal links hash alike.
 */
#include "library/web_link.h"

#include <QHash>

namespace vintari {

std::size_t hashOf(const WebLink& link)
{
    std::size_t h = qHashMulti(0, link.id, link.name, link.url);
    h = qHashMulti(h, link.appName.has_value(), link.appName.value_or(QString()));
    // Presence is hashed too, which separates absent keywords from an empty list.
    h = qHashMulti(h, link.keywords.has_value());
    if (link.keywords)
        h = qHashRange(link.keywords->begin(), link.keywords->end(), h);
    if (link.window)
        h = qHashMulti(h, link.window->browser, link.window->isolated);
    return h;
}

} // namespace vintari
