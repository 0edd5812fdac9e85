#pragma once
// GameplayHud: the mission controller (SceneUIManager) and its HUD on the gameplay canvas,
// in draw order: the scope overlay, the kill counter, the pause button, the health bar
// (playerHealth, with the level's hit points), the target arrow and distance, the hit
// direction arrow, the crosshair (DynamicReticle), the hit marker, the reload image and the
// head-shot and kill-shot badges, the mini-map, the look and move sticks, and the controls
// behind JumpingScript, InputControl and ZoomSliderManager: fire (held), jump, crouch,
// reload, zoom with its slider and zoom-out button, weapon switch, auto-shoot, automatic
// fire on and off, the see-through view, the rocket button, and the drone attack where a
// scene has a drone. The dialogs come after (GameplayDialogs).
struct GameplayContext;
class GameObject;

class GameplayHud {
public:
    static void Build(GameplayContext& g);

private:
    static void MakeController(GameplayContext& g);
    static void MakeStatus(GameplayContext& g, GameObject& hud);
    static void MakeIndicators(GameplayContext& g, GameObject& hud);
    static void MakeSticks(GameplayContext& g, GameObject& hud);
    static void MakeControls(GameplayContext& g, GameObject& hud);
    static void MakeZoom(GameplayContext& g, GameObject& hud);
};
