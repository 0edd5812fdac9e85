#pragma once
// Status of the remote configuration's fetches. Times are seconds of real time since
// the app started (the simulation keeps no wall clock).

// How the last fetch ended; Pending while one is in flight or before the first one.
enum class LastFetchStatus { Success, Failure, Pending };
// Why the last fetch failed; Invalid when it did not.
enum class FetchFailureReason { Invalid, Throttled, Error };
// How a fetch task ended, as handed to its completion.
enum class FetchTaskStatus { Completed, Faulted, Canceled };

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    double fetchTime = 0;         // the last successful fetch
    double throttledEndTime = 0;  // fetches are refused until then
};

const char* LastFetchStatusName(LastFetchStatus status);
const char* FetchFailureReasonName(FetchFailureReason reason);
const char* FetchTaskStatusName(FetchTaskStatus status);
