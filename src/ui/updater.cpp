/*
 * Runs update checks and turns their results into state and alerts. A timer or a manual request
 * enters check, which fetches the manifest in the background and passes the result to handle.
 * There the version is compared with the current one, available_ is updated and, for manual checks
 * only, an alert is shown. Automatic checks stay silent, even when they fail.
 */
#include "ui/updater.h"
#include "language/ui_language.h"
#include "tasks/background.h"
#include "web/fetch.h"

#include <QSettings>
#include <QtConcurrent>

#include <cstdlib>

namespace vintari {
namespace {

QSettings preferences() { return QSettings(QStringLiteral("Quenmoor"), QStringLiteral("Vintari")); }


} // namespace

// An empty current version becomes "0", so each manifest that parses counts as newer, since
// parsing demands a positive version part.
Updater::Updater(UpdatePrompts& prompts, QString current, FetchSettings fetch, QObject* parent)
    : QObject(parent), fetch_(fetch), prompts_(prompts), current_(current.isEmpty() ? QStringLiteral("0") : std::move(current))
{
    auto* first = new QTimer(this);
    first->setSingleShot(true);
    first->setInterval(15 * 1000);
    auto* repeating = new QTimer(this);
    // 43200 seconds are 12 hours. The first run comes after a full interval, which is why the
    // 15-second timer exists beside it.
    repeating->setInterval(43200 * 1000);
    for (QTimer* timer : {first, repeating}) {
        connect(timer, &QTimer::timeout, this, [this] { check(false); });
        timer->start();
        timers_ << timer;
    }
}

QString Updater::manifestAddress()
{
    // Presence alone decides at each step: a variable that is set hides the preference even when
    // its value is no usable address, and check then stops.
    if (const char* env = std::getenv("VTX_UPDATE_URL"))
        return QString::fromLocal8Bit(env);
    const QVariant stored = preferences().value(QStringLiteral("UpdateURL"));
    if (stored.isValid())
        return stored.toString();
    return releaseServerBase() + QStringLiteral("/apps/quenmoor/latest.json");
}

Result<LatestRelease> Updater::fetch(const FetchSettings& settings, const QUrl& address)
{
    FetchLimits limits;
    limits.stallSeconds = 20;
    limits.totalSeconds = 20;
    limits.browserAgent = false;
    limits.only200 = true;
    const Result<Fetched> fetched = vintari::fetch(settings, address, limits);
    if (!fetched)
        return failed(fetched.error());
    Result<LatestRelease> release = parseLatestRelease(fetched->body);
    if (!release) {
        Failure why = release.error();
        // The parser only knows the fixed subject "latest.json"; the address tells the reader
        // which manifest was bad.
        why.subject = address.toDisplayString();
        return failed(why);
    }
    return std::move(*release);
}

void Updater::check(bool manual)
{
    const QUrl address(manifestAddress(), QUrl::StrictMode);
    if (!address.isValid() || address.isRelative()) {
        if (manual)
            prompts_.inform(tr("检查更新失败"), tr("更新地址不对：%1").arg(manifestAddress()));
        return;
    }
    // The flag is raised only after the address has passed, because handle is what lowers it and
    // an early return never gets there. It blocks a second manual check, while automatic ones may
    // still run alongside.
    if (manual) {
        if (checkingOnRequest_)
            return;
        setCheckingOnRequest(true);
    }
    // The worker gets copies of the settings and the address and uses no member of this object.
    inBackground(this, [settings = fetch_, address] { return Updater::fetch(settings, address); },
                 [this, manual](const Result<LatestRelease>& found) { handle(found, manual); });
}

void Updater::setCheckingOnRequest(bool checking)
{
    if (checkingOnRequest_ == checking)
        return;
    checkingOnRequest_ = checking;
    emit checkingOnRequestChanged();
}

void Updater::handle(const Result<LatestRelease>& result, bool manual)
{
    // Lowered before any alert, since inform and choose return only once the user has answered.
    if (manual)
        setCheckingOnRequest(false);
    // A failed check leaves available_ as it was, so a release found earlier is still offered.
    if (!result) {
        if (manual)
            prompts_.inform(tr("检查更新失败"), tr("暂时无法获取最新版本信息，请稍后再试。") + QStringLiteral("\n\n")
                                                    + describe(result.error()));
    } else if (!isNewerVersion(result->version, current_)) {
        setAvailable(std::nullopt);
        if (manual)
            //: The product's name as the update texts show it, followed by its version.
            prompts_.inform(tr("已是最新版本"), tr("Vintari %1").arg(current_));
    } else if (!manual && preferences().value(skipKey) == QVariant(result->version)) {
        // A skipped version is withheld from automatic checks only; a manual check falls through
        // to the last branch and offers it again.
        setAvailable(std::nullopt);
    } else {
        setAvailable(*result);
        if (manual)
            showAlert(*result);
    }
    emit checkHandled();
}

void Updater::showAlert(const LatestRelease& release)
{
    const QString& v = release.version;
    const QString title = tr("新版本 %1 可用").arg(v);
    QString body = tr("当前版本 %1").arg(current_);
    const QStringList notes = releaseNotes(release, uiLang());
    if (!notes.isEmpty()) {
        body += QStringLiteral("\n");
        for (const QString& line : notes)
            body += QStringLiteral("\n• ") + line;
    }
    const QStringList buttons = {
        tr("下载更新"),
        tr("跳过此版本"),
        tr("稍后"),
    };
    // The cases are positions in the button list above, so both must change together. "Later" (2)
    // and a closed alert (-1) change nothing.
    switch (prompts_.choose(title, body, buttons)) {
    case 0:
        prompts_.openUrl(releaseURL(release, uiLang(), thisMachinesDownloadKey(), QLatin1String(slug)));
        break;
    case 1:
        // Stored before the reset: a caller may pass the release held in available_, and clearing
        // that would destroy the string read here.
        preferences().setValue(skipKey, release.version);
        setAvailable(std::nullopt);
        break;
    default:
        break;
    }
}

void Updater::setAvailable(const std::optional<LatestRelease>& release)
{
    // The comparison covers all fields, so changed notes for the same version are also announced.
    if (available_ == release)
        return;
    available_ = release;
    emit availableChanged();
}

} // namespace vintari
