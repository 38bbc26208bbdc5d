// The launcher tools' steps run inside the program; their programs remain for tests' stand-ins.
// Both must keep one contract: the same outcome for every failure, told in the same words.
#include "launcher/tool_runner.h"
#include "library/paths.h"
#include "platform/tool_step.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <gtest/gtest.h>

using namespace vintari;

namespace {

// One command in both its forms: the function to call and the program to run with the same
// arguments. A program name that starts with '/' is run from there, others from the test tool
// folder.
struct StepCase {
    const char* what;
    ToolStep step;
    const char* program;
    QStringList args;
};

// Each case runs first as a step and then as a program on the same folders, so a step that left
// something behind could change the program's answer. A case need not fail; the two only have to
// agree.
TEST(ToolSteps, InTheProcessTheyFailAsTheirProgramsDo)
{
    test::TempHome::reset();
    const QString home = test::paths().home;
    // These folders set up the failures: an icon set without images, a target name already in use,
    // and a bundle without Info.plist. Gone.app is deliberately not created.
    QDir().mkpath(home + "/Empty.iconset");
    QDir().mkpath(home + "/Taken.app");
    QDir().mkpath(home + "/NoInfo.app/Contents");
    const QString toolFolder = QStringLiteral(VINTARI_TEST_TOOL_DIR);
    const StepCase cases[] = {
        {"osacompile usage", osacompileStep, "osacompile", {"-o", home + "/A.app"}},
        {"osacompile script", osacompileStep, "osacompile", {"-o", home + "/A.app", "-e", "do shell script \"x\""}},
        {"osacompile name", osacompileStep, "osacompile", {"-o", home + "/A", "-e", "open location \"https://a.test/\""}},
        {"osacompile taken", osacompileStep, "osacompile", {"-o", home + "/Taken.app", "-e", "open location \"https://a.test/\""}},
        {"iconutil usage", iconutilStep, "iconutil", {"-c", "png", home + "/Empty.iconset", "-o", home + "/x.icns"}},
        {"iconutil empty", iconutilStep, "iconutil", {"-c", "icns", home + "/Empty.iconset", "-o", home + "/x.icns"}},
        {"codesign no bundle", codesignStep, "codesign", {"--force", "--deep", "-s", "-", home + "/Gone.app"}},
        {"codesign usage", codesignStep, "codesign", {"--sign", home + "/NoInfo.app"}},
        {"codesign unsealed", codesignStep, "codesign", {"--verify", home + "/NoInfo.app"}},
        {"lsregister usage", lsregisterStep, "lsregister", {"-x", home + "/NoInfo.app"}},
        {"lsregister no Info.plist", lsregisterStep, "lsregister", {"-f", home + "/NoInfo.app"}},
        {"lsregister nothing to remove", lsregisterStep, "lsregister", {"-u", home + "/NoInfo.app"}},
        {"mdimport", mdimportStep, "mdimport", {home + "/NoInfo.app"}},
        {"touch no folder", touchStep, "/usr/bin/touch", {home + "/missing/file"}},
    };
    // The steps take file names as bytes in the system's encoding, so paths and arguments go
    // through encodeName rather than a plain UTF-8 conversion.
    const ToolPlace place{QFile::encodeName(toolFolder).toStdString(), QFile::encodeName(test::paths().dataHome).toStdString()};
    // The system's touch speaks the locale's language; ours, like our programs, English.
    const QByteArray language = qgetenv("LC_ALL");
    // This changes the test process's own environment, so without the guard below, tests that run
    // later would inherit it. If the variable was unset it comes back empty, which locale lookup
    // treats the same way.
    qputenv("LC_ALL", "C");
    const auto restore = qScopeGuard([&] { qputenv("LC_ALL", language); });
    for (const StepCase& c : cases) {
        std::vector<std::string> args;
        for (const QString& arg : c.args)
            args.push_back(QFile::encodeName(arg).toStdString());
        const ToolOutcome inProcess = c.step(args, place);
        const QString program = QString(c.program).startsWith('/') ? QString(c.program) : toolFolder + '/' + c.program;
        const RunResult ran = run(program, c.args);
        // Only success or failure is compared, not the exact exit status.
        EXPECT_EQ(inProcess.ok(), ran.status == 0) << c.what;
        if (!QString(c.program).startsWith('/')) { // the system's touch says it in its own words
            // A successful step must match a program that printed nothing; a failed one must match
            // the program's whole output, including however stepMessage uses the tool's name.
            EXPECT_EQ(inProcess.ok() ? QString() : QString::fromStdString(stepMessage(c.program, inProcess)), ran.output) << c.what;
        }
    }
}

TEST(ToolSteps, ABuildStepsBundleIsTheProgramsBundle)
{
    test::TempHome::reset();
    const QString home = test::paths().home;
    // Once C++ has read the escapes, the script holds \" around x inside its quoted address, so
    // both builds have to handle escaped quotes.
    const std::string script = "open location \"https://a.test/?q=\\\"x\\\"\"";
    const ToolPlace place{QFile::encodeName(QStringLiteral(VINTARI_TEST_TOOL_DIR)).toStdString(), QFile::encodeName(test::paths().dataHome).toStdString()};
    // Two parent folders let both bundles be called Site.app, so whatever is derived from the
    // bundle's name comes out equal.
    QDir().mkpath(home + "/in");
    QDir().mkpath(home + "/out");
    ASSERT_EQ(osacompileStep({"-o", QFile::encodeName(home + "/in/Site.app").toStdString(), "-e", script}, place).ok(), true);
    ASSERT_EQ(run(QStringLiteral(VINTARI_TEST_TOOL_DIR) + "/osacompile", {"-o", home + "/out/Site.app", "-e", QString::fromStdString(script)}).status, 0);
    for (const char* file : {"Info.plist", "PkgInfo", "MacOS/applet", "Resources/Scripts/main.scpt", "Resources/applet.icns"}) {
        QFile a(home + "/in/Site.app/Contents/" + file), b(home + "/out/Site.app/Contents/" + file);
        // Without this check two files that failed to open would both read as empty and pass as
        // equal.
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << file;
        EXPECT_EQ(a.readAll(), b.readAll()) << file;
    }
    // Sealed in the process, verified by the program.
    ASSERT_EQ(codesignStep({"--force", "--deep", "-s", "-", QFile::encodeName(home + "/in/Site.app").toStdString()}, place).ok(), true);
    EXPECT_EQ(run(QStringLiteral(VINTARI_TEST_TOOL_DIR) + "/codesign", {"--verify", home + "/in/Site.app"}).status, 0);
}

} // namespace
