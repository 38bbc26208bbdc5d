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
    SysResult<PlistDict> info = PlistDict::parse(*bytes);
    if (!info && info.error() == EBADMSG)
        return failed(invalidFailure(path, QT_TRANSLATE_NOOP("Failure", "不是属性列表")));
    if (!info)
        return failed(systemFailure(info.error(), path));
    return std::move(*info);
}

Result<> writeInfoPlist(const QString& path, const PlistDict& info)
{
    return replaceFile(path, info.toXml());
}

} // namespace vintari
