#include "ui/icon_loader.h"

#include "icons/icon_render.h"
#include "tasks/background.h"

#include <QThread>

namespace vintari {
namespace {

Image scaledForDisplay(const Image& image, int pixels)
{
    if (image.isVector() || image.raster.width() <= pixels)
        return image;
    return imageFromBitmap(image.raster.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

qsizetype bytesOf(const Image& image)
{
    return std::max<qsizetype>(1, image.isVector() ? image.svg.size() : image.raster.sizeInBytes());
}

// Free of the loader, so a read still running on the pool never touches a loader that is gone.
Image storedIcon(const Paths& paths, const WebLink& link)
{
    if (const QString path = paths.iconPNG(link.id); !path.isEmpty())
        if (Result<Image> stored = readImageFile(path))
            return *stored;
    return renderIcon(std::nullopt, link.name);
}

} // namespace

IconLoader::IconLoader(Paths paths, QObject* parent) : QObject(parent), paths_(std::move(paths))
{
    editorIcons_.setMaxCost(editorCacheBytes);
    rowIcons_.setMaxCost(rowCacheBytes);
}

Image IconLoader::fullIcon(const WebLink& link) const { return storedIcon(paths_, link); }

Image IconLoader::icon(const WebLink& link)
{
    if (const Image* cached = editorIcons_.object(link.id))
        return *cached;
    const Image image = scaledForDisplay(fullIcon(link), editorPixels);
    editorIcons_.insert(link.id, new Image(image), bytesOf(image));
    return image;
}

std::optional<Image> IconLoader::rowIcon(const WebLink& link)
{
    if (const Image* cached = rowIcons_.object(link.id))
        return *cached;
    if (loading_.contains(link.id))
        return std::nullopt;
    loading_.insert(link.id);
    rowQueue_ << link;
    // Rows scrolled past long ago are not read; if shown again they ask again.
    while (rowQueue_.size() > rowBacklog)
        loading_.remove(rowQueue_.takeFirst().id);
    readNextRowIcon();
    return std::nullopt;
}

void IconLoader::forget(const QString& id)
{
    editorIcons_.remove(id);
    rowIcons_.remove(id);
}

void IconLoader::forgetAll()
{
    editorIcons_.clear();
    rowIcons_.clear();
}

void IconLoader::readNextRowIcon()
{
    // One core stays with the window: decoding icons on every core makes scrolling stutter.
    static const int parallelReads = std::clamp(QThread::idealThreadCount() - 1, 1, 2);
    while (rowReads_ < parallelReads && !rowQueue_.isEmpty()) {
        const WebLink link = rowQueue_.takeLast();
        ++rowReads_;
        inBackground(this, [paths = paths_, link] { return scaledForDisplay(storedIcon(paths, link), rowPixels); },
                     [this, id = link.id, version = version_](const Image& image) {
                         --rowReads_;
                         loading_.remove(id);
                         // A save meanwhile made a newer icon; the row asks again.
                         if (version == version_)
                             rowIcons_.insert(id, new Image(image), bytesOf(image));
                         emit ready(id);
                         readNextRowIcon();
                     });
    }
}

} // namespace vintari
