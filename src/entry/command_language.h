#pragma once

namespace vintari {

// Commands speak the window's language (the first preferred language if it is Chinese, English
// or Japanese, else Chinese). The texts are written in Chinese, so only another language needs
// a translation, and with it an application object.
bool commandNeedsTranslation();
// Installs the command line's translation when one is needed and an application object exists.
void installCommandTranslation();

} // namespace vintari
