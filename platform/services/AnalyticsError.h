#pragma once
#include <stdexcept>

// An analytics report that could not be made; what() describes why.
class AnalyticsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
