/*
 * Funnels solid contacts and trigger entries into one check, which ignores what was touched and
 * tests only this object's tag.
 */
#include "mission/enterthedead.h"

void enterthedead::Describe(TypeBuilder<enterthedead>& t) {
    t.Field("player", &enterthedead::player);
}

void enterthedead::OnCollisionEnter(Collision&) {
    HidePlayer();
}

void enterthedead::OnTriggerEnter(Collider&) {
    HidePlayer();
}

void enterthedead::HidePlayer() {
    if (CompareTag("player")) player->SetActive(false);
}
