/*
 * Turns the fetch enums into fixed text. The switches have no default, so a compiler that warns
 * about unhandled enumerators can point out a new one; a number outside the enumerators falls
 * through to the return after the switch.
 */
#include "platform/services/ConfigInfo.h"

const char* LastFetchStatusName(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success:
            return "Success";
        case LastFetchStatus::Failure:
            return "Failure";
        case LastFetchStatus::Pending:
            return "Pending";
    }
    // The fallback is the status a fresh ConfigInfo starts with.
    return "Pending";
}

const char* FetchFailureReasonName(FetchFailureReason reason) {
    switch (reason) {
        case FetchFailureReason::Invalid:
            return "Invalid";
        case FetchFailureReason::Throttled:
            return "Throttled";
        case FetchFailureReason::Error:
            return "Error";
    }
    return "Invalid";
}

const char* FetchTaskStatusName(FetchTaskStatus status) {
    switch (status) {
        case FetchTaskStatus::Completed:
            return "Completed";
        case FetchTaskStatus::Faulted:
            return "Faulted";
        case FetchTaskStatus::Canceled:
            return "Canceled";
    }
    // An unknown status reads as a fault, never as a completed fetch.
    return "Faulted";
}
