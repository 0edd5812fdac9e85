#pragma once
// A component whose bound operations write what they receive into a journal, so tests can
// wire event lists to it exactly as a scene would.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class Recorder : public Behaviour {
    COMPONENT(Recorder)
public:
    static void Describe(TypeBuilder<Recorder>& t) {
        t.Op("Ping", &Recorder::Ping);
        t.Op("OnFloat", &Recorder::OnFloat);
        t.Op("OnBool", &Recorder::OnBool);
        t.Op("Note", &Recorder::Note);
    }

    std::vector<std::string> journal;
    std::vector<float> floats;
    std::vector<bool> flags;

    void Ping() { journal.push_back("Ping"); }
    void OnFloat(float value) { floats.push_back(value); }
    void OnBool(bool value) { flags.push_back(value); }
    void Note(std::string text) { journal.push_back(std::move(text)); }
};
