#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace vintari {

// What an icon link or a manifest icon declares about itself.
struct DeclaredIcon {
    enum class Kind { Icon, Touch, Mask, Manifest };
    QUrl url;                // absolute
    Kind kind = Kind::Icon;
    QList<int> sizes = {};   // declared edge lengths in pixels; 0 stands for "any"
    QString type = {};       // lower-cased media type, as declared
    QString color = {};      // a mask icon's colour
    bool maskable = false;   // a manifest icon meant to be cut to a shape (purpose "maskable" only)
};

// The parts of a page's head that name its icons and itself, read as a browser reads them.
struct PageHead {
    QUrl base;                              // the page's address, or its <base href>
    QList<DeclaredIcon> icons;              // icon, touch and mask links, in document order
    std::optional<QUrl> manifest;           // the first <link rel=manifest>
    QString title;                          // <title>, white space collapsed
    QString siteName;                       // <meta property=og:site_name>
    QString applicationName;                // <meta name=application-name> or apple-mobile-web-app-title
};

// Parses an HTML document (at most its first 400,000 bytes) with libxml2's HTML parser: comments,
// scripts, templates and noscript are no markup; character references are decoded; rel is a set
// of case-insensitive tokens; links are read in the body too. The text is decoded by the
// Content-Type's charset, else a byte order mark or <meta charset>, else UTF-8 (GB18030 when
// the bytes are not UTF-8). `pageUrl` is where the page finally came from.
PageHead readPageHead(const QByteArray& html, const QUrl& pageUrl, const QByteArray& contentType = {});

// An address a page or manifest names, resolved against `base`: ASCII white space around it
// is no part of it, and only http, https and data: addresses come out.
std::optional<QUrl> iconAddress(const QUrl& base, const QString& value);

// "16x16 32X32 any" → {16, 32, 0}; malformed entries are left out.
QList<int> parseIconSizes(const QString& sizes);

} // namespace vintari
