#pragma once

#include "context/context.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace vintari::test {

// A tool folder of small shell scripts that record each call ("name arg…" per line) and
// exit with a chosen status after printing a chosen text. `context()` is the temporary
// home's with these tools.
class FakeTools {
public:
    FakeTools();
    ~FakeTools();

    // Makes `tool` print `output` and exit with `status`.
    void make(const QString& tool, int status = 0, const QString& output = {});
    // Replaces `tool` by a real one from the build's tool folder.
    void useReal(const QString& tool);
    QStringList calls() const;
    void clearCalls();
    QString path() const { return dir_.path(); }
    const Context& context() const { return context_; }

private:
    QTemporaryDir dir_;
    Context context_;
};

} // namespace vintari::test
