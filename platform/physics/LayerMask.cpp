/*
 * Translates between layer numbers, names and bit masks, using the name table of the current
 * engine's PhysicsWorld. Lookups also work without an engine, while a rename needs one and is
 * first checked for range, built-in layer and duplicate name. Because taken names are refused
 * here, NameToLayer can stop at its first match.
 */
#include "platform/physics/LayerMask.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
constexpr int kLayers = 32;

bool IsBuiltIn(int layer) {
    return layer <= 2 || layer == 4 || layer == 5;
}

// Names are per engine; without one only the built-in names exist.
const std::string& NameOf(int layer) {
    // Default-constructed, so it holds just the built-in names; static because NameOf returns a
    // reference into it.
    static const PhysicsWorld fallback;
    Engine* engine = Engine::TryCurrent();
    const PhysicsWorld* world = engine ? engine->FindModule<PhysicsWorld>() : nullptr;
    return (world ? *world : fallback).LayerName(layer);
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    for (int layer = 0; layer < kLayers; ++layer)
        if (NameOf(layer) == name) return layer;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayers) return {};
    return NameOf(layer);
}

int LayerMask::MaskOf(std::string_view name) {
    const int layer = NameToLayer(name);
    if (layer < 0) {
        Log::Error("LayerMask.GetMask: no layer is named '" + std::string(name) + "'");
        return 0;
    }
    // Layer 5 gives 1 << 5 = 32. GetMask ORs these values, so the 0 of an unknown name adds
    // nothing.
    return 1 << layer;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayers) {
        Log::Error("LayerMask.SetLayerName: layer " + std::to_string(layer) + " is outside 0..31");
        return;
    }
    if (IsBuiltIn(layer)) {
        Log::Error("LayerMask.SetLayerName: layer " + std::to_string(layer) + " ('" +
                   NameOf(layer) + "') is built in and keeps its name");
        return;
    }
    // An empty name yields -1 here, so several layers can be cleared; a layer may also be given
    // its own name again.
    const int holder = NameToLayer(name);
    if (holder >= 0 && holder != layer) {
        Log::Error("LayerMask.SetLayerName: the name '" + name + "' already belongs to layer " +
                   std::to_string(holder));
        return;
    }
    Engine::Current().Module<PhysicsWorld>().SetLayerName(layer, std::move(name));
}
