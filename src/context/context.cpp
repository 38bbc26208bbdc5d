/*
 * Gathers paths, tools and default-constructed fetch settings into one value.
 */
#include "context/context.h"

namespace vintari {

Context Context::fromEnvironment() { return {Paths::fromEnvironment(), Tools::installed(), FetchSettings{}}; }

} // namespace vintari
