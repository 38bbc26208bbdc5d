#pragma once

#include "failure/failure.h"
#include "update/release.h"
#include "ui/update_prompts.h"
#include "web/fetch.h"

#include <QList>
#include <QObject>
#include <QTimer>

#include <optional>

namespace vintari {

// Looks for a newer release 15 seconds after start, every 12 hours and on request; publishes
// it in `available` and offers it in an alert for checks the user asked for.
class Updater : public QObject {
    Q_OBJECT
public:
    static constexpr const char* skipKey = "SkippedUpdateVersion";
    static constexpr const char* slug = "quenmoor";

    explicit Updater(UpdatePrompts& prompts, QString current = QStringLiteral(VINTARI_VERSION),
                     FetchSettings fetch = {}, QObject* parent = nullptr);

    const std::optional<LatestRelease>& available() const { return available_; }
    const QString& current() const { return current_; }

    void check(bool manual);
    // A check the user asked for is running (its menu command says so).
    bool checkingOnRequest() const { return checkingOnRequest_; }
    void showAlert(const LatestRelease& release);

    // Downloads and decodes the manifest, or says why there is none; blocking, for a worker
    // thread.
    static Result<LatestRelease> fetch(const FetchSettings& settings, const QUrl& address);
    // The manifest address: VTX_UPDATE_URL, then the "UpdateURL" preference, then the default.
    static QString manifestAddress();

signals:
    void availableChanged();
    void checkingOnRequestChanged();
    // A check's result has been handled (for observers such as tests).
    void checkHandled();

private:
    FetchSettings fetch_;
    void handle(const Result<LatestRelease>& found, bool manual);
    void setCheckingOnRequest(bool checking);
    void setAvailable(const std::optional<LatestRelease>& release);

    UpdatePrompts& prompts_;
    QString current_;
    std::optional<LatestRelease> available_;
    bool checkingOnRequest_ = false;
    QList<QTimer*> timers_;
};

} // namespace vintari
