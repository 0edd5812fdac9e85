#pragma once
// reaptinghiding: keeps banner advertisements hidden while its object lives, hiding them
// again every 0.2 s of game time (so not while the game is frozen). onclick starts one
// more such suppression beside the first.
#include "platform/core/Behaviour.h"

class reaptinghiding : public Behaviour {
    COMPONENT(reaptinghiding)
public:
    static void Describe(TypeBuilder<reaptinghiding>& t);

    void onclick();

protected:
    void Awake() override;

private:
    Routine HideBannersRepeatedly();
};
