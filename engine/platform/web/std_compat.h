#pragma once
// The C++20 library pieces that emscripten's libc++ 13 lacks and the engine uses; the
// browser build includes this ahead of every source. Each is defined only where the
// library's own feature macro says it is missing.
//
// std::bit_cast, over the compiler's builtin.
#include <bit>
#include <charconv>
#include <type_traits>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
  requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

// std::to_chars and std::from_chars for float and double (only the integer ones are
// there, the others declared deleted). Output is the shortest text that reads back to
// the same value, as the standard's to_chars gives.

#if !defined(__cpp_lib_to_chars)
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace std {

namespace playset_charconv {

template <typename T>
T Parse(const char* text, char** end) {
    if constexpr (sizeof(T) == sizeof(float)) return std::strtof(text, end);
    else return std::strtod(text, end);
}

template <typename T>
to_chars_result ToChars(char* first, char* last, T value) {
    char buf[64];
    int n = 0;
    for (int precision = 1; precision <= 17; ++precision) {
        n = std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(value));
        if (Parse<T>(buf, nullptr) == value || value != value) break;
    }
    if (n < 0 || n > last - first) return {last, errc::value_too_large};
    std::memcpy(first, buf, static_cast<size_t>(n));
    return {first + n, errc{}};
}

// The general format: an optional '-', digits with an optional point and exponent, or
// inf / nan. No leading spaces, no '+', no hexadecimal, as from_chars reads.
template <typename T>
from_chars_result FromChars(const char* first, const char* last, T& value) {
    const char* p = first;
    if (p < last && *p == '-') ++p;
    if (p == last || !(*p == '.' || (*p >= '0' && *p <= '9') || *p == 'i' || *p == 'I' || *p == 'n' || *p == 'N'))
        return {first, errc::invalid_argument};
    std::string text(first, last);
    // Cut a hexadecimal prefix to its leading 0, which is all from_chars would read.
    const size_t digits = static_cast<size_t>(p - first);
    if (text.size() > digits + 1 && text[digits] == '0' && (text[digits + 1] == 'x' || text[digits + 1] == 'X'))
        text.resize(digits + 1);
    char* end = nullptr;
    errno = 0;
    const T parsed = Parse<T>(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = parsed;
    return {stop, errc{}};
}

}  // namespace playset_charconv

inline to_chars_result to_chars(char* first, char* last, float value) {
    return playset_charconv::ToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return playset_charconv::ToChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return playset_charconv::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return playset_charconv::FromChars(first, last, value);
}

}  // namespace std
#endif
