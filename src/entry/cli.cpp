#include "entry/cli.h"

#include "entry/command_language.h"
#include "keywords/pinyin_dictionary.h"
#include "launcher/layout_migration.h"
#include "text/unicode_text.h"

#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QThreadPool>

#include <cstdio>

namespace vintari {
namespace {

const CommandOption* findOption(const Command& command, const QString& word)
{
    for (const CommandOption& option : command.options)
        if (word == QLatin1String(option.word))
            return &option;
    return nullptr;
}

// The words after the command word: options out, operands counted.
Parsed parseCommand(const Command& command, const QStringList& args)
{
    CommandCall call{&command, {args.mid(0, 2), std::nullopt, {}}};
    const auto error = [&](const QString& reason) { return UsageError{reason, &command}; };
    bool optionsEnded = false;
    for (qsizetype i = 2; i < args.size(); ++i) {
        const QString& word = args[i];
        if (optionsEnded || !word.startsWith('-') || word.size() == 1) {
            call.line.args << word;
        } else if (word == QLatin1String("--")) {
            optionsEnded = true;
        } else if (command.keywordOption && (word == QLatin1String("-k") || word == QLatin1String("--kw"))) {
            if (call.line.keywordText || i + 1 >= args.size())
                return error(QCoreApplication::translate("Command", "%1 要跟一次关键词").arg(word));
            call.line.keywordText = args[++i];
        } else if (const CommandOption* option = findOption(command, word)) {
            if (option->takesValue && i + 1 >= args.size())
                return error(QCoreApplication::translate("Command", "%1 后面缺少值").arg(word));
            call.line.options.insert(word, option->takesValue ? args[++i] : QString());
        } else {
            QStringList known;
            for (const CommandOption& option : command.options)
                known << QString::fromLatin1(option.word);
            if (command.keywordOption)
                known << QStringLiteral("--kw");
            UsageError unknown = error(QCoreApplication::translate("Command", "%1 不认识选项 %2").arg(QLatin1String(command.word), word));
            unknown.meant = nearestWord(word, known);
            return unknown;
        }
    }
    const qsizetype operands = call.line.args.size() - 2;
    if (operands < command.minOperands)
        return error(QCoreApplication::translate("Command", "%1 缺少参数").arg(QLatin1String(command.word)));
    if (operands > command.maxOperands)
        return error(QCoreApplication::translate("Command", "%1 的参数太多：%2").arg(QLatin1String(command.word), call.line.args.last()));
    return call;
}

// Qt's handler, for every message but the ones quietQtStartupNotes drops.
QtMessageHandler qtHandler = nullptr;

void quietQtStartupNotes()
{
    static const bool installed = [] {
        qtHandler = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& where, const QString& message) {
            if (message.startsWith(QLatin1String("QStandardPaths: ")))
                return;
            if (qtHandler)
                qtHandler(type, where, message);
            else
                std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, where, message)));
        });
        return true;
    }();
    (void)installed;
}

} // namespace

Parsed parseArguments(const QStringList& args)
{
    if (args.size() < 2)
        return WindowStart{};
    if (const Command* command = findCommand(args[1]))
        return parseCommand(*command, args);
    if (args[1].startsWith('-') && args[1].size() > 1 && !isApplicationOption(args[1]))
        return UsageError{QCoreApplication::translate("Command", "未知的命令 %1").arg(args[1]), nullptr,
                          nearestWord(args[1], commandWords())};
    return WindowStart{};
}

std::optional<int> dispatch(const Context& context, const Parsed& parsed, QTextStream& out, QTextStream& err,
                            CommandBody (*body)(const Command& command))
{
    if (const auto* usage = std::get_if<UsageError>(&parsed)) {
        err << QStringLiteral("vintari: ") << printable(usage->reason) << '\n';
        if (usage->meant)
            err << QCoreApplication::translate("Command", "是不是要用 %1？").arg(*usage->meant) << '\n';
        if (usage->command)
            err << usageLine(*usage->command) << '\n';
        err << QCoreApplication::translate("Command", "用 vintari --help 查看所有命令。") << '\n';
        return 2;
    }
    const auto* call = std::get_if<CommandCall>(&parsed);
    if (!call)
        return std::nullopt;
    const CommandBody run = body(*call->command);
    if (!run) {
        err << QStringLiteral("vintari: ✗ ") << QCoreApplication::translate("Command", "这个程序不能执行 %1").arg(QLatin1String(call->command->word)) << '\n';
        return 1;
    }
    // Every command that reads the library finds one left in an earlier version's places.
    if (call->command->readsLibrary)
        for (const Failure& failure : migrateLegacyLayout(context).failures)
            err << QStringLiteral("✗ ") << printable(describe(failure)) << '\n';
    return run(context, call->line, out, err);
}

std::optional<int> cli(const Context& context, int argc, char** argv, const CommandProgram& program)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    Parsed parsed = parseArguments(args);
    if (std::holds_alternative<WindowStart>(parsed))
        return std::nullopt;
    const auto* call = std::get_if<CommandCall>(&parsed);
    if (call && program.handOver
        && (!program.body(*call->command) || (call->command->needsFullProgram && call->command->needsFullProgram(context))))
        return program.handOver(argv);
    // Qt's own start-up notes (a missing XDG_RUNTIME_DIR under ssh or cron) are not the
    // user's business; everything else still reaches standard error.
    quietQtStartupNotes();
    // An image that does not decode is reported by the command in its own words; the image
    // library's own warning ("Not enough image data") would only repeat it in another language.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio.warning=false"));
    if (program.prepare)
        program.prepare(call ? call->command : nullptr);
    installCommandTranslation();
    // Read again now that the translation is in: a usage error speaks the user's language.
    if (std::holds_alternative<UsageError>(parsed))
        parsed = parseArguments(args);
    // Files on the descriptors, so a report can tell whether both go to one terminal.
    QFile standardOutput, standardError;
    standardOutput.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered);
    standardError.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);
    QTextStream out(&standardOutput);
    out.setEncoding(QStringConverter::Utf8);
    QTextStream err(&standardError);
    err.setEncoding(QStringConverter::Utf8);
    const std::optional<int> status = dispatch(context, parsed, out, err, program.body);
    if (const std::optional<Failure> dictionary = PinyinDictionary::instanceFailure())
        err << QStringLiteral("vintari: ") << describe(*dictionary) << '\n';
    // Nothing started by the command may outlive it: pool work ends before statics go.
    QThreadPool::globalInstance()->waitForDone();
    out.flush();
    err.flush();
    std::fflush(stdout);
    return status;
}

} // namespace vintari
