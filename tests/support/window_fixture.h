#pragma once

#include "support/application.h"
#include "support/temp_home.h"
#include "ui/dialogs.h"
#include "ui/kitelane_app.h"

#include <QApplication>
#include <QSettings>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

namespace vintari::test {

// Window tests: one application for the process, a fresh home, settings and answered alerts
// for each test, and the window started and shown.
class WindowFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TempHome::base();
        ensureApplication<QApplication>();
    }

    void SetUp() override
    {
        TempHome::reset();
        QSettings("Quenmoor", "Vintari").clear();
        MessageBox::clearAnswered();
    }

    static std::unique_ptr<KitelaneApp> start()
    {
        auto app = std::make_unique<KitelaneApp>(test::context());
        app->window().show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&app->window()));
        app->window().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&app->window()));
        return app;
    }
};

} // namespace vintari::test
