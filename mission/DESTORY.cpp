/*
 * Awake starts a routine that waits, then destroys what `obj` refers to.
 */
#include "mission/DESTORY.h"

void DESTORY::Describe(TypeBuilder<DESTORY>& t) {
    t.Field("obj", &DESTORY::obj);
}

void DESTORY::Awake() {
    StartRoutine(RemoveLater());
}

Routine DESTORY::RemoveLater() {
    co_await WaitSeconds(kDelay);
    Destroy(obj);
}
