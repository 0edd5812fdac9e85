#pragma once
// UvScroll: scrolls the main texture of its renderer's material with the game clock, the
// offset being (-time x scrollSpeed_u, -time x scrollSpeed_v).
#include "platform/core/Behaviour.h"
#include "platform/media/Renderer.h"

class UvScroll : public Behaviour {
    COMPONENT(UvScroll)
public:
    static void Describe(TypeBuilder<UvScroll>& t);

    float scrollSpeed_u = 0.5f;
    float scrollSpeed_v = 0.5f;
    Ref<Renderer> rend;

protected:
    void Awake() override;
    void Update() override;
};
