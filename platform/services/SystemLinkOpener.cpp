/*
 * Launches a child process per link and remembers its pid. Finished children are collected at the
 * next Open or at destruction, without blocking.
 */
#include "platform/services/SystemLinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"

extern char** environ;

SystemLinkOpener::~SystemLinkOpener() {
    ReapFinished();
}

bool SystemLinkOpener::Open(const std::string& url) {
    ReapFinished();
    std::string program = "xdg-open";
    // argv needs writable char pointers, hence the local copies.
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself instead of setting errno.
    int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::Warning("SystemLinkOpener: cannot start xdg-open for " + url + ": " +
                     std::strerror(error));
        return false;
    }
    children.push_back(pid);
    return true;
}

void SystemLinkOpener::ReapFinished() {
    std::erase_if(children, [](pid_t pid) {
        int status = 0;
        pid_t done = waitpid(pid, &status, WNOHANG);
        // A running child yields 0 and stays listed; ECHILD means there is nothing left to wait
        // for.
        return done == pid || (done < 0 && errno == ECHILD);
    });
}
