#include "cli/keyword_commands.h"

#include "keywords/keyword_list.h"
#include "launcher/launcher_keywords.h"
#include "launcher/launcher_naming.h"
#include "library/link_file.h"

namespace vintari {

int keywordsCommand(const QStringList& args, QTextStream& out)
{
    const QString& name = args[2];
    QList<WebLink> links = loadLinks();
    auto it = std::find_if(links.begin(), links.end(),
                           [&](const WebLink& l) { return sameLauncher(l.name, name); });
    if (it == links.end()) {
        out << QStringLiteral("✗ 没有找到「") << name << QStringLiteral("」\n");
        return 1;
    }
    const QStringList parsed = parseKeywords(args[3]);
    it->keywords = parsed.isEmpty() ? std::nullopt : std::optional<QStringList>(parsed);
    saveLinks(links);
    syncAllKeywords({*it});
    out << QStringLiteral("✓ ") << it->name << QStringLiteral(" 关键词：")
        << searchKeywords(*it).join(' ') << '\n';
    return 0;
}

int syncKeywordsCommand(QTextStream& out)
{
    const QList<WebLink> links = loadLinks();
    syncAllKeywords(links);
    for (const WebLink& link : links)
        out << link.name << QStringLiteral("：") << searchKeywords(link).join(' ') << '\n';
    return 0;
}

} // namespace vintari
