#pragma once
#include <string>
#include <vector>

#include <sys/types.h>

#include "platform/services/LinkOpener.h"

// Desktop opener: runs `xdg-open <url>` as a child process with an argument vector
// (never through a shell, so nothing in the link is interpreted).
class SystemLinkOpener : public LinkOpener {
public:
    ~SystemLinkOpener() override;
    bool Open(const std::string& url) override;

private:
    // Collects children that have finished so none stays a zombie.
    void ReapFinished();

    std::vector<pid_t> children;
};
