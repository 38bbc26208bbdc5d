#include "launcher/build_error.h"
#include "launcher/tool_runner.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace vintari;

TEST(ToolRunner, ReportsStatusAndInterleavedOutput)
{
    const RunResult r = run("/bin/sh", {"-c", "echo out; echo err >&2; exit 3"});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.output, "out\nerr\n");

    EXPECT_EQ(run("/bin/sh", {"-c", "echo only-error >&2"}).output, "only-error\n");
}

TEST(ToolRunner, MissingProgramGivesMinusOneAndADescription)
{
    const RunResult r = run("/nonexistent/tool", {});
    EXPECT_EQ(r.status, -1);
    EXPECT_FALSE(r.output.isEmpty());
}

TEST(ToolRunner, ArgumentsReachTheProgramUntouchedByAnyShell)
{
    const QString hostile = "$(touch /tmp/vintari-pwned) `id` ; \"' *";
    const RunResult r = run("/usr/bin/printf", {"%s", hostile});
    EXPECT_EQ(r.output, hostile);
}

TEST(ToolRunner, OutputLargerThanAPipeBufferCompletes)
{
    const RunResult r = run("/bin/sh", {"-c", "head -c 300000 /dev/zero | tr '\\0' x"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output.size(), 300000);
}

TEST(ToolRunner, InvalidUtf8GivesEmptyOutputButTheStatus)
{
    const RunResult r = run("/bin/sh", {"-c", "printf '\\377\\376'; exit 4"});
    EXPECT_EQ(r.status, 4);
    EXPECT_TRUE(r.output.isEmpty());
}

TEST(BuildErrorValue, DescriptionIsTheMessage)
{
    const BuildError e(QStringLiteral("图标生成失败"));
    EXPECT_EQ(e.msg(), QStringLiteral("图标生成失败"));
    EXPECT_STREQ(e.what(), "图标生成失败");
}
