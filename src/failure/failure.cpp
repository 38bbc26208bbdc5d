/*
 * Builds failures from errno values, joins later ones to the first, and sorts out the kinds that
 * mean damaged data.
 */
#include "failure/failure.h"

#include <cerrno>

namespace vintari {

Failure systemFailure(int error, QString subject) { return {Failure::Kind::System, error, std::move(subject)}; }

Failure lastSystemFailure(QString subject, Failure::Kind otherwise)
{
    // Call this right after the failed call, before another can change errno. Zero gives
    // `otherwise` with code 0.
    return errno != 0 ? systemFailure(errno, std::move(subject)) : Failure{otherwise, 0, std::move(subject)};
}

Failure joined(Failure main, Failure later)
{
    main.also.push_back(std::move(later));
    return main;
}

bool isDamagedData(Failure::Kind kind)
{
    using K = Failure::Kind;
    switch (kind) {
    case K::Unreadable:
    case K::NotJson:
    case K::NotALinkList:
    case K::BadLink:
    case K::Quoted: return true;
    default: return false;
    }
}

} // namespace vintari
