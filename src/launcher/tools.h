#pragma once

#include <QString>

namespace vintari::Tools {

// Where the helper programs live: <own directory>/../libexec/vintari unless overridden.
QString directory();
// Tests point the launcher builder at fake tools; an empty path restores the default.
void setDirectory(const QString& path);

QString osacompile();
QString iconutil();
QString codesign();
QString lsregister();
QString mdimport();
QString touch();

} // namespace vintari::Tools
