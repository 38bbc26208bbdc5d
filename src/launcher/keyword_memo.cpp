#include "launcher/keyword_memo.h"

#include "platform/file_io.h"

#include <QFile>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

namespace vintari {
namespace {

// Another version may make other search names from the same link: its memo is not ours.
constexpr std::string_view header = "vintari synced-launchers 2 " VINTARI_VERSION "\n";
constexpr char keywordSeparator = '\x1f';

std::string memoPath(const Paths& paths) { return QFile::encodeName(paths.supportDir + QStringLiteral("/synced-launchers")).toStdString(); }

bool readNumber(std::string_view text, std::int64_t& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// The tab-separated fields of one line; false when there are not exactly `count`.
bool splitFields(std::string_view line, std::string_view* fields, int count)
{
    for (int i = 0; i < count - 1; ++i) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            return false;
        fields[i] = line.substr(0, tab);
        line.remove_prefix(tab + 1);
    }
    fields[count - 1] = line;
    return line.find('\t') == std::string_view::npos;
}

bool writable(const QString& text)
{
    return !text.contains(QLatin1Char('\t')) && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char(keywordSeparator));
}

} // namespace

QByteArray keywordInputs(const WebLink& link)
{
    // FNV-1a over the UTF-16 units, twice from two starting values: fast and the same in every
    // process. A miss only costs a slow look, so the digest needs no strength against anyone.
    std::uint64_t first = 0xcbf29ce484222325ull, second = 0x84222325cbf29ce4ull;
    const auto add = [&](char16_t unit) {
        first = (first ^ unit) * 0x100000001b3ull;
        second = (second ^ unit) * 0x100000001b3ull;
    };
    const auto addText = [&](const QString& text) {
        for (const QChar c : text)
            add(c.unicode());
        add(0);
    };
    addText(link.name);
    if (link.keywords) {
        add(1);
        for (const QString& keyword : *link.keywords)
            addText(keyword);
    }
    second ^= second >> 29; // the two differ beyond their start
    QByteArray digest(16, '\0');
    std::memcpy(digest.data(), &first, 8);
    std::memcpy(digest.data() + 8, &second, 8);
    return digest;
}

KeywordMemo readKeywordMemo(const Paths& paths)
{
    KeywordMemo memo;
    const SysResult<std::string> bytes = readFile(memoPath(paths));
    if (!bytes || !bytes->starts_with(header))
        return memo;
    std::string_view rest = std::string_view(*bytes).substr(header.size());
    memo.reserve(qsizetype(std::count(rest.begin(), rest.end(), '\n')));
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        if (end == std::string_view::npos)
            break; // a line cut off is no entry
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        std::string_view f[7];
        KeywordMemoEntry entry;
        if (!splitFields(line, f, 7) || f[1].size() != 32 || !readNumber(f[2], entry.stamp.inode)
            || !readNumber(f[3], entry.stamp.size) || !readNumber(f[4], entry.stamp.modifiedNs)
            || !readNumber(f[5], entry.stamp.changedNs))
            continue;
        entry.inputs = QByteArray::fromHex(QByteArray(f[1].data(), qsizetype(f[1].size())));
        if (!f[6].empty())
            for (std::string_view keywords = f[6];;) {
                const std::size_t separator = keywords.find(keywordSeparator);
                entry.keywords << QString::fromUtf8(keywords.substr(0, separator));
                if (separator == std::string_view::npos)
                    break;
                keywords.remove_prefix(separator + 1);
            }
        memo.insert(QString::fromUtf8(f[0]), std::move(entry));
    }
    return memo;
}

Result<> writeKeywordMemo(const Paths& paths, const KeywordMemo& memo)
{
    std::string text(header);
    for (auto it = memo.cbegin(); it != memo.cend(); ++it) {
        const KeywordMemoEntry& entry = it.value();
        if (!writable(it.key()) || !std::all_of(entry.keywords.cbegin(), entry.keywords.cend(), writable))
            continue; // rare text this format cannot hold: that launcher is simply checked each time
        text += it.key().toStdString();
        text += '\t';
        text += entry.inputs.toHex().toStdString();
        for (const std::int64_t number : {entry.stamp.inode, entry.stamp.size, entry.stamp.modifiedNs, entry.stamp.changedNs})
            text += '\t' + std::to_string(number);
        text += '\t';
        text += entry.keywords.join(QLatin1Char(keywordSeparator)).toStdString();
        text += '\n';
    }
    if (SysResult<> written = writeFileAtomically(memoPath(paths), text, 0600, false); !written)
        return failed(systemFailure(written.error(), QFile::decodeName(memoPath(paths).c_str())));
    return {};
}

} // namespace vintari
