/*
 * Builds the scripted answers, one factory for each kind. Each sets only the fields its kind needs
 * and leaves the others at their defaults.
 */
#include "platform/services/RemoteFetchAnswer.h"

RemoteFetchAnswer RemoteFetchAnswer::Success(std::map<std::string, ConfigSetting> values,
                                             int frames) {
    RemoteFetchAnswer answer;
    answer.kind = Kind::Success;
    answer.values = std::move(values);
    answer.frames = frames;
    return answer;
}

// `kind` is not set because a new answer already starts as Failure.
RemoteFetchAnswer RemoteFetchAnswer::Failure(std::string error, int frames) {
    RemoteFetchAnswer answer;
    answer.error = std::move(error);
    answer.frames = frames;
    return answer;
}

// `seconds` is how long fetches are refused, while `frames` is the delay before this answer
// arrives.
RemoteFetchAnswer RemoteFetchAnswer::Throttled(double seconds, int frames) {
    RemoteFetchAnswer answer;
    answer.kind = Kind::Throttled;
    answer.throttleSeconds = seconds;
    answer.frames = frames;
    return answer;
}

RemoteFetchAnswer RemoteFetchAnswer::Canceled(int frames) {
    RemoteFetchAnswer answer;
    answer.kind = Kind::Canceled;
    answer.frames = frames;
    return answer;
}
