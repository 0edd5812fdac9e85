/*
 * Reads one stored setting as whichever type the caller asks for. Each reader tries the other
 * alternatives first and takes text as what remains, so a new alternative needs its own branch
 * before std::get<std::string>, which throws on any other type. LongValue goes through DoubleValue
 * for doubles and text.
 */
#include "platform/services/ConfigValue.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "platform/core/NumberText.h"

namespace {

std::string Lower(std::string text) {
    // tolower is undefined for negative values other than EOF, which a plain char can hold, hence
    // the cast.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

bool ConfigValue::BooleanValue() const {
    if (auto* b = std::get_if<bool>(&setting)) return *b;
    if (auto* i = std::get_if<std::int64_t>(&setting)) return *i != 0;
    if (auto* d = std::get_if<double>(&setting)) return *d != 0;
    // Four words count as true, in any letter case: "YES" is true, but the text "2" is false
    // although the number 2 is true.
    std::string text = Lower(std::get<std::string>(setting));
    return text == "true" || text == "1" || text == "yes" || text == "on";
}

std::int64_t ConfigValue::LongValue() const {
    if (auto* b = std::get_if<bool>(&setting)) return *b ? 1 : 0;
    if (auto* i = std::get_if<std::int64_t>(&setting)) return *i;
    double d = DoubleValue();
    // Out-of-range or non-finite values read as 0 rather than overflowing.
    if (!std::isfinite(d) || d >= 9.2e18 || d <= -9.2e18) return 0;
    // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<std::int64_t>(d);
}

double ConfigValue::DoubleValue() const {
    if (auto* b = std::get_if<bool>(&setting)) return *b ? 1 : 0;
    if (auto* i = std::get_if<std::int64_t>(&setting)) return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&setting)) return *d;
    const std::string& text = std::get<std::string>(setting);
    double value = 0;
    return NumberText::Parse(text, value) ? value : 0;
}

std::string ConfigValue::StringValue() const {
    if (auto* b = std::get_if<bool>(&setting)) return *b ? "true" : "false";
    if (auto* i = std::get_if<std::int64_t>(&setting)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(&setting)) {
        return NumberText::Shortest(*d);
    }
    return std::get<std::string>(setting);
}
