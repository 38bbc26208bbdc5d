#include "entry/cli.h"

#include "cli/bookmark_commands.h"
#include "cli/import_command.h"
#include "cli/keyword_commands.h"
#include "cli/self_icon_command.h"

#include "entry/command_memory.h"
#include "icons/gui_context.h"
#include "launcher/layout_migration.h"

#include <QThreadPool>

#include <cstdio>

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

bool isCommandWord(const QString& word)
{
    static const QStringList words{"--help", "-h", "--version", "--import", "--keywords", "--sync-keywords",
                                   "--self-icon", "--import-bookmarks", "--export-bookmarks"};
    return words.contains(word);
}

QString helpText()
{
    return QStringLiteral(
        "用法: vintari [命令]\n"
        "没有命令时打开窗口。\n"
        "\n"
        "  --import 名称 网址 [图标] [-k \"关键词 …\"]   添加或更新网址并生成启动入口\n"
        "                                               图标: 图片文件直接使用；src:文件 与网站图标比大小\n"
        "  --keywords 名称 \"关键词 …\"                   替换网址的关键词\n"
        "  --sync-keywords                              重新应用所有启动入口的搜索名\n"
        "  --self-icon 路径                             把 Vintari 自己的图标写成 PNG\n"
        "  --import-bookmarks 文件 [--folder 文件夹] [-k \"关键词 …\"]\n"
        "                                               把浏览器书签（导出的 HTML、Chromium 的 Bookmarks、\n"
        "                                               Firefox 的 places.sqlite）都生成启动入口\n"
        "  --export-bookmarks 文件                      把所有网址写成浏览器能导入的书签文件\n"
        "  --help, -h                                   显示本帮助\n"
        "  --version                                    显示版本\n"
        "\n"
        "退出状态: 0 成功，1 失败（找不到网址、生成或保存失败），2 用法错误。\n"
        "环境变量: QUENMOOR_HOME 改变所有文件的位置，VTX_UPDATE_URL 改变更新清单的地址。\n");
}

std::optional<int> dispatch(const QStringList& rawArgs, QTextStream& out, QTextStream& err)
{
    if (rawArgs.size() < 2)
        return std::nullopt;
    const ParsedArguments parsed = takeKeywordOption(rawArgs);
    const QStringList& args = parsed.args;
    const QString& command = args[1];

    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        out << helpText();
        return 0;
    }
    if (command == QLatin1String("--version")) {
        out << QStringLiteral("vintari %1\n").arg(QStringLiteral(VINTARI_VERSION));
        return 0;
    }

    if (command == QLatin1String("--import")) {
        if (args.size() < 4) {
            out << QStringLiteral("用法: --import 名称 网址 [图标] [-k \"关键词 …\"]\n");
            return 2;
        }
        return importCommand(args, parsed.keywordText, out, err);
    }
    if (command == QLatin1String("--keywords")) {
        if (args.size() < 4) {
            out << QStringLiteral("用法: --keywords 名称 \"关键词 …\"\n");
            return 2;
        }
        return keywordsCommand(args, out, err);
    }
    if (command == QLatin1String("--import-bookmarks")) {
        if (args.size() < 3) {
            out << QStringLiteral("用法: --import-bookmarks 文件 [--folder 文件夹] [-k \"关键词 …\"]\n");
            return 2;
        }
        return importBookmarksCommand(args, parsed.keywordText, out, err);
    }
    if (command == QLatin1String("--export-bookmarks")) {
        if (args.size() < 3) {
            out << QStringLiteral("用法: --export-bookmarks 文件\n");
            return 2;
        }
        return exportBookmarksCommand(args, out, err);
    }
    if (command == QLatin1String("--sync-keywords"))
        return syncKeywordsCommand(out, err);
    if (command == QLatin1String("--self-icon")) {
        if (args.size() < 3)
            return 2;
        return selfIconCommand(args, err);
    }
    return std::nullopt;
}

std::optional<int> cli(int argc, char** argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.size() < 2 || !isCommandWord(args[1]))
        return std::nullopt;
    prepareCommandMemory();
    // Drawing icons needs an application object; it ends before the command returns. An
    // import makes it only when it draws: a ready raster icon needs none.
    OffscreenApplicationScope drawing;
    if (args[1] == QLatin1String("--self-icon") || args[1] == QLatin1String("--import-bookmarks")
        || args[1] == QLatin1String("--export-bookmarks"))
        OffscreenApplicationScope::ensure();
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    QTextStream err(stderr);
    err.setEncoding(QStringConverter::Utf8);
    // Every command that reads the library finds one left in an earlier version's places.
    if (args[1] != QLatin1String("--help") && args[1] != QLatin1String("-h") && args[1] != QLatin1String("--version")
        && args[1] != QLatin1String("--self-icon"))
        for (const QString& failure : migrateLegacyLayout().failures)
            err << QStringLiteral("✗ ") << failure << '\n';
    const std::optional<int> status = dispatch(args, out, err);
    // Nothing started by the command may outlive it: pool work ends before statics go.
    QThreadPool::globalInstance()->waitForDone();
    out.flush();
    err.flush();
    std::fflush(stdout);
    return status;
}

} // namespace vintari
