#pragma once
#include <string>
#include <string_view>

// Link helpers.
class Url {
public:
    // Escapes text for a query value: ASCII letters and digits stay, a space becomes "+",
    // every other byte of the UTF-8 text becomes "%XX" (upper-case hex).
    static std::string EscapeQueryValue(std::string_view text);
};
