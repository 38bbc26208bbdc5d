#pragma once

#include "context/context.h"
#include "launcher/launcher_keywords.h"

#include <QList>
#include <QString>

#include <optional>

namespace vintari {

// What the window does once as it starts, apart from showing the library. Each gives the
// alert to queue, or nothing when all went well.

// Before the library is read: files moved from the old layout, the folders made.
std::optional<QString> prepareLibraryPlace(const Context& context);
// The launchers a keyword pass over the whole library could not update.
std::optional<QString> keywordFailuresText(const QList<KeywordFailure>& failures);
// On the pool, so the editor's first Chinese keystroke need not wait for the pinyin data.
void warmUpPinyinInBackground();

} // namespace vintari
