/*
 * Holds what is typed and chosen in the link editor and turns it into a save in the store. Setters
 * emit `changed` only when a value differs; the icon actions set mode, source and note, and mode
 * decides how both preview and hand draw the icon. doSave copies the entries, then calls hand at
 * once or, while mode is Unset, after autoFetch, whose result moves mode off Unset first.
 */
#include "ui/edit_model.h"

#include "icons/icon_render.h"
#include "keywords/keyword_list.h"
#include "text/unicode_text.h"
#include "ui/store.h"
#include "ui/dialogs.h"
#include "tasks/background.h"
#include "library/address.h"
#include "web/favicon.h"

#include <QPointer>
#include <QUrl>
#include <QtConcurrent>

namespace vintari {

// A new link keeps mode Unset, which makes doSave fetch an icon; an existing one starts as
// Existing, so saving a changed name alone fetches nothing.
EditModel::EditModel(const std::optional<WebLink>& original, FetchSettings fetch, QObject* parent)
    : QObject(parent), fetch_(fetch)
{
    if (original) {
        name = original->name;
        url = original->url;
        keywords = original->keywords.value_or(QStringList()).join(' ');
        window = original->window;
        mode = IconMode::Existing;
    }
}

void EditModel::setWindow(const std::optional<WindowMode>& v)
{
    if (window != v) {
        window = v;
        emit changed();
    }
}

void EditModel::setName(const QString& v)
{
    if (name != v) {
        name = v;
        // The refusal shown may concern the old name. The other setters leave it until the name
        // changes or doSave runs again.
        refusal.reset();
        emit changed();
    }
}

void EditModel::setUrl(const QString& v)
{
    if (url != v) {
        url = v;
        emit changed();
    }
}

void EditModel::setKeywords(const QString& v)
{
    if (keywords != v) {
        keywords = v;
        emit changed();
    }
}

QString EditModel::normalizedURL() const { return normalizedAddress(url).text; }

QString EditModel::trimmedName() const { return trimSpacesAndTabs(name); }

bool EditModel::urlIsWeb() const { return normalizedAddress(url).web; }

// Reports one problem at a time: empty name, then address, then duplicate name. `exceptId` keeps a
// link from clashing with its own name.
std::optional<QString> EditModel::validationError(const Store& store, const std::optional<QString>& exceptId) const
{
    if (trimmedName().isEmpty())
        return tr("请填写名称");
    if (const Address address = normalizedAddress(url); !address.usable())
        return describe(*address.refusal);
    if (store.nameTaken(trimmedName(), exceptId))
        return tr("已经有同名的网址了");
    return std::nullopt;
}

Image EditModel::preview(Store& store, const std::optional<WebLink>& original) const
{
    switch (mode) {
    case IconMode::Existing:
        return original ? store.icon(*original) : renderIcon(std::nullopt, name);
    case IconMode::Image:
        return renderIcon(source, name);
    case IconMode::Letter:
    case IconMode::Unset:
        break;
    }
    // Letter and Unset look alike here; an empty name is drawn as a question mark.
    return renderIcon(std::nullopt, name.isEmpty() ? QStringLiteral("?") : name);
}

void EditModel::autoFetch(std::function<void()> then)
{
    fetching = true;
    emit changed();
    // The settings and address are copied before the work starts, so later typing does not change
    // which page is fetched.
    inBackground(this, [fetch = fetch_, page = normalizedURL()] { return fetchSiteFacts(fetch, page); },
                 [this, then](const SiteFacts& site) {
                     // Applied before `then` runs, because doSave's continuation reads the mode
                     // and source set here.
                     applyFetched(site.icon, site.unreachable);
                     if (then)
                         then();
                 });
}

void EditModel::applyFetched(const std::optional<Image>& image, const std::optional<Failure>& unreachable)
{
    if (image) {
        source = image;
        mode = IconMode::Image;
        // A small icon is still kept as the source with mode Image; 63 pixels brings the note, 64
        // does not.
        const int px = pixelSize(*image);
        if (px < 64)
            note = tr("网站图标太小（%1px），已用它的主色生成文字图标").arg(px);
        else
            note.reset();
    } else {
        // Leaving Unset also means that the next save does not fetch again. An earlier source may
        // remain, but Letter mode ignores it.
        mode = IconMode::Letter;
        // Offline or no such site is said as such: the letters only stand in.
        note = unreachable ? tr("没能打开网站（%1），先用文字图标").arg(describe(*unreachable)) : tr("没取到网站图标，已用文字图标");
    }
    fetching = false;
    emit changed();
}

void EditModel::pickImage(QWidget* parent)
{
    const std::optional<QString> path = FileDialog::openImage(parent);
    if (!path)
        return;
    Result<Image> image = readImageFile(*path);
    if (!image) {
        // Said, not swallowed: the icon stays as it was.
        note = tr("没能读取这张图片：%1").arg(describe(image.error()));
        emit changed();
        return;
    }
    source = std::move(*image);
    mode = IconMode::Image;
    note.reset();
    emit changed();
}

void EditModel::useLetters()
{
    mode = IconMode::Letter;
    source.reset();
    note.reset();
    emit changed();
}

// Does not validate: the caller checks validationError first, as EditView does.
void EditModel::doSave(Store& store, const std::optional<WebLink>& original, std::function<void()> close)
{
    const Entries entries{trimmedName(), normalizedURL(), parseKeywords(keywords), window};
    refusal.reset();
    if (mode != IconMode::Unset) {
        hand(store, original, entries, close);
        return;
    }
    // Set before autoFetch, whose first `changed` makes the view freeze its fields.
    saving = true;
    // The fetch may outlast the store; the guard is then null, and nothing is saved or closed.
    QPointer<Store> storeGuard(&store);
    autoFetch([this, storeGuard, original, entries, close] {
        // Cleared before hand, so that a refusal redraws the editor with its fields usable again.
        saving = false;
        if (storeGuard)
            hand(*storeGuard, original, entries, close);
        emit changed();
    });
}

void EditModel::hand(Store& store, const std::optional<WebLink>& original, const Entries& entries,
                     const std::function<void()>& close)
{
    Image icon;
    switch (mode) {
    case IconMode::Image:
        // Uses the copied name, not the live field, so the icon matches the entry being saved.
        icon = renderIcon(source, entries.name);
        break;
    case IconMode::Existing:
        // The stored icon at full quality, never the display-sized copy.
        icon = original ? store.fullIcon(*original) : renderIcon(std::nullopt, entries.name);
        break;
    default:
        icon = renderIcon(std::nullopt, entries.name);
        break;
    }
    // On refusal `close` is not called, and the entries stay in the editor to be corrected.
    if (const Result<> saved = store.save(original, entries.name, entries.url, entries.keywords, icon, entries.window);
        !saved) {
        refusal = describe(saved.error());
        emit changed();
        return;
    }
    close();
}

} // namespace vintari
