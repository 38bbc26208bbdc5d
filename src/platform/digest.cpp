/*
 * Computes SHA-1 and SHA-256 digests of a byte string held whole in memory, and turns bytes into
 * hex or Base64 text. Both digests use one padding helper, which cuts the input into 64-byte
 * blocks and calls a lambda for each in order; the lambda mixes the block into the chaining words
 * `h` of the calling function. After the last block those words are written big-endian into the
 * result. No state outlives a call.
 */
#include "platform/digest.h"

#include <bit>
#include <cstring>

namespace vintari {
namespace {

// Assembled from single bytes, so the result depends neither on the machine's byte order nor on
// the alignment of `p`. The top byte is widened before its shift, since 0x80 or more shifted left
// by 24 would not fit a signed int.
std::uint32_t loadBig(const unsigned char* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

void storeBig(std::uint32_t v, std::uint8_t* p)
{
    p[0] = std::uint8_t(v >> 24);
    p[1] = std::uint8_t(v >> 16);
    p[2] = std::uint8_t(v >> 8);
    p[3] = std::uint8_t(v);
}

// Both digests pad the same way: 0x80, zeros, then the bit length as a big-endian 64-bit
// number, to a multiple of 64 bytes. Each whole block goes to `compress`.
template <typename Compress>
void eachPaddedBlock(std::string_view bytes, Compress compress)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t whole = bytes.size() / 64 * 64;
    for (std::size_t at = 0; at < whole; at += 64)
        compress(data + at);
    unsigned char tail[128] = {};
    // At most 63 bytes are left; the zeroed tail already supplies the padding zeros.
    const std::size_t rest = bytes.size() - whole;
    std::memcpy(tail, data + whole, rest);
    tail[rest] = 0x80;
    // Nine bytes must follow the rest: the 0x80 and the eight of the length. With 55 left over, 64
    // bytes suffice; with 56 the length no longer fits and a second block is needed.
    const std::size_t tailSize = rest + 9 <= 64 ? 64 : 128;
    const std::uint64_t bits = std::uint64_t(bytes.size()) * 8;
    // Fills backwards from the last byte, lowest byte first, which leaves the number big-endian.
    for (int i = 0; i < 8; ++i)
        tail[tailSize - 1 - i] = static_cast<unsigned char>(bits >> (8 * i));
    compress(tail);
    if (tailSize == 128)
        compress(tail + 64);
}

} // namespace

std::array<std::uint8_t, 20> sha1(std::string_view bytes)
{
    std::uint32_t h[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
    eachPaddedBlock(bytes, [&](const unsigned char* block) {
        std::uint32_t w[80];
        for (int i = 0; i < 16; ++i)
            w[i] = loadBig(block + 4 * i);
        for (int i = 16; i < 80; ++i)
            w[i] = std::rotl(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
        // The rounds work on copies, because the old `h` is needed afterwards, when the results
        // are added to it.
        std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
        for (int i = 0; i < 80; ++i) {
            std::uint32_t f, k;
            if (i < 20) {
                f = (b & c) | (~b & d);
                k = 0x5A827999;
            } else if (i < 40) {
                f = b ^ c ^ d;
                k = 0x6ED9EBA1;
            } else if (i < 60) {
                f = (b & c) | (b & d) | (c & d);
                k = 0x8F1BBCDC;
            } else {
                f = b ^ c ^ d;
                k = 0xCA62C1D6;
            }
            // Sums wrap modulo 2^32, as the algorithm requires; unsigned arithmetic guarantees
            // that.
            const std::uint32_t t = std::rotl(a, 5) + f + e + k + w[i];
            // Shifted from the far end, so each variable is read before it is overwritten; `t` is
            // taken first because it uses the old values.
            e = d;
            d = c;
            c = std::rotl(b, 30);
            b = a;
            a = t;
        }
        h[0] += a;
        h[1] += b;
        h[2] += c;
        h[3] += d;
        h[4] += e;
    });
    std::array<std::uint8_t, 20> out;
    for (int i = 0; i < 5; ++i)
        storeBig(h[i], out.data() + 4 * i);
    return out;
}

std::array<std::uint8_t, 32> sha256(std::string_view bytes)
{
    static constexpr std::uint32_t k[64] = {
        0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
        0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
        0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
        0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
        0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
        0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
        0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
        0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
    std::uint32_t h[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                          0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    eachPaddedBlock(bytes, [&](const unsigned char* block) {
        std::uint32_t w[64];
        for (int i = 0; i < 16; ++i)
            w[i] = loadBig(block + 4 * i);
        for (int i = 16; i < 64; ++i) {
            const std::uint32_t s0 = std::rotr(w[i - 15], 7) ^ std::rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const std::uint32_t s1 = std::rotr(w[i - 2], 17) ^ std::rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], hh = h[7];
        for (int i = 0; i < 64; ++i) {
            const std::uint32_t s1 = std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25);
            const std::uint32_t t1 = hh + s1 + ((e & f) ^ (~e & g)) + k[i] + w[i];
            const std::uint32_t s0 = std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22);
            const std::uint32_t t2 = s0 + ((a & b) ^ (a & c) ^ (b & c));
            // The same shift as in SHA-1, but `t1` enters `e` as well as `a`, so `e` must be set
            // from the old `d` before `d` changes.
            hh = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + t2;
        }
        h[0] += a;
        h[1] += b;
        h[2] += c;
        h[3] += d;
        h[4] += e;
        h[5] += f;
        h[6] += g;
        h[7] += hh;
    });
    std::array<std::uint8_t, 32> out;
    for (int i = 0; i < 8; ++i)
        storeBig(h[i], out.data() + 4 * i);
    return out;
}

std::string hexDigits(const std::uint8_t* bytes, std::size_t count)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

std::string base64(const std::uint8_t* bytes, std::size_t count)
{
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((count + 2) / 3 * 4);
    for (std::size_t at = 0; at < count; at += 3) {
        // The last group may hold one or two bytes; missing ones count as zero and are not read.
        const std::size_t n = count - at < 3 ? count - at : 3;
        const std::uint32_t v = std::uint32_t(bytes[at]) << 16 | (n > 1 ? std::uint32_t(bytes[at + 1]) << 8 : 0)
                                | (n > 2 ? bytes[at + 2] : 0);
        // Four six-bit indexes, highest first. The single byte 0x4D gives 0x4D0000, indexes 19 and
        // 16, hence "TQ==".
        out += alphabet[v >> 18 & 63];
        out += alphabet[v >> 12 & 63];
        out += n > 1 ? alphabet[v >> 6 & 63] : '=';
        out += n > 2 ? alphabet[v & 63] : '=';
    }
    return out;
}

} // namespace vintari
