#pragma once

#include <QString>

namespace vintari {

// Where the helper programs live: <installation>/libexec/vintari, or the folder a test names.
struct Tools {
    QString folder;

    static Tools installed();

    QString osacompile() const;
    QString iconutil() const;
    QString codesign() const;
    QString lsregister() const;
    QString mdimport() const;
    QString touch() const;
};

} // namespace vintari
