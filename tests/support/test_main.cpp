#include <QByteArray>
#include <QThreadPool>
#include <QtGlobal>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Headless everywhere: tests never need a display.
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    // The window's texts as written (Chinese), whatever the machine's language; a test of
    // another language sets VINTARI_TEST_LANGUAGE for the child process it starts.
    qputenv("LANGUAGE", qEnvironmentVariableIsSet("VINTARI_TEST_LANGUAGE") ? qgetenv("VINTARI_TEST_LANGUAGE")
                                                                             : QByteArray("zh_CN"));
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    // As the program does: no pool work (an icon still being read, say) outlives main.
    QThreadPool::globalInstance()->waitForDone();
    return status;
}
