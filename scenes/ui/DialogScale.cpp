/*
 * Turns a clip's playback position into a dialog's scale: AddTo sets up the clip player, and
 * LateUpdate then applies Openness to the transform.
 */
#include "scenes/ui/DialogScale.h"

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"

DialogScale& DialogScale::AddTo(GameObject& dialog, float seconds) {
    Animation* clipPlayer = dialog.AddComponent<Animation>();
    // Otherwise the dialog could open without being asked.
    clipPlayer->playAutomatically = false;
    clipPlayer->AddClip(kClip, seconds, WrapMode::ClampForever);
    DialogScale* scale = dialog.AddComponent<DialogScale>();
    scale->animation = clipPlayer;
    dialog.transform().SetLocalScale({0, 0, 1});
    return *scale;
}

float DialogScale::Openness() const {
    AnimationState* state = animation->FindState(kClip);
    // A missing clip state counts as closed.
    return state ? Mathf::Clamp01(state->normalizedTime()) : 0;
}

void DialogScale::LateUpdate() {
    const float open = Openness();
    transform().SetLocalScale({open, open, 1});
}
