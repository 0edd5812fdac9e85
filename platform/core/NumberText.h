#pragma once
// NumberText: floating-point numbers to the shortest text that reads back as the same
// value ("0", "0.9", "42.5"), and text read back as a whole number (no leading space, no
// trailing characters). std::to_chars / from_chars where the standard library has them
// for floating point; printf and strtod (C locale) where it lacks them, as the
// WebAssembly toolchain's libc++ does.
#include <string>
#include <string_view>

class NumberText {
public:
    static std::string Shortest(float value);
    static std::string Shortest(double value);
    // False (and `out` untouched) unless all of `text` is one number.
    static bool Parse(std::string_view text, float& out);
    static bool Parse(std::string_view text, double& out);
};
