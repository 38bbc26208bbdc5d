/*
 * Loads a property list into a dictionary and saves one back, turning a failed read and unparsable
 * content into two different failures, both naming the path.
 */
#include "launcher/info_plist.h"

#include "library/file_replace.h"
#include "platform/file_io.h"

#include <QFile>

namespace vintari {

Result<PlistDict> readInfoPlist(const QString& path)
{
    SysResult<std::string> bytes = readFile(QFile::encodeName(path).toStdString());
    if (!bytes)
        return failed(systemFailure(bytes.error(), path));
    std::optional<PlistDict> info = PlistDict::parse(*bytes);
    if (!info)
        return failed(Failure{Failure::Kind::NotAPropertyList, 0, path});
    return std::move(*info);
}

Result<> writeInfoPlist(const QString& path, const PlistDict& info)
{
    // The text is complete before the file is touched.
    return replaceFile(path, info.toXml());
}

} // namespace vintari
