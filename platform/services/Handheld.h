#pragma once

// Handheld: device feedback.
class Handheld {
public:
    // Asks the device for a short vibration.
    static void Vibrate();
};
