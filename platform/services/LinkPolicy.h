#pragma once
#include <optional>
#include <string>
#include <string_view>

// Which links the game may open: web pages (https, http), mail (mailto) and store
// pages (market). Anything else is refused so a scene value can never launch an
// arbitrary handler.
class LinkPolicy {
public:
    // Nothing when the link may be opened, else why it is refused.
    static std::optional<std::string> Refusal(std::string_view url);
};
