#pragma once

#include "entry/commands.h"

namespace vintari {

// The full program's body of a command: the light body, or the one that draws icons, fetches
// sites or reads browser databases, which only this program links.
CommandBody fullCommandBody(const Command& command);

} // namespace vintari
