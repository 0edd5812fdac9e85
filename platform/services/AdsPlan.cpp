/*
 * Builds scripted load answers: each factory starts from the default AdAnswer and overwrites only
 * what differs, so Fill relies on the default kind.
 */
#include "platform/services/AdsPlan.h"

AdAnswer AdAnswer::Fill(int frames) {
    AdAnswer answer;
    answer.frames = frames;
    return answer;
}

AdAnswer AdAnswer::NoFill(int frames, std::string message, int code) {
    AdAnswer answer;
    answer.kind = Kind::NoFill;
    answer.frames = frames;
    answer.errorMessage = std::move(message);
    answer.errorCode = code;
    return answer;
}

AdAnswer AdAnswer::Null(int frames) {
    AdAnswer answer;
    answer.kind = Kind::Null;
    answer.frames = frames;
    return answer;
}
