#include <QByteArray>
#include <QThreadPool>
#include <QtGlobal>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Headless everywhere: tests never need a display.
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    // As the program does: no pool work (an icon still being read, say) outlives main.
    QThreadPool::globalInstance()->waitForDone();
    return status;
}
