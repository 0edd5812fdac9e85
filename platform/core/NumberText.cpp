/*
 * Converts floats and doubles to and from text through two templates, ShortestOf and ParseAs,
 * which the public overloads call. The preprocessor picks one pair: to_chars and from_chars, or a
 * printf and strtod fallback that adds its own checks to match from_chars's stricter syntax.
 */
#include "platform/core/NumberText.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace {

#if defined(__cpp_lib_to_chars)

template <class T>
std::string ShortestOf(T value) {
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

template <class T>
bool ParseAs(std::string_view text, T& out) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping early counts as failure, so "1.5x" is refused and out keeps its old value.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

#else

template <class T>
T ReadBack(const char* text) {
    if constexpr (sizeof(T) == sizeof(float)) {
        return std::strtof(text, nullptr);
    } else {
        return std::strtod(text, nullptr);
    }
}

// The fewest significant digits that round-trip; %g drops trailing zeros as to_chars does.
template <class T>
std::string ShortestOf(T value) {
    char buffer[64];
    // 9 significant digits are enough to round-trip any float, and 17 any double.
    const int most = sizeof(T) == sizeof(float) ? 9 : 17;
    for (int digits = 1; digits <= most; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        // For 42.5 the tries give "4e+01", "42", then "42.5", which matches. NaN equals nothing,
        // so its loop runs to the end and the last text is returned.
        if (ReadBack<T>(buffer) == value) break;
    }
    return buffer;
}

// from_chars reads no leading blanks, '+', hexadecimal or "0x" forms: refuse them too.
bool PlainDecimal(std::string_view text) {
    if (text.empty()) return false;
    // Looks past one minus sign, so "-5" is judged by '5', while "-" and "-+5" are refused.
    const char first = text[0] == '-' && text.size() > 1 ? text[1] : text[0];
    const bool digitOrDot = (first >= '0' && first <= '9') || first == '.';
    const bool word = first == 'i' || first == 'I' || first == 'n' || first == 'N';
    return (digitOrDot || word) && text.find_first_of("xX") == std::string_view::npos;
}

template <class T>
bool ParseAs(std::string_view text, T& out) {
    if (!PlainDecimal(text)) return false;
    // strtof and strtod need a terminated string, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    // Cleared first because a successful conversion leaves an old ERANGE in place.
    errno = 0;
    T value;
    if constexpr (sizeof(T) == sizeof(float)) {
        value = std::strtof(copy.c_str(), &end);
    } else {
        value = std::strtod(copy.c_str(), &end);
    }
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
    out = value;
    return true;
}

#endif

}  // namespace

std::string NumberText::Shortest(float value) {
    return ShortestOf(value);
}

std::string NumberText::Shortest(double value) {
    return ShortestOf(value);
}

bool NumberText::Parse(std::string_view text, float& out) {
    return ParseAs(text, out);
}

bool NumberText::Parse(std::string_view text, double& out) {
    return ParseAs(text, out);
}
