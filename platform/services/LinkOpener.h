#pragma once
#include <string>

// Hands a link that passed the scheme check to whatever opens links on this platform.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // Opens the link; false when it could not be handed over.
    virtual bool Open(const std::string& url) = 0;
};
