#pragma once

#include "web/site_page.h"

#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

namespace vintari {

// A page title cut to the site's name: split at its separators ("招商银行 - 首页", "GitHub · Build
// software", "京东(JD.COM)-正品低价"), generic parts ("首页", "Home", "官网", "公式サイト") and
// greetings dropped; the part that spells the host's name, else the first part left. `host` may
// be empty.
QString siteNameFromTitle(const QString& title, const QString& host);

// The name a user would give the site: the manifest's name (its short_name when the name is
// long), else og:site_name, else application-name, else the cleaned title. Empty when the page
// names nothing.
QString siteName(const SitePage& site);

// Fetches the page and says its name: empty when the page names nothing, why when it did not
// answer (or the address is none). Blocking, ends after `budget`.
inline constexpr std::chrono::milliseconds pageNameBudget{15000};
Result<QString> fetchPageName(const FetchSettings& settings, const QString& page, std::chrono::milliseconds budget = pageNameBudget);

// A name for a site whose page cannot be read, from its address: "www.cmbchina.com" → "Cmbchina".
QString nameFromAddress(const QUrl& url);

} // namespace vintari
