#include "launcher/launcher_keywords.h"

#include "keywords/keyword_list.h"
#include "platform/plist_dict.h"
#include "launcher/info_plist.h"
#include "launcher/keyword_memo.h"
#include "launcher/tool_runner.h"
#include "context/context.h"
#include "library/paths.h"
#include "text/std_text.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <sys/xattr.h>

namespace vintari {
namespace {

bool sameStamp(const SysResult<FileStamp>& now, const FileStamp& before) { return now && *now == before; }

void setOrRemove(PlistDict& info, const char* key, const QStringList& values)
{
    if (values.isEmpty())
        info.remove(key);
    else
        info.setStringList(key, utf8List(values));
}

// Whether the file system of the launchers takes extended attributes: once one says it does
// not, the rest of a pass does not ask again.
struct AttributeSupport {
    bool unsupported = false;
};

Result<bool> applyKeywords(const Context& context, const QStringList& keywords, const QString& bundlePath,
                           const QStringList& desktopExtras, AttributeSupport& attributes)
{
    const QString infoPath = bundlePath + "/Contents/Info.plist";
    Result<PlistDict> info = readInfoPlist(infoPath);
    if (!info)
        return failed(info.error());

    // Stale keywords from older builds must never linger; whether there were any does not matter.
    if (!attributes.unsupported && ::removexattr(QFile::encodeName(bundlePath).constData(), "com.apple.metadata:kMDItemKeywords") != 0
        && (errno == EOPNOTSUPP || errno == ENOTSUP))
        attributes.unsupported = true;

    const QStringList current = textList(info->stringList(altNamesKey).value_or(std::vector<std::string>()));
    const QStringList currentExtras = textList(info->stringList(desktopExtrasKey).value_or(std::vector<std::string>()));
    if (current == keywords && currentExtras == desktopExtras) {
        // An entry of an older layout runs a program named after the identifier, which
        // desktop search matches against what users type: register it again.
        const QString id = fromUtf8(info->string("CFBundleIdentifier").value_or(std::string()));
        const QFileInfo oldProgram(context.paths.dataHome + QStringLiteral("/vintari/launch/") + id);
        if (id.isEmpty() || id.contains('/') || !oldProgram.isSymLink())
            return false;
        if (Result<> registered = runTool(context, Tool::Lsregister, {"-f", bundlePath}); !registered)
            return failed(registered.error());
        return false;
    }
    setOrRemove(*info, altNamesKey, keywords);
    setOrRemove(*info, desktopExtrasKey, desktopExtras);

    if (Result<> written = writeInfoPlist(infoPath, *info); !written)
        return failed(written.error());

    const QList<std::pair<Tool, QStringList>> steps{{Tool::Codesign, {"--force", "--deep", "-s", "-", bundlePath}},
                                                    {Tool::Touch, {bundlePath}},
                                                    {Tool::Lsregister, {"-f", bundlePath}},
                                                    {Tool::Mdimport, {bundlePath}}};
    for (const auto& [tool, arguments] : steps)
        if (Result<> ran = runTool(context, tool, arguments); !ran)
            return failed(ran.error());
    return true;
}

} // namespace

Result<bool> applyKeywords(const Context& context, const QStringList& keywords, const QString& bundlePath, const QStringList& desktopExtras)
{
    AttributeSupport attributes;
    return applyKeywords(context, keywords, bundlePath, desktopExtras, attributes);
}


namespace {

using Learnt = QList<std::pair<QString, std::optional<KeywordMemoEntry>>>;

// The memo after a pass: what it learnt in, what it found stale out, and on a pass over the
// whole library only the links still there.
void rememberPass(const Paths& paths, const KeywordMemo& memo, const QList<WebLink>& links, KeywordScope scope, const Learnt& learnt)
{
    KeywordMemo next;
    if (scope == KeywordScope::WholeLibrary) {
        for (const WebLink& link : links)
            if (const auto known = memo.constFind(link.id); known != memo.cend())
                next.insert(link.id, *known);
    } else {
        next = memo;
    }
    for (const auto& [id, entry] : learnt) {
        if (entry)
            next.insert(id, *entry);
        else
            next.remove(id);
    }
    if (Result<> written = writeKeywordMemo(paths, next); !written)
        qWarning().noquote() << describe(written.error()); // only time is lost: the next pass reads every launcher
}

} // namespace

KeywordPass syncAllKeywords(const Context& context, const QList<WebLink>& links, KeywordScope scope)
{
    KeywordPass pass;
    pass.keywords.reserve(links.size());
    const KeywordMemo memo = links.isEmpty() ? KeywordMemo() : readKeywordMemo(context.paths);
    // What this pass learnt; the memo is written only when that changes it.
    Learnt learnt;
    qsizetype confirmed = 0;
    AttributeSupport attributes;
    // Each launcher's Info.plist is looked up from the launchers' folder, not from the root.
    const int apps = ::open(QFile::encodeName(context.paths.appsDir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const auto closeApps = qScopeGuard([apps] {
        if (apps >= 0)
            ::close(apps);
    });
    for (const WebLink& link : links) {
        const QString bundle = link.appName ? context.paths.launcherPath(*link.appName) : QString();
        const auto infoPath = [&] { return QFile::encodeName(bundle + QStringLiteral("/Contents/Info.plist")).toStdString(); };
        const auto relativeInfoPath = [&] { return QFile::encodeName(*link.appName + QStringLiteral("/Contents/Info.plist")).toStdString(); };
        if (bundle.isEmpty()) {
            pass.keywords << searchKeywords(link); // no launcher to update
            continue;
        }
        const SysResult<FileStamp> before = apps >= 0 ? fileStamp(relativeInfoPath(), apps) : fileStamp(infoPath());
        if (!before && !QFileInfo::exists(bundle)) {
            pass.keywords << searchKeywords(link); // its launcher is gone
            continue;
        }
        const QByteArray inputs = keywordInputs(link);
        if (const auto known = memo.constFind(link.id); before && known != memo.cend() && known->inputs == inputs && known->stamp == *before) {
            pass.keywords << known->keywords;
            ++confirmed;
            continue;
        }
        const QStringList keywords = searchKeywords(link);
        pass.keywords << keywords;
        const Result<bool> update = applyKeywords(context, keywords, bundle, desktopSearchExtras(link), attributes);
        if (!update)
            pass.failures << KeywordFailure{link.name, update.error()};
        // Remembered only when this pass read the file as it still is: a rewrite is read back
        // next time, and a write by anyone else meanwhile changes the stamp.
        if (update && !*update && before && sameStamp(fileStamp(infoPath()), *before))
            learnt.append({link.id, KeywordMemoEntry{inputs, *before, keywords}});
        else if (memo.contains(link.id))
            learnt.append({link.id, std::nullopt});
    }
    // A pass over the whole library also forgets links that are gone; one over some links keeps the rest.
    if (!learnt.isEmpty() || (scope == KeywordScope::WholeLibrary && confirmed + learnt.size() < memo.size()))
        rememberPass(context.paths, memo, links, scope, learnt);
    return pass;
}

} // namespace vintari
