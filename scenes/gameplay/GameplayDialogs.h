#pragma once
// GameplayDialogs: everything that comes over the play HUD, in draw order: the victory
// presentation (its overlay canvas, banner and camera) and the defeat banner, the results
// panel with its figures, the double-coins offer and the "Next", "Restart" and "Home"
// buttons, the defeat dialog over it, the pause dialog ("Resume", "PauseRestart",
// "PauseHome", sound and music switches), the objective dialog ("Ok"), the revive offer,
// the weapon-claim offer, the fake-loading panel (its close button ends the wait of the
// result sequence) and the loading overlay with its tip. The HUD and dialog buttons go
// through the controller's ButtonPressed, keyed by their object names.
struct GameplayContext;
class GameObject;

class GameplayDialogs {
public:
    static void Build(GameplayContext& g);

private:
    static void MakeOutcome(GameplayContext& g);
    static void MakeResults(GameplayContext& g);
    static void MakePause(GameplayContext& g);
    static void MakeObjective(GameplayContext& g);
    static void MakeRevive(GameplayContext& g);
    static void MakeClaim(GameplayContext& g);
    static void MakeFakeLoading(GameplayContext& g);
    static void MakeLoading(GameplayContext& g);
};
