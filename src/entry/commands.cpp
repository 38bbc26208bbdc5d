/*
 * Keeps one static table that describes each command: its words, operand limits, options and light
 * body. Lookup by word, the usage line, the help text and the word list all read that table, so
 * they stay in step when a row changes. The table holds source texts, which are translated when
 * they are shown; a translator must therefore be installed before usage or help is built. Two
 * helpers work on words that match no command: one finds the nearest word to a mistyped one, the
 * other recognises Qt's own options.
 */
#include "entry/commands.h"

#include "cli/keyword_commands.h"
#include "cli/library_commands.h"
#include "launcher/stand_in_icons.h"

#include "text/columns.h"

#include <QCoreApplication>

#include <algorithm>

namespace vintari {
namespace {

// Translates at the moment of the call, since the table's strings exist before any translator
// does. A text without a translation comes back as written.
QString text(const char* source) { return QCoreApplication::translate("Command", source); }

// Launchers whose letters stood in for a site out of reach are drawn again by the full program.
bool hasStandInIcons(const Context& context) { return !standInIcons(context.paths).isEmpty(); }

int help(const Context&, const CommandLine&, QTextStream& out, QTextStream&)
{
    out << helpText();
    return 0;
}

int version(const Context&, const CommandLine&, QTextStream& out, QTextStream&)
{
    // VINTARI_VERSION must expand to a string literal, or QStringLiteral does not compile.
    out << QStringLiteral("vintari %1\n").arg(QStringLiteral(VINTARI_VERSION));
    return 0;
}

// The table's spans point at these arrays without copying them, so the arrays must live as long as
// the table. `true` marks a word that is followed by a value.
constexpr CommandOption folderOption[] = {{"--folder", true}};
constexpr CommandOption jsonOption[] = {{"--json", false}};
constexpr CommandOption windowOptions[] = {{"--window", true}, {"--isolated", false}};

// Fields go by position, and `run` comes last: null there means that only the full program has a
// body. "--sync-keywords" has a light body and a `needsFullProgram` test as well, because its need
// for drawing depends on the icons present at that moment. `args` begins with the program and the
// command word, so "--remove" skips two: {vintari, --remove, A, B} gives {A, B}. Row order is also
// the order of the help and of commandWords().
const Command table[] = {
    {"--import", nullptr, QT_TRANSLATE_NOOP("Command", "名称 网址 [图标] [-k \"关键词 …\"] [--window 浏览器 [--isolated]]"),
     QT_TRANSLATE_NOOP("Command", "添加或更新网址并生成启动入口；图标: 图片文件直接使用，src:文件 与网站图标比大小；--window 在浏览器自己的窗口里打开（default 回到标签页），--isolated 用独立的配置"), 2, 3,
     true, windowOptions, true, false, nullptr, nullptr},
    {"--keywords", nullptr, QT_TRANSLATE_NOOP("Command", "名称 \"关键词 …\""),
     QT_TRANSLATE_NOOP("Command", "替换网址的关键词"), 2, 2, false, {}, true, false, nullptr,
     [](const Context& c, const CommandLine& l, QTextStream& out, QTextStream& err) { return keywordsCommand(c, l.args, out, err); }},
    {"--sync-keywords", nullptr, "", QT_TRANSLATE_NOOP("Command", "重新应用所有启动入口的搜索名，清除残留"), 0, 0, false,
     {}, true, false, hasStandInIcons,
     [](const Context& c, const CommandLine&, QTextStream& out, QTextStream& err) { return syncKeywordsCommand(c, out, err); }},
    {"--list", nullptr, "[--json]", QT_TRANSLATE_NOOP("Command", "列出所有网址（名称、网址、关键词以制表符分隔；--json 按资料库的格式）"),
     0, 0, false, jsonOption, true, false, nullptr,
     [](const Context& c, const CommandLine& l, QTextStream& out, QTextStream& err) { return listCommand(c, l.options.contains("--json"), out, err); }},
    {"--remove", nullptr, QT_TRANSLATE_NOOP("Command", "名称 …"),
     QT_TRANSLATE_NOOP("Command", "删除网址（可以一次删几个），启动入口移到回收站"), 1, 10000, false, {}, true, false, nullptr,
     [](const Context& c, const CommandLine& l, QTextStream& out, QTextStream& err) { return removeCommand(c, l.args.mid(2), out, err); }},
    {"--browsers", nullptr, "", QT_TRANSLATE_NOOP("Command", "列出本机浏览器的书签来源（浏览器、配置文件名、文件夹，以制表符分隔），以及能开独立窗口的浏览器（window、--window 用的名字、名称、可用的配置）"),
     0, 0, false, {}, false, false, nullptr, nullptr},
    {"--import-bookmarks", nullptr, QT_TRANSLATE_NOOP("Command", "文件或配置文件夹 [--folder 文件夹] [-k \"关键词 …\"]"),
     QT_TRANSLATE_NOOP("Command", "把浏览器书签（导出的 HTML、Chromium 的 Bookmarks、Firefox 的 places.sqlite，或 --browsers 列出的文件夹）都生成启动入口"),
     1, 1, true, folderOption, true, true, nullptr, nullptr},
    {"--undo-import", nullptr, "", QT_TRANSLATE_NOOP("Command", "删除上一次 --import-bookmarks 添加的网址（只删那些）"), 0, 0, false,
     {}, true, false, nullptr, nullptr},
    {"--export-bookmarks", nullptr, QT_TRANSLATE_NOOP("Command", "文件"),
     QT_TRANSLATE_NOOP("Command", "把所有网址写成浏览器能导入的书签文件"), 1, 1, false, {}, true, true, nullptr, nullptr},
    {"--self-icon", nullptr, QT_TRANSLATE_NOOP("Command", "路径"),
     QT_TRANSLATE_NOOP("Command", "把 Vintari 自己的图标写成 PNG"), 1, 1, false, {}, false, false, nullptr, nullptr},
    {"--help", "-h", "", QT_TRANSLATE_NOOP("Command", "显示本帮助"), 0, 0, false, {}, false, false, nullptr, help},
    {"--version", nullptr, "", QT_TRANSLATE_NOOP("Command", "显示版本"), 0, 0, false, {}, false, false, nullptr, version},
};

// Qt's own application options, which the window takes (with one or two dashes, a value after
// "=" or as the next argument).
constexpr const char* applicationOptions[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon", "qwindowtitle",
    "reverse", "session", "display", "geometry", "style", "stylesheet", "widgetcount", "nograb", "dograb", "name",
    "title", "visual", "ncols", "cmap", "sync", "qmljsdebugger"};

} // namespace

// The span views the static table, so it and pointers into it stay valid while the program runs.
std::span<const Command> commands() { return table; }

// Null for a row without a light body, such as "--import"; the caller must test it before calling.
CommandBody lightCommandBody(const Command& command) { return command.run; }

const Command* findCommand(const QString& word)
{
    // The match is exact and case-sensitive; the alias is tested for null first because most rows
    // have none.
    for (const Command& command : table)
        if (word == QLatin1String(command.word) || (command.alias && word == QLatin1String(command.alias)))
            return &command;
    return nullptr;
}

QString usageLine(const Command& command)
{
    // A command without operands gets its word alone, so that the line does not end in a space.
    const QString operands = text(command.operands);
    return QCoreApplication::translate("Command", "用法: vintari %1").arg(operands.isEmpty() ? QString::fromLatin1(command.word)
                                                          : QString::fromLatin1(command.word) + ' ' + operands);
}

QString helpText()
{
    // Every line fits a terminal of 80 columns, in every language.
    const auto wrapped = [](const QString& paragraph, const QString& indent) {
        QString lines;
        // The indent uses up part of the width: six spaces before a summary leave 80 - 6 = 74
        // columns for its text.
        for (const QString& line : wrapToColumns(paragraph, helpColumns - displayColumns(indent)))
            lines += indent + line + '\n';
        return lines;
    };
    QString help = wrapped(QCoreApplication::translate("Command", "用法: vintari [命令]"), {})
                   + wrapped(QCoreApplication::translate("Command", "没有命令时打开窗口。"), {}) + '\n';
    for (const Command& command : table) {
        QString words = QString::fromLatin1(command.word);
        if (command.alias)
            words += QStringLiteral(", ") + QString::fromLatin1(command.alias);
        const QString operands = text(command.operands);
        help += wrapped(words + (operands.isEmpty() ? QString() : ' ' + operands), QStringLiteral("  "));
        help += wrapped(text(command.summary), QStringLiteral("      "));
    }
    help += '\n';
    help += wrapped(QCoreApplication::translate("Command", "退出状态: 0 成功，1 失败（找不到网址、生成或保存失败），2 用法错误。"), {});
    help += wrapped(QCoreApplication::translate("Command", "环境变量: QUENMOOR_HOME 改变所有文件的位置，VTX_UPDATE_URL 改变更新清单的地址。"), {});
    return help;
}

std::optional<QString> nearestWord(const QString& typed, const QStringList& words)
{
    // Edit distance with transpositions: "--lsit" is one step from "--list".
    const auto distance = [](const QString& a, const QString& b) {
        // d[i][j] is the number of edits that turn the first i characters of `a` into the first j
        // of `b`. The extra row and column stand for an empty prefix, reached by i deletions or j
        // insertions.
        QList<QList<int>> d(a.size() + 1, QList<int>(b.size() + 1));
        for (qsizetype i = 0; i <= a.size(); ++i)
            d[i][0] = int(i);
        for (qsizetype j = 0; j <= b.size(); ++j)
            d[0][j] = int(j);
        for (qsizetype i = 1; i <= a.size(); ++i)
            for (qsizetype j = 1; j <= b.size(); ++j) {
                const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
                // The cheapest of a deletion, an insertion, and a replacement, which costs nothing
                // when the characters are equal.
                d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
                // Two neighbours swapped count as one edit, not two replacements. For "--lsit" and
                // "--list", d[5][5] becomes d[3][3] + 1 = 1, and the equal "t" keeps it at 1. The
                // bounds on i and j keep the indexes from going below zero.
                if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                    d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        return d[a.size()][b.size()];
    };
    std::optional<QString> best;
    int bestDistance = 3; // more than two steps away is another word, not a slip
    // Only a strictly smaller distance replaces the best, so the earlier word wins a tie. Case is
    // folded in `typed` alone, so `words` must be in lower case to match without cost.
    for (const QString& word : words)
        if (const int d = distance(typed.toLower(), word); d < bestDistance) {
            best = word;
            bestDistance = d;
        }
    return best;
}

QStringList commandWords()
{
    QStringList words;
    // Aliases are left out, so "-h" is not in the list.
    for (const Command& command : table)
        words << QString::fromLatin1(command.word);
    return words;
}

bool isApplicationOption(const QString& word)
{
    QStringView name(word);
    if (!name.startsWith(u'-'))
        return false;
    // Reduces the word to its bare name: "--style=fusion" loses two dashes, then everything from
    // "=", and "style" is compared. A lone "-" or "--" leaves an empty name, which matches no
    // option.
    name = name.sliced(name.startsWith(u"--") ? 2 : 1);
    if (const qsizetype equals = name.indexOf(u'='); equals >= 0)
        name = name.first(equals);
    for (const char* option : applicationOptions)
        if (name == QLatin1String(option))
            return true;
    return false;
}

} // namespace vintari
