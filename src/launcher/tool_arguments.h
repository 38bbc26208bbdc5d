#pragma once

#include <QString>
#include <QStringList>

namespace vintari {

// A helper program's arguments, without building a QCoreApplication: these programs run
// several times per launcher build, and the application object is most of their start-up
// beyond loading Qt itself.
inline QStringList toolArguments(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return args;
}


} // namespace vintari
