/*
 * Names an adapter state; anything but Ready reads as NotReady.
 */
#include "platform/services/InitializationStatus.h"

const char* AdapterStateName(AdapterState state) {
    return state == AdapterState::Ready ? "Ready" : "NotReady";
}
