#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vintari {

// SHA-1 and SHA-256 of a byte string, and standard Base64: the helper programs need them
// without loading a crypto library, and the program names files by the same digests.
std::array<std::uint8_t, 20> sha1(std::string_view bytes);
std::array<std::uint8_t, 32> sha256(std::string_view bytes);

std::string hexDigits(const std::uint8_t* bytes, std::size_t count);
std::string base64(const std::uint8_t* bytes, std::size_t count);

template <std::size_t N>
std::string hexDigits(const std::array<std::uint8_t, N>& digest)
{
    return hexDigits(digest.data(), N);
}
template <std::size_t N>
std::string base64(const std::array<std::uint8_t, N>& digest)
{
    return base64(digest.data(), N);
}

} // namespace vintari
