/*
 * Runs real programs through run and runTool and checks what comes back. run reports the exit
 * status, the output and any start error, and leaves the judgement to the caller; runTool turns a
 * non-zero status into a failure with a readable message.
 */
#include "launcher/tool_runner.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace vintari;

TEST(ToolRunner, ReportsStatusAndInterleavedOutput)
{
    // Both streams land in one text in the order they were written.
    const RunResult r = run("/bin/sh", {"-c", "echo out; echo err >&2; exit 3"});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.output, "out\nerr\n");

    EXPECT_EQ(run("/bin/sh", {"-c", "echo only-error >&2"}).output, "only-error\n");
}

TEST(ToolRunner, AProgramThatCannotStartIsASystemFailureAboutItsPath)
{
    const RunResult r = run("/nonexistent/tool", {});
    // An exit status is never negative, so -1 cannot be mistaken for one.
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(r.startError, ENOENT);
    EXPECT_EQ(toolFailure("/nonexistent/tool", r), systemFailure(ENOENT, "/nonexistent/tool"));
}

TEST(ToolRunner, ArgumentsReachTheProgramUntouchedByAnyShell)
{
    const QString hostile = "$(touch /tmp/vintari-pwned) `id` ; \"' *";
    const RunResult r = run("/usr/bin/printf", {"%s", hostile});
    EXPECT_EQ(r.output, hostile);
}

TEST(ToolRunner, OutputLargerThanAPipeBufferCompletes)
{
    // A full pipe blocks the writer, so output must be read while the program runs; waiting for
    // its exit first would hang.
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

TEST(ToolRunner, RunToolFailsOnANonZeroStatusWithTheToolsNameAndOutput)
{
    EXPECT_TRUE(runTool("/bin/sh", {"-c", "exit 0"}));
    const Result<> failed = runTool("/bin/sh", {"-c", "echo broken; exit 3"});
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().kind, Failure::Kind::Tool);
    EXPECT_EQ(failed.error().code, 3);
    EXPECT_EQ(describe(failed.error()), QStringLiteral("sh 失败：“broken”"));
    // With no output to quote, the message gives the status instead.
    EXPECT_EQ(describe(runTool("/bin/sh", {"-c", "exit 5"}).error()), QStringLiteral("sh 失败：状态 5"));
}
