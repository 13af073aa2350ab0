// SPDX-License-Identifier: GPL-3.0-or-later
// FNV-1a, 64 bits (Fowler, Noll, Vo): cheap, well spread, and computed one
// byte at a time, so a caller can hash as it walks a text (the prefixes of a
// key path, a name folded to lower case) without copying it.
#pragma once

#include <cstdint>
#include <string_view>

namespace tolvane {

inline constexpr std::uint64_t kFnvOffsetBasis = 14695981039346656037ull;

// The hash so far, with one more byte.
constexpr std::uint64_t FnvStep(std::uint64_t hash, char byte) {
    constexpr std::uint64_t kFnvPrime = 1099511628211ull;
    return (hash ^ static_cast<unsigned char>(byte)) * kFnvPrime;
}

constexpr std::uint64_t FnvHash(std::string_view bytes) {
    std::uint64_t hash = kFnvOffsetBasis;
    for (const char byte : bytes) {
        hash = FnvStep(hash, byte);
    }
    return hash;
}

}  // namespace tolvane
