/*
 * Turns an arbitrary text into a file name stem: a plain name is returned as it is, anything else
 * becomes a readable part plus a shortened digest of the whole text. The readable part is walked
 * by UTF-8 sequence but counted in UTF-16 units.
 */
#include "platform/file_stem.h"

#include "platform/digest.h"

namespace vintari {
namespace {

// Setting bit 0x20 maps upper-case letters to lower case, so one range covers both.
bool isAsciiAlnum(unsigned char c) { return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); }
bool isPlainCharacter(unsigned char c) { return isAsciiAlnum(c) || c == '.' || c == '_' || c == '-'; }

template <typename Text>
bool isPlain(Text text)
{
    // Wide units become 0, which is not plain; a bare cast would turn U+0141 into "A".
    const auto byte = [](auto c) { return c < 0x80 ? static_cast<unsigned char>(c) : 0; };
    if (text.empty() || text.size() > 200 || !isAsciiAlnum(byte(text[0])))
        return false;
    for (auto c : text)
        if (!isPlainCharacter(byte(c)))
            return false;
    return true;
}

// How many UTF-16 units the UTF-8 sequence starting at `at` stands for, and its length in
// bytes; a byte that starts no valid sequence counts as one unit of its own.
std::pair<int, std::size_t> unitsAt(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || at + length > text.size())
        return {1, 1};
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
            return {1, 1};
    // Only a four-byte sequence lies beyond U+FFFF and takes a surrogate pair.
    return {length == 4 ? 2 : 1, length};
}

} // namespace

bool isPlainName(std::u16string_view text) { return isPlain(text); }

std::string fileStem(std::string_view text)
{
    if (isPlain(text))
        return std::string(text);
    std::string stem;
    int units = 0;
    for (std::size_t at = 0; at < text.size() && units < 100;) {
        const auto [count, length] = unitsAt(text, at);
        if (length == 1 && isPlainCharacter(text[at])) {
            stem += text[at];
            ++units;
        } else {
            // With 99 units used, a pair adds just one "_", so the limit holds.
            for (int i = 0; i < count && units < 100; ++i, ++units)
                stem += '_';
        }
        at += length;
    }
    // ".profile" becomes "x.profile" before the digest is appended.
    if (stem.empty() || !isAsciiAlnum(stem[0]))
        stem.insert(0, 1, 'x');
    return stem + '-' + hexDigits(sha1(text)).substr(0, 16);
}

} // namespace vintari
