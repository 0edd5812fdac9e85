#pragma once
// Reads a command's words as `sniper` would, with the options `addOptions` declares, and
// runs nothing: what a test needs to check the options a command line gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

// False with `error` holding what the command line said on standard error.
template <class Options>
bool ReadCommandWords(void (*addOptions)(CLI::App&, Options&),
                      const std::vector<std::string>& words, Options& options, std::string& error) {
    CommandLine sniper;
    addOptions(sniper.Add("command", "reads its words", [] { return 0; }), options);
    std::vector<std::string> args{"command"};
    args.insert(args.end(), words.begin(), words.end());
    ::testing::internal::CaptureStderr();
    const int exit = sniper.Run(args);
    error = ::testing::internal::GetCapturedStderr();
    return exit == 0;
}
