#pragma once

#include <QCoreApplication>

namespace vintari::test {

// Creates the test process's application object of kind App once; it lives until the end.
template <typename App>
void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char arg0[] = "tests";
    static char* argv[] = {arg0, nullptr};
    new App(argc, argv);
}

} // namespace vintari::test
