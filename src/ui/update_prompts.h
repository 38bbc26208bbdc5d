#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace vintari {

// The modal alerts and the browser the update checker talks through; the window supplies
// real ones, tests answer them.
class UpdatePrompts {
public:
    virtual ~UpdatePrompts() = default;
    // A plain alert with one confirmation button; returns when dismissed.
    virtual void inform(const QString& title, const QString& body) = 0;
    // An alert with up to three buttons; the index of the chosen one, or -1 when closed otherwise.
    virtual int choose(const QString& title, const QString& body, const QStringList& buttons) = 0;
    virtual void openUrl(const QUrl& url) = 0;
};

} // namespace vintari
