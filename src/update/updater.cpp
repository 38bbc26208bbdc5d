/*
 * Checks for a newer release on timers and on request, and reports through the prompts. Each check
 * reads the manifest address afresh, fetches in the background and ends in handle, which sets
 * available_ and, for manual checks, informs the user or calls showAlert. Choosing to skip stores
 * the version in the preferences, where handle looks at later automatic checks.
 */
#include "update/updater.h"

#include "tasks/background.h"
#include "web/fetch.h"

#include <QSettings>
#include <QtConcurrent>

#include <cstdlib>

namespace vintari {
namespace {

QSettings preferences() { return QSettings(QStringLiteral("Quenmoor"), QStringLiteral("Vintari")); }

// The three arguments are the Chinese, English and Japanese texts. The member functions below also
// write vintari::tr in full, since a plain tr inside a QObject class would find QObject::tr.
QString productName() { return vintari::tr(QStringLiteral("Vintari"), QStringLiteral("Quenmoor"), QStringLiteral("Quenmoor")); }

} // namespace

// With no current version given, "0" stands in; it compares lower than any version with a positive
// part.
Updater::Updater(UpdatePrompts& prompts, QString current, QObject* parent)
    : QObject(parent), prompts_(prompts), current_(current.isEmpty() ? QStringLiteral("0") : std::move(current))
{
    auto* first = new QTimer(this);
    first->setSingleShot(true);
    first->setInterval(15 * 1000);
    auto* repeating = new QTimer(this);
    repeating->setInterval(43200 * 1000);
    // Both timers run automatic checks: one at 15 seconds, then one each 43200 seconds (12 hours)
    // counted from construction. As children of this object they are deleted with it.
    for (QTimer* timer : {first, repeating}) {
        connect(timer, &QTimer::timeout, this, [this] { check(false); });
        timer->start();
        timers_ << timer;
    }
}

QString Updater::manifestAddress()
{
    // Looked up at each check, so a changed preference takes effect without a restart.
    if (const char* env = std::getenv("VTX_UPDATE_URL"))
        return QString::fromLocal8Bit(env);
    const QVariant stored = preferences().value(QStringLiteral("UpdateURL"));
    if (stored.isValid())
        return stored.toString();
    return releaseServerBase() + QStringLiteral("/apps/quenmoor/latest.json");
}

std::optional<LatestRelease> Updater::fetch(const QUrl& address)
{
    FetchLimits limits;
    limits.stallSeconds = 20;
    limits.totalSeconds = 20;
    limits.browserAgent = false;
    limits.only200 = true;
    const std::optional<Fetched> fetched = vintari::fetch(address, limits);
    return fetched ? parseLatestRelease(fetched->body) : std::nullopt;
}

void Updater::check(bool manual)
{
    const QUrl address(manifestAddress(), QUrl::StrictMode);
    // An address that is malformed or relative ends the check here, manual or not; handle is not
    // reached and checkHandled is not emitted.
    if (!address.isValid() || address.isRelative())
        return;
    // The manual flag travels with the callback, so an automatic and a manual check running
    // together each get their own treatment.
    inBackground(this, [address] { return Updater::fetch(address); },
                 [this, manual](const std::optional<LatestRelease>& result) { handle(result, manual); });
}

void Updater::handle(const std::optional<LatestRelease>& result, bool manual)
{
    // Failure does not touch available_, because it says nothing about whether an earlier find
    // still holds.
    if (!result) {
        if (manual)
            prompts_.inform(vintari::tr(QStringLiteral("检查更新失败"), QStringLiteral("Couldn't check for updates"),
                                        QStringLiteral("アップデートを確認できませんでした")),
                            vintari::tr(QStringLiteral("暂时无法获取最新版本信息，请稍后再试。"),
                                        QStringLiteral("Please try again later."),
                                        QStringLiteral("しばらくしてからもう一度お試しください。")));
    } else if (!isNewerVersion(result->version, current_)) {
        // Clears an offer that no longer applies, for example when the manifest has gone back to
        // the current version.
        setAvailable(std::nullopt);
        if (manual)
            prompts_.inform(vintari::tr(QStringLiteral("已是最新版本"), QStringLiteral("You're up to date"),
                                        QStringLiteral("最新バージョンです")),
                            productName() + ' ' + current_);
    } else if (!manual && preferences().value(skipKey) == QVariant(result->version)) {
        setAvailable(std::nullopt);
    } else {
        // Published before the alert opens, so that choosing to skip there can withdraw it again.
        setAvailable(result);
        if (manual)
            showAlert(*result);
    }
    // Emitted last, so after a manual check observers hear of it only once the alert has been
    // answered.
    emit checkHandled();
}

void Updater::showAlert(const LatestRelease& release)
{
    const QString& v = release.version;
    const QString title = vintari::tr(QStringLiteral("新版本 ") + v + QStringLiteral(" 可用"),
                                      QStringLiteral("Version ") + v + QStringLiteral(" is available"),
                                      QStringLiteral("新しいバージョン ") + v + QStringLiteral(" があります"));
    QString body = vintari::tr(QStringLiteral("当前版本 ") + current_, QStringLiteral("You have ") + current_ + '.',
                               QStringLiteral("現在のバージョン ") + current_);
    const QStringList notes = releaseNotes(release, uiLang());
    if (!notes.isEmpty()) {
        // Together with the break that starts each note, this leaves a blank line between the
        // current version and the list.
        body += QStringLiteral("\n");
        for (const QString& line : notes)
            body += QStringLiteral("\n• ") + line;
    }
    const QStringList buttons = {
        vintari::tr(QStringLiteral("下载更新"), QStringLiteral("Download"), QStringLiteral("ダウンロード")),
        vintari::tr(QStringLiteral("跳过此版本"), QStringLiteral("Skip This Version"),
                    QStringLiteral("このバージョンをスキップ")),
        vintari::tr(QStringLiteral("稍后"), QStringLiteral("Later"), QStringLiteral("後で")),
    };
    // The numbers are indexes into the button list, so its order must not change alone. Any other
    // answer keeps the release available.
    switch (prompts_.choose(title, body, buttons)) {
    case 0:
        prompts_.openUrl(releaseURL(release, uiLang(), true, QLatin1String(slug)));
        break;
    case 1:
        preferences().setValue(skipKey, release.version);
        // Withdraws the offer at once; the stored version keeps later automatic checks from
        // bringing it back.
        setAvailable(std::nullopt);
        break;
    default:
        break;
    }
}

void Updater::setAvailable(const std::optional<LatestRelease>& release)
{
    // An unchanged result emits nothing, so a repeated check that finds the same release does not
    // disturb listeners.
    if (available_ == release)
        return;
    available_ = release;
    emit availableChanged();
}

} // namespace vintari
