#pragma once
// SceneList: the scenes of the build, by the engine names they must bear, in build order.
// The start-up scene comes first (the engine loads it at launch; no game code names it);
// "MainMenu" holds the front end and the loading panels; the gameplay scenes are chosen by
// map number: "DustEnvironment" for chapters 1, 3 and 5 (preloaded by the menu),
// "DockYard" chapter 2, "Dust2" chapter 4, "GamePlay" chapter 6, "Endless_Mode" map 7.
// "RelayaAdsSample" is the advertising sample scene.
#include <array>
#include <string_view>

class SceneList {
public:
    static constexpr std::string_view StartUp = "StartUp";
    static constexpr std::string_view MainMenu = "MainMenu";
    static constexpr std::string_view DustEnvironment = "DustEnvironment";
    static constexpr std::string_view DockYard = "DockYard";
    static constexpr std::string_view Dust2 = "Dust2";
    static constexpr std::string_view GamePlay = "GamePlay";
    static constexpr std::string_view Endless_Mode = "Endless_Mode";
    static constexpr std::string_view RelayaAdsSample = "RelayaAdsSample";

    static constexpr std::array<std::string_view, 8> kBuildOrder = {
        StartUp, MainMenu, DustEnvironment, DockYard,
        Dust2,   GamePlay, Endless_Mode,    RelayaAdsSample};

    // The gameplay scene of map number `map` ("Selected_Map"), or empty for a map that has
    // none (6, or anything outside 0 to 7).
    static constexpr std::string_view GameplaySceneOf(int map) {
        constexpr std::array<std::string_view, 8> byMap = {
            DustEnvironment, DockYard, DustEnvironment, Dust2, DustEnvironment,
            GamePlay,        {},       Endless_Mode};
        return map >= 0 && map < static_cast<int>(byMap.size()) ? byMap[map] : std::string_view{};
    }
};
