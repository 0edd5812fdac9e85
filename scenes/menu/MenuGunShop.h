#pragma once
// MenuGunShop: the gun selection, on a canvas of its own (the gun shop's `myCanvas`). The
// eleven guns with their models, stats panels, name plates, names and prices, the arrows
// and a row of direct picks, buy and play buttons, the jacket offer, and the popup for a
// gun the player cannot leave with yet. The GunsSelection component itself sits on an
// object that is active from the start, so it registers before the menu controller's
// start-up reads it.
class MenuContext;

class MenuGunShop {
public:
    static void Build(MenuContext& menu);
};
