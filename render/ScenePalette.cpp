/*
 * Chooses the colours, light, fog and clothing for a scene from its name. The lookup starts from
 * the struct's default values and a default set of people, then the branch for a known scene
 * overwrites only what differs there. The people come from small builders layered on a common
 * soldier, each replacing some of its parts.
 */
#include "render/ScenePalette.h"

namespace {

// The base of every look here: skin and boots are fixed, trousers derive from the uniform, and
// fields not set keep the defaults of PersonLook.
PersonLook Soldier(Color uniform, Color vest, Color helmet) {
    PersonLook look;
    look.uniform = uniform;
    look.trousers = uniform * 0.85f;
    // Alpha is put back to 1 after the darkening, so the trousers stay opaque whatever the scaling
    // does to it. A red of 0.72 becomes 0.612.
    look.trousers.a = 1;
    look.vest = vest;
    look.skin = {0.78f, 0.6f, 0.47f, 1};
    look.headgear = helmet;
    look.boots = {0.2f, 0.16f, 0.12f, 1};
    look.hat = Headgear::Helmet;
    return look;
}

// The player's side: olive with a dark beret, so a friend never reads as a target.
PersonLook Companion() {
    PersonLook look =
        Soldier({0.3f, 0.38f, 0.24f, 1}, {0.22f, 0.28f, 0.18f, 1}, {0.15f, 0.2f, 0.35f, 1});
    // Replaces the helmet set by Soldier; the colour passed as its helmet now tints the beret.
    look.hat = Headgear::Beret;
    return look;
}

PersonLook Guard(Color uniform) {
    // The vest is the uniform at 70 percent, so one colour sets the whole outfit; its alpha is
    // restored below for the same reason as the trousers'.
    PersonLook look = Soldier(uniform, uniform * 0.7f, {0.1f, 0.1f, 0.11f, 1});
    look.vest.a = 1;
    look.hat = Headgear::Mask;
    return look;
}

// Walkers march their route hunched and long-striding, in civilian colours.
PersonLook Walker(Color shirt, Color scarf) {
    // The scarf goes in as the headgear colour, and the trousers derived from the shirt are
    // replaced next.
    PersonLook look = Soldier(shirt, {0.36f, 0.3f, 0.22f, 1}, scarf);
    look.trousers = {0.28f, 0.25f, 0.22f, 1};
    look.hat = Headgear::Bandana;
    look.hunch = 14;
    look.stride = 1.3f;
    return look;
}

}  // namespace

ScenePalette ScenePalette::For(std::string_view scene) {
    ScenePalette p;
    // These four must be set before the branches: a scene that names no walker or guard of its own
    // keeps these. No branch changes the companion, so friends look the same everywhere.
    p.companion = Companion();
    p.enemy = Soldier({0.72f, 0.62f, 0.45f, 1}, {0.45f, 0.4f, 0.3f, 1}, {0.5f, 0.45f, 0.32f, 1});
    p.npc = Guard({0.2f, 0.22f, 0.27f, 1});
    p.walker = Walker({0.62f, 0.2f, 0.16f, 1}, {0.75f, 0.72f, 0.66f, 1});
    // Names must match exactly, case included; an unknown one falls through with the defaults.
    // This branch leaves the facade tint and the flat roofs at their defaults.
    if (scene == "DockYard") {
        // A grey harbour: concrete quay, cold light, sea haze; navy guards.
        p.ground = Surface::Concrete;
        p.groundTint = {0.56f, 0.56f, 0.54f, 1};
        p.wallTint = {0.62f, 0.62f, 0.6f, 1};
        p.sunTint = {0.92f, 0.95f, 1, 1};
        p.haze = {0.75f, 0.8f, 0.86f, 1};
        // A larger divisor means thinner fog: 1/220 is about 0.0045 per metre against the
        // default's 0.0038.
        p.fogDensity = 1 / 220.0f;
        p.cloudCover = 0.65f;
        p.enemy =
            Soldier({0.26f, 0.3f, 0.38f, 1}, {0.16f, 0.18f, 0.22f, 1}, {0.2f, 0.22f, 0.26f, 1});
        p.npc = Guard({0.14f, 0.16f, 0.2f, 1});
        p.walker = Walker({0.85f, 0.45f, 0.12f, 1}, {0.25f, 0.25f, 0.28f, 1});
    } else if (scene == "Dust2") {
        // Red earth and ochre walls under a low afternoon sun.
        p.ground = Surface::Dirt;
        p.groundTint = {0.78f, 0.55f, 0.4f, 1};
        p.facadeTint = {0.86f, 0.66f, 0.48f, 1};
        p.wallTint = {0.74f, 0.58f, 0.44f, 1};
        p.sunTint = {1, 0.86f, 0.7f, 1};
        p.haze = {0.95f, 0.78f, 0.62f, 1};
        p.fogDensity = 1 / 240.0f;
        p.cloudCover = 0.25f;
        p.pitchedRoofs = false;
        p.enemy =
            Soldier({0.5f, 0.44f, 0.32f, 1}, {0.3f, 0.26f, 0.2f, 1}, {0.36f, 0.32f, 0.22f, 1});
        // Has to follow the assignment above, because Soldier sets a helmet.
        p.enemy.hat = Headgear::Cap;
    } else if (scene == "GamePlay") {
        // A green village: grass, white walls, tiled roofs, clear air.
        p.ground = Surface::Grass;
        p.groundTint = {0.42f, 0.52f, 0.3f, 1};
        p.facadeTint = {0.93f, 0.91f, 0.86f, 1};
        p.pitchedRoofs = true;
        p.wallTint = {0.7f, 0.7f, 0.66f, 1};
        p.haze = {0.8f, 0.87f, 0.92f, 1};
        // The thinnest fog of the scenes here, about 0.0033 per metre.
        p.fogDensity = 1 / 300.0f;
        p.cloudCover = 0.5f;
        p.enemy =
            Soldier({0.36f, 0.4f, 0.28f, 1}, {0.26f, 0.28f, 0.2f, 1}, {0.3f, 0.34f, 0.24f, 1});
        p.walker = Walker({0.3f, 0.34f, 0.55f, 1}, {0.8f, 0.2f, 0.15f, 1});
    } else if (scene == "Endless_Mode") {
        // The zone: scrubland and boulders in a dusty haze.
        p.ground = Surface::Dirt;
        p.groundTint = {0.62f, 0.6f, 0.45f, 1};
        p.wallTint = {0.6f, 0.56f, 0.5f, 1};
        p.sunTint = {1, 0.92f, 0.8f, 1};
        p.haze = {0.84f, 0.8f, 0.68f, 1};
        // The densest fog here, 0.005 per metre. Enemy and guard keep the default clothes.
        p.fogDensity = 1 / 200.0f;
        p.cloudCover = 0.55f;
        p.walker = Walker({0.42f, 0.36f, 0.26f, 1}, {0.2f, 0.2f, 0.2f, 1});
    }
    return p;
}
