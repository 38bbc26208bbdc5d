#pragma once

#include "icons/image.h"
#include "library/web_link.h"
#include "store/edit_target.h"

#include <QHash>
#include <QList>
#include <QObject>

#include <optional>

namespace vintari {

// The windowed mode's model: the library as shown, the running build, the last error and the
// window's editing and deletion targets. Lives on the main thread; builds run on the pool.
class Store : public QObject {
    Q_OBJECT
public:
    // Icons are cached at the largest size a view draws (a 96-point preview at 2×), not at
    // 1024 pixels, so memory follows what is shown.
    static constexpr int cachedIconPixels = 192;

    explicit Store(QObject* parent = nullptr);

    const QList<WebLink>& links() const { return links_; }
    const std::optional<QString>& busy() const { return busy_; }
    const std::optional<QString>& errorText() const { return errorText_; }
    qint64 iconVersion() const { return iconVersion_; }
    const std::optional<EditTarget>& editing() const { return editing_; }
    const std::optional<WebLink>& toDelete() const { return toDelete_; }

    void setErrorText(const std::optional<QString>& text);
    void setEditing(const std::optional<EditTarget>& target);
    void setToDelete(const std::optional<WebLink>& link);

    // The link's icon for display, cached by id.
    Image icon(const WebLink& link);
    // The link's icon at full quality, from its file (or a letter icon), for saving it again.
    Image fullIcon(const WebLink& link) const;
    bool nameTaken(const QString& name, const std::optional<QString>& except) const;
    void save(const std::optional<WebLink>& original, const QString& name, const QString& url,
              const QStringList& keywords, const Image& icon);
    void deleteLink(WebLink link); // by value: callers often pass an element of links()
    void move(const QList<int>& from, int to);

signals:
    void linksChanged();
    void busyChanged();
    void errorTextChanged();
    void iconVersionChanged();
    void editingChanged();
    void toDeleteChanged();

private:
    void finishSave(const std::optional<WebLink>& saved, const QString& error);
    void setBusy(const std::optional<QString>& text);

    QList<WebLink> links_;
    std::optional<QString> busy_;
    std::optional<QString> errorText_;
    qint64 iconVersion_ = 0;
    std::optional<EditTarget> editing_;
    std::optional<WebLink> toDelete_;
    QHash<QString, Image> iconCache_;
};

// Moves the entries at `from` (in their order) to `to`, a position counted before removal.
void moveEntries(QList<WebLink>& list, const QList<int>& from, int to);

} // namespace vintari
