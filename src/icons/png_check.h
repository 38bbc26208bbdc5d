#pragma once

#include <QByteArray>

namespace vintari {

// Whether a PNG is whole as libpng reads it: its critical chunks each with a good checksum,
// the header first, and its image data inflating to at least the rows the header promises,
// each starting with a filter type PNG knows. Qt's reader hands a damaged file to libpng, which then writes
// its own complaint to the terminal; a file that fails this check never gets there. Images
// whose rows would take over 256 MB are passed (the decoder's own limits refuse them).
bool isWholePng(const QByteArray& bytes);

} // namespace vintari
