/*
 * Moves a soldier between cover points in timed decisions. Update calls Decide once per
 * decisionInterval; Decide notes arrival, keeps the held cover while it fits and its time lasts,
 * and otherwise asks BestCover for another. MoveTo and LeaveCover are the places where cover
 * changes, and they keep it in step with the claim stored in the CoverPoint. Both ways out of the
 * behaviour, OnDisable and EndBehaviour, give the claim back.
 */
#include "platform/kits/tactical/SkirmishBehaviour.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/kits/nav/NavAgent.h"
#include "platform/kits/tactical/CoverPoint.h"
#include "platform/kits/tactical/SoldierAnimation.h"
#include "platform/kits/tactical/SoldierBaseAI.h"
#include "platform/kits/tactical/SoldierTarget.h"

void SkirmishBehaviour::Describe(TypeBuilder<SkirmishBehaviour>& t) {
    t.Inherit<SoldierBehaviour>();
    t.Field("coverPoints", &SkirmishBehaviour::coverPoints);
}

void SkirmishBehaviour::Awake() {
    SoldierBehaviour::Awake();
    animationScript = GetComponent<SoldierAnimation>();
}

void SkirmishBehaviour::OnEnable() {
    // The list found here is kept, so later enables do not search the scene again unless it is
    // still empty.
    if (coverPoints.empty()) coverPoints = FindObjectsOfType<CoverPoint>();
    // Start from the enemy's position; a game may steer targetVector from then on.
    if (SoldierBaseAI* brain = ai.Get())
        if (SoldierTarget* eyes = brain->targetScript.Get())
            if (SoldierTarget* enemy = eyes->currentEnemyTarget.Get())
                targetVector = enemy->transform().position();
    // Makes the next Update decide at once instead of waiting out an interval left from an earlier
    // fight.
    nextDecision = 0;
}

void SkirmishBehaviour::OnDisable() {
    LeaveCover();
}

void SkirmishBehaviour::EndBehaviour() {
    LeaveCover();
    SoldierBehaviour::EndBehaviour();
}

void SkirmishBehaviour::Update() {
    const double now = Time::timeAsDouble();
    if (now < nextDecision) return;
    nextDecision = now + decisionInterval;
    Decide(now);
}

void SkirmishBehaviour::Decide(double now) {
    NavAgent* walker = agent.Get();
    if (!walker) return;
    // A busy soldier keeps its claim and its pose; the question comes up again at the next
    // decision.
    if (SoldierBaseAI* brain = ai.Get(); brain && brain->IsBusy()) return;
    CoverPoint* held = cover.Get();
    // The agent halts stoppingDistance short of its point, so that length is added to the
    // tolerance. With arriveDistance 0.5 and a stopping distance of 1, arrival counts from 1.5
    // units.
    if (held && !inCover &&
        Vector3::Distance(transform().position(), held->transform().position()) <=
            arriveDistance + walker->stoppingDistance) {
        SetInCover(true);
        leaveAt = now + Random::Range(minTimeInCover, maxTimeInCover);
    }
    // The time limit applies only once the soldier is in cover; a cover still being walked to is
    // kept for as long as it fits.
    const bool keep = held && Fits(*held) && (!inCover || now < leaveAt);
    if (keep) {
        // A dodge may have sent the agent elsewhere; head for the cover again.
        if (!inCover) walker->SetDestination(held->transform().position());
        return;
    }
    // The held cover is excluded, or it would win again as the nearest when its time is up. If no
    // other fits but the held one still does, the soldier stays and looks again at each decision.
    if (CoverPoint* next = BestCover(held)) {
        MoveTo(*next);
    } else if (held && !Fits(*held)) {
        LeaveCover();
    }
}

bool SkirmishBehaviour::Fits(const CoverPoint& point) const {
    // IsFreeFor accepts the soldier's own claim, so this test serves for the held cover as well as
    // for new ones.
    if (!point.isActiveAndEnabled() || !point.IsFreeFor(*this)) return false;
    const float distance = Vector3::Distance(point.transform().position(), targetVector);
    return distance >= minDistanceToTarget && distance <= maxDistanceToTarget;
}

CoverPoint* SkirmishBehaviour::BestCover(const CoverPoint* excluded) const {
    const Vector3 here = transform().position();
    CoverPoint* best = nullptr;
    float bestDistance = Mathf::Infinity;
    for (const Ref<CoverPoint>& candidate : coverPoints) {
        CoverPoint* point = candidate.Get();
        if (!point || point == excluded || !Fits(*point)) continue;
        // Squared distances sort the same way as real ones and save the root. On a tie the earlier
        // cover in the list wins.
        const float distance = (point->transform().position() - here).sqrMagnitude();
        if (distance < bestDistance) {
            bestDistance = distance;
            best = point;
        }
    }
    return best;
}

void SkirmishBehaviour::MoveTo(CoverPoint& point) {
    // Must come before the new claim: it releases the old place and ends the cover pose, so the
    // soldier walks with inCover false.
    LeaveCover();
    cover = &point;
    point.Claim(*this);
    if (NavAgent* walker = agent.Get()) walker->SetDestination(point.transform().position());
}

void SkirmishBehaviour::LeaveCover() {
    if (CoverPoint* held = cover.Get()) held->Release(*this);
    cover = nullptr;
    SetInCover(false);
}

void SkirmishBehaviour::SetInCover(bool value) {
    // Passes on changes only, so LeaveCover can run repeatedly without disturbing the animation.
    if (inCover == value) return;
    inCover = value;
    if (SoldierAnimation* pose = animationScript.Get()) pose->SetInCover(value);
}
