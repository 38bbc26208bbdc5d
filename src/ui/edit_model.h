#pragma once

#include "icons/image.h"
#include "web/fetch.h"
#include "library/web_link.h"

#include <QObject>

#include <functional>
#include <optional>

namespace vintari {

class Store;

// How the editor will obtain the icon.
enum class IconMode { Existing, Image, Letter, Unset };

// The editor's state. Every change emits `changed`, so the sheet redraws.
class EditModel : public QObject {
    Q_OBJECT
public:
    EditModel(const std::optional<WebLink>& original, FetchSettings fetch, QObject* parent = nullptr);

    QString name, url, keywords;
    std::optional<WindowMode> window; // how the link opens: nothing for a tab of the default browser
    IconMode mode = IconMode::Unset;
    std::optional<Image> source;
    bool fetching = false;
    // Save was pressed and is fetching the icon: the fields are frozen until it is handed over.
    bool saving = false;
    // Why the store refused the save (the name was taken meanwhile), shown in the editor.
    std::optional<QString> refusal;
    std::optional<QString> note;

    void setName(const QString& v);
    void setUrl(const QString& v);
    void setKeywords(const QString& v);
    void setWindow(const std::optional<WindowMode>& v);

    // The address to save (see normalizedAddress); empty when it cannot be used.
    QString normalizedURL() const;
    // `name` trimmed of spaces and tabs.
    QString trimmedName() const;
    // The address is a web address, so the site's icon can be looked for.
    bool urlIsWeb() const;
    std::optional<QString> validationError(const Store& store, const std::optional<QString>& exceptId) const;
    Image preview(Store& store, const std::optional<WebLink>& original) const;

    // Looks for the site's icon away from the user-interface thread; `then` runs when done.
    void autoFetch(std::function<void()> then = {});
    void pickImage(QWidget* parent);
    void useLetters();
    // Fetches first when nothing was chosen, hands the entries as they were when Save was
    // pressed to the store, then closes; stays open with `refusal` set when the store refuses.
    void doSave(Store& store, const std::optional<WebLink>& original, std::function<void()> close);

signals:
    void changed();

private:
    FetchSettings fetch_;
    struct Entries {
        QString name, url;
        QStringList keywords;
        std::optional<WindowMode> window;
    };
    void applyFetched(const std::optional<Image>& image, const std::optional<Failure>& unreachable = std::nullopt);
    void hand(Store& store, const std::optional<WebLink>& original, const Entries& entries,
              const std::function<void()>& close);
};

} // namespace vintari
