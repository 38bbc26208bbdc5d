#pragma once

#include "platform/file_io.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vintari {

// Which version of a file a reader saw. Our writes replace files by rename (a new inode) and any
// other write moves the change time, so another write meanwhile gives another stamp.
struct FileStamp {
    std::int64_t inode = -1, size = -1, modifiedNs = -1, changedNs = -1;
    bool operator==(const FileStamp&) const = default;
};
// One stat of the path, following links; a relative path from the open folder `folder` when
// given (many files below one folder are looked up without walking its path each time).
SysResult<FileStamp> fileStamp(const std::string& path, int folder = -100 /* AT_FDCWD */);

// The names of a folder's sub-folders, hidden ones too, read from the folder itself: a stat only
// for entries whose type the file system does not say (and links, which count when they lead to
// a folder).
SysResult<std::vector<std::string>> subfolderNames(const std::string& path);

} // namespace vintari
