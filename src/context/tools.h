#pragma once

#include <QString>

namespace vintari {

// The steps of a launcher build, each with the contract of the outside tool it stands for.
enum class Tool { Osacompile, Iconutil, Codesign, Touch, Lsregister, Mdimport };

// Where the tools live: <installation>/libexec/vintari, run inside this process; or the folder
// a test names, whose programs (stand-ins that fail on purpose) run as processes.
struct Tools {
    QString folder;
    bool inProcess = false;

    static Tools installed();

    // The program of a step: its name in the folder (touch is the system's).
    QString path(Tool tool) const;
};

} // namespace vintari
