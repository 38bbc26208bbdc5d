/*
 * Fills a temporary folder with shell scripts that stand in for the launcher tools. All start out
 * succeeding silently, a test then replaces single ones, and the scripts share one log that
 * calls() reads back.
 */
#include "support/fake_tools.h"

#include "support/temp_home.h"

#include <QDir>
#include <QFile>

namespace vintari::test {

static const char* const toolNames[] = {"osacompile", "iconutil", "codesign", "lsregister", "mdimport"};

FakeTools::FakeTools()
{
    for (const char* name : toolNames)
        make(name);
    context_ = test::context();
    context_.tools = Tools{dir_.path(), false};
}

FakeTools::~FakeTools() = default;

void FakeTools::make(const QString& tool, int status, const QString& output)
{
    // A quote inside single quotes has to close, escape and reopen them: it's becomes it'\''s.
    QString quoted = output;
    quoted.replace("'", "'\\''");
    const QString script = QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"%1 $*\" >> '%2/calls.log'\nprintf '%s' '%3'\nexit %4\n")
                               .arg(tool, dir_.path(), quoted, QString::number(status));
    const QString path = dir_.path() + '/' + tool;
    // The path may be a link made by useReal; writing without removing it would overwrite the real
    // tool.
    QFile::remove(path);
    writeFile(path, script.toUtf8());
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void FakeTools::useReal(const QString& tool)
{
    const QString path = dir_.path() + '/' + tool;
    QFile::remove(path);
    QFile::link(QStringLiteral(VINTARI_TEST_TOOL_DIR) + '/' + tool, path);
}

QStringList FakeTools::calls() const
{
    return QString::fromUtf8(readFile(dir_.path() + "/calls.log")).split('\n', Qt::SkipEmptyParts);
}

void FakeTools::clearCalls() { QFile::remove(dir_.path() + "/calls.log"); }

} // namespace vintari::test
