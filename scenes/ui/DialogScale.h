#pragma once
// DialogScale: shows an animated dialog as its open/close clip stands. The menu's dialogs
// stay active and are opened and closed by playing their "DialogueAnim" clip forward or
// backward; this grows the dialog with the clip's time (scale 0 closed, 1 open), so a
// closed dialog neither draws nor takes the pointer. The clip holds its end
// (ClampForever), so its time reads the dialog's state whether or not it still plays.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/media/Animation.h"

class DialogScale : public Behaviour {
    COMPONENT(DialogScale)
public:
    static constexpr const char* kClip = "DialogueAnim";

    Ref<Animation> animation;

    // Adds the dialog's clip (`seconds` long) and this component to `dialog`, closed.
    static DialogScale& AddTo(GameObject& dialog, float seconds);
    // 0 closed .. 1 open.
    float Openness() const;

protected:
    void LateUpdate() override;
};
