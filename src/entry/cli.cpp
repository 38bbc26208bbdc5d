#include "entry/cli.h"

#include "cli/import_command.h"
#include "cli/keyword_commands.h"
#include "cli/self_icon_command.h"

#include <cstdio>
#include <cstdlib>

namespace vintari {

ParsedArguments takeKeywordOption(const QStringList& args)
{
    ParsedArguments parsed{args, std::nullopt};
    qsizetype at = -1;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("-k") || args[i] == QLatin1String("--kw")) {
            at = i;
            break;
        }
    }
    if (at >= 2 && at + 1 < args.size()) {
        parsed.keywordText = args[at + 1];
        parsed.args.remove(at, 2);
    }
    return parsed;
}

std::optional<int> dispatch(const QStringList& rawArgs, QTextStream& out)
{
    if (rawArgs.size() < 2)
        return std::nullopt;
    const ParsedArguments parsed = takeKeywordOption(rawArgs);
    const QStringList& args = parsed.args;
    const QString& command = args[1];

    if (command == QLatin1String("--import")) {
        if (args.size() < 4) {
            out << QStringLiteral("用法: --import 名称 网址 [图标] [-k \"关键词 …\"]\n");
            return 2;
        }
        return importCommand(args, parsed.keywordText, out);
    }
    if (command == QLatin1String("--keywords")) {
        if (args.size() < 4) {
            out << QStringLiteral("用法: --keywords 名称 \"关键词 …\"\n");
            return 2;
        }
        return keywordsCommand(args, out);
    }
    if (command == QLatin1String("--sync-keywords"))
        return syncKeywordsCommand(out);
    if (command == QLatin1String("--self-icon")) {
        if (args.size() < 3)
            return 2;
        return selfIconCommand(args);
    }
    return std::nullopt;
}

bool cli(int argc, char** argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    const std::optional<int> status = dispatch(args, out);
    if (!status)
        return false;
    out.flush();
    std::fflush(stdout);
    std::exit(*status);
}

} // namespace vintari
