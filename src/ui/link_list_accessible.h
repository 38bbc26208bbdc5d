#pragma once

namespace vintari {

// Screen readers see the list of links as a list whose rows are items named by the link,
// described by its address, with the actions a row's painted buttons offer: open (the default
// action), edit and delete. Installed once per process, for the list named "links".
void installLinkListAccessibility();

} // namespace vintari
