#include "failure/failure.h"

#include <cerrno>

namespace vintari {

Failure systemFailure(int error, QString subject) { return {Failure::Kind::System, error, std::move(subject), {}}; }
Failure lastSystemFailure(QString subject) { return systemFailure(errno != 0 ? errno : EIO, std::move(subject)); }
Failure invalidFailure(QString subject, QString detail, int code)
{
    return {Failure::Kind::Invalid, code, std::move(subject), std::move(detail)};
}

} // namespace vintari
