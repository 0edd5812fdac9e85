/*
 * Keeps one toggle of a group chosen and gates the OK button on that choice plus a typed name.
 * Toggle changes arrive in Perform_Restriction, which switches the earlier option off, saves the
 * new index and sets Toggle_Selected; Update turns that flag and the name text into the button's
 * state every frame.
 */
#include "audio/ToggleHandling_Script.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "state/SavedKeys.h"

void ToggleHandling_Script::Describe(TypeBuilder<ToggleHandling_Script>& t) {
    t.Op("Perform_Restriction", &ToggleHandling_Script::Perform_Restriction)
        .Op("Ok_Function", &ToggleHandling_Script::Ok_Function);
    t.Field("Toggle_Array", &ToggleHandling_Script::Toggle_Array)
        .Field("Player_Name", &ToggleHandling_Script::Player_Name)
        .Field("Toggle_Selected", &ToggleHandling_Script::Toggle_Selected)
        .Field("Ok_Button", &ToggleHandling_Script::Ok_Button);
}

void ToggleHandling_Script::Update() {
    Ok_Button->interactable = Toggle_Selected && !Player_Name->text.empty();
}

void ToggleHandling_Script::Perform_Restriction(int index) {
    Toggle* chosen = OptionAt(index, "option");
    if (!chosen) return;
    // Read before anything is switched off. With 0 stored and 2 picked, toggle 0 goes off and may
    // call back with index 0; that call finds index equal to prev, so it recurses no further,
    // stores 0 and clears Toggle_Selected. This call then stores 2 and sets the flag again.
    const int prev = Prefs::GetInt(SavedKeys::My_Option, 0);
    // Switching the previous option off may call back here for it (its change event);
    // the writes below then come last.
    if (index != prev)
        if (Toggle* previous = OptionAt(prev, "stored \"My_Option\"")) previous->isOn = false;
    Prefs::SetInt(SavedKeys::My_Option, index);
    if (chosen->isOn) {
        Log::Info(std::to_string(index));
        Log::Info("K ye chal rha hai sb py ya ni");
        Toggle_Selected = true;
    } else {
        Toggle_Selected = false;
    }
}

void ToggleHandling_Script::Ok_Function() {
    gameObject().SetActive(false);
}

// The text in what only tells the log whether the bad index came from the caller or from the saved
// preference.
Toggle* ToggleHandling_Script::OptionAt(int index, const char* what) {
    if (index < 0 || static_cast<size_t>(index) >= Toggle_Array.size()) {
        Log::Error("ToggleHandling_Script on '" + gameObject().name() + "': " + what + " " +
                   std::to_string(index) + " is outside Toggle_Array (" +
                   std::to_string(Toggle_Array.size()) + " toggles)");
        return nullptr;
    }
    return &*Toggle_Array[index];
}
