#pragma once
#include <string>

// An error the ad SDK reports (load, show, inspector); the game uses its text form.
class AdError {
public:
    AdError(int code, std::string message) : code(code), message(std::move(message)) {}
    int GetCode() const { return code; }
    const std::string& GetMessage() const { return message; }
    // "Code: 3, Message: No fill."
    std::string ToString() const;

private:
    int code;
    std::string message;
};

using LoadAdError = AdError;
