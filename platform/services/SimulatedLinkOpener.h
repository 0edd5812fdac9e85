#pragma once
#include <string>
#include <vector>

#include "platform/services/LinkOpener.h"

// Opens nothing; records every link so tests and transcripts can read them.
class SimulatedLinkOpener : public LinkOpener {
public:
    bool Open(const std::string& url) override;
    // Links opened so far, oldest first.
    const std::vector<std::string>& Opened() const { return opened; }
    void Clear() { opened.clear(); }

private:
    std::vector<std::string> opened;
};
