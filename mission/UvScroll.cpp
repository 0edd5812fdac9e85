/*
 * Works out the texture offset afresh from total game time, so no frame depends on the one before.
 */
#include "mission/UvScroll.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void UvScroll::Describe(TypeBuilder<UvScroll>& t) {
    t.Field("scrollSpeed_u", &UvScroll::scrollSpeed_u)
        .Field("scrollSpeed_v", &UvScroll::scrollSpeed_v)
        .Field("rend", &UvScroll::rend);
}

void UvScroll::Awake() {
    rend = GetComponent<Renderer>();
}

void UvScroll::Update() {
    const float time = Time::time();
    // At 2 s a speed of 0.5 gives -1.
    rend->material().SetTextureOffset("_MainTex", {-time * scrollSpeed_u, -time * scrollSpeed_v});
}
