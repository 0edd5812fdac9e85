/*
 * Polls a global flag every frame and swaps a body's material and colliders when it changes, with
 * hide and nothide as the latch that keeps the swap from repeating.
 */
#include "mission/TargetRenderer.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "state/Constants.h"

void TargetRenderer::Describe(TypeBuilder<TargetRenderer>& t) {
    t.Field("r", &TargetRenderer::r)
        .Field("s", &TargetRenderer::s)
        .Field("hide", &TargetRenderer::hide)
        .Field("nothide", &TargetRenderer::nothide);
}

void TargetRenderer::Awake() {
    r = GetComponent<Renderer>();
}

void TargetRenderer::Update() {
    // After the first switch exactly one of the two flags is true, naming the state that may come
    // next.
    if (Constants::transparent && hide) {
        hide = false;
        SetColliders(false);
        r->SetMaterial(outlineMaterial);
        nothide = true;
    } else if (!Constants::transparent && nothide) {
        hide = true;
        nothide = false;
        SetColliders(true);
        r->SetMaterial(normalMaterial);
    }
}

void TargetRenderer::SetColliders(bool on) {
    // A body may carry either collider, both or neither.
    if (Ref<BoxCollider> box = GetComponent<BoxCollider>()) box->enabled = on;
    if (Ref<MeshCollider> mesh = GetComponent<MeshCollider>()) mesh->enabled = on;
}
