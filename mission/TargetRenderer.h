#pragma once
// TargetRenderer: a body that the see-through view (Constants::transparent) outlines.
// While the view is on the body shows its outline material and its box and mesh colliders
// are off; while it is off it shows its normal material with the colliders on. Each state
// is entered once per change of the view; the first frame (view off) enters the normal one.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/media/Material.h"
#include "platform/media/Renderer.h"

class TargetRenderer : public Behaviour {
    COMPONENT(TargetRenderer)
public:
    static void Describe(TypeBuilder<TargetRenderer>& t);

    Ref<Renderer> r;    // the renderer on this object
    Ref<GameObject> s;  // kept for the scenes; nothing reads it
    MaterialRef outlineMaterial;
    MaterialRef normalMaterial;
    bool hide = true;     // the outlined state may be entered
    bool nothide = true;  // the normal state may be entered

protected:
    void Awake() override;
    void Update() override;

private:
    void SetColliders(bool on);
};
