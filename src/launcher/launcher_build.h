#pragma once

#include "context/context.h"

#include "icons/image.h"
#include "launcher/browsers.h"
#include "failure/failure.h"
#include "library/web_link.h"

namespace vintari {

// Builds, seals, installs and registers the link's launcher in appsDir, replacing its previous
// launcher and any launcher at the new name, and refreshes its cached icon. Blocking; returns
// the link with `appName` set, or why the launcher could not be built.
// `browser`: the browser of the link's own window when the caller found it already.
Result<WebLink> installLink(const Context& context, const WebLink& link, const Image& icon,
                            const std::optional<Browser>& browser = std::nullopt);

} // namespace vintari
