// Fixed-width text fields: exactly N bytes, one byte per character (Latin-1).
// Assigning a shorter text pads it with spaces, a longer one is cut to N.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

template <std::size_t N>
struct FixStr {
    std::array<char, N> b{};  // zero at program start, like every record member

    FixStr() = default;
    FixStr(std::string_view s) { Set(s); }  // NOLINT: assignment from text is the natural use
    FixStr& operator=(std::string_view s) { Set(s); return *this; }

    void Set(std::string_view s)
    {
        const std::size_t n = std::min(N, s.size());
        std::copy_n(s.data(), n, b.begin());
        std::fill(b.begin() + n, b.end(), ' ');
    }
    // The blank text of the defaults: one NUL followed by N - 1 spaces.
    void SetBlank()
    {
        b.fill(' ');
        if constexpr (N > 0) b[0] = '\0';
    }
    // All N bytes as they are (NULs and padding included).
    std::string Raw() const { return std::string(b.data(), N); }
    static constexpr std::size_t size() { return N; }
    char& operator[](std::size_t i) { return b[i]; }
    char operator[](std::size_t i) const { return b[i]; }
    bool operator==(const FixStr&) const = default;
};
