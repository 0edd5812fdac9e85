/*
 * Decides whether a link may be opened, going from the raw text to its scheme. Refusal rejects
 * empty text, control characters and a missing scheme, then compares the lower-cased scheme with
 * the allowed ones and checks that something follows it.
 */
#include "platform/services/LinkPolicy.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

bool IsSchemeChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace

std::optional<std::string> LinkPolicy::Refusal(std::string_view url) {
    if (url.empty()) return "the link is empty";
    // Compared as unsigned, since a signed char would make UTF-8 bytes negative and so smaller
    // than 0x20.
    if (std::any_of(url.begin(), url.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
        return "the link contains control characters";
    // The first colon ends the scheme, which must start with a letter: "mailto:a" has one, ":a"
    // and "1a:b" do not.
    size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 ||
        !std::isalpha(static_cast<unsigned char>(url[0])) ||
        !std::all_of(url.begin(), url.begin() + colon, IsSchemeChar))
        return "the link has no scheme";
    std::string scheme = LowerCase(url.substr(0, colon));
    std::string_view rest = url.substr(colon + 1);
    static constexpr std::array<std::string_view, 3> hierarchical = {"https", "http", "market"};
    if (std::find(hierarchical.begin(), hierarchical.end(), scheme) != hierarchical.end()) {
        if (rest.size() <= 2 || rest.substr(0, 2) != "//")
            return "a " + scheme + " link needs '//' and a target";
        return std::nullopt;
    }
    if (scheme == "mailto") {
        if (rest.empty()) return "a mailto link needs an address";
        return std::nullopt;
    }
    return "the scheme '" + scheme + "' is not allowed";
}
