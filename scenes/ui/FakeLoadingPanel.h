#pragma once
// FakeLoadingPanel: the countdown both the menu and the missions show behind a banner: a
// message, a filling ring with the seconds left, and a close button hidden until the
// countdown ends. The caller wires what the close button leads to.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "startup/FakeLoadingAdHandler.h"

class FakeLoadingPanel {
public:
    struct Parts {
        FakeLoadingAdHandler* handler;
        Button* close;
    };
    // Fills `panel` with the countdown and its handler; the close button starts hidden.
    static Parts Fill(GameObject& panel, const std::string& message);
};
