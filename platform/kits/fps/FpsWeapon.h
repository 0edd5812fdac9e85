#pragma once
// FpsWeapon: a hitscan gun held by the first-person player. Its rays start at the main
// camera and go along its forward direction (each pellet within `spread` degrees).
//
// Fire(): refused while reloading, faster than `fireRate` or with an empty magazine (which
// starts a reload); otherwise onBeforeShot, the fire sound, one ray per pellet, then the
// recoil kick into the main camera's FpsLook. Every ray that hits runs HitObject; a ray that
// hits a collider tagged "Water" casts a second ray onward from the hit point, whose hit
// runs HitObject with isSecondCast set.
//
// HitObject(hit, direction, isSecondCast): pushes a rigid body with gravity at the hit
// point, sets damageAmt (offhandMeleeDamage while meleeActive, else damage), then runs
// onHitObject, the game's routing of the damage (without one, the kit's own: NPCs, props,
// hit marker). Unless the hook returned false or this is a second cast, it ends with the
// impact: blood on "flesh"/"Flesh" (at most maxBloodImpacts per shot), else a surface mark.
//
// Reload(): a sequence: onReloadStart; it goes on only with rounds to load and room in the
// magazine: reloading is set, onReloadProceed, the player leaves zoom, the reload sound,
// `reloadTime` seconds; the magazine is refilled from `ammo`, reloading clears, onReloadEnd.
//
// LateUpdate: onLateUpdate first (returning false skips the rest of the frame's kit steps),
// then the zoom field of view and the crosshair.
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Prefab.h"
#include "platform/media/AudioClip.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

class AudioSource;
class FpsInput;
class FpsPlayer;
class Image;
class RocketLauncher;

class FpsWeapon : public Behaviour {
public:
    COMPONENT(FpsWeapon)
public:
    static void Describe(TypeBuilder<FpsWeapon>& t);

    // Shooting.
    int damage = 10;  // per ray
    int pelletsPerShot = 1;
    float spread = 0;       // degrees, each pellet's cone
    float fireRate = 0.1f;  // seconds between shots
    float range = 1000;
    float force = 2;  // push on bodies hit
    int rayMask = Physics::DefaultRaycastLayers;
    float kickUp = 1, kickSide = 0.25f;  // recoil, degrees

    // Magazine.
    int bulletsPerClip = 30, bulletsLeft = 30, ammo = 150;
    float reloadTime = 1.5f;
    bool reloading = false;

    // Melee.
    float offhandMeleeDamage = 50;
    bool meleeActive = false;
    float damageAmt = 0;  // the amount of the hit being handled
    float meleeRange = 2.5f, meleeRate = 0.6f;

    // Zoom: the camera's field of view goes to zoomFOV while the player is zoomed
    // (startZoomFOV: the first zoom; maxZoomFOV: the strongest), else to normalFOV.
    float startZoomFOV = 40, maxZoomFOV = 10, zoomFOV = 40, normalFOV = 60;
    float zoomSpeed = 300;  // degrees of field of view per second

    Ref<Image> crossHair;
    // An optional rocket launcher carried by this weapon.
    Ref<RocketLauncher> weapon;
    // Game fields: the latest aim ray and whether the shot came from the held fire button.
    RaycastHit hitEnemy;
    bool setActive = false;
    // Owned by the player (the inventory selects only owned weapons).
    bool haveWeapon = false;

    Ref<AudioSource> audioSource;
    AudioClipRef fireSnd, reloadSnd, readySnd;
    Prefab bloodImpact, surfaceImpact;  // optional effects, left 5 s
    int maxBloodImpacts = 3;

    // What happened, for the HUD and tools.
    int shotsFired = 0, bloodImpactsThisShot = 0, bloodImpacts = 0, surfaceImpacts = 0;

    std::function<void(FpsWeapon&)> onBeforeShot;
    std::function<bool(FpsWeapon&, const RaycastHit&, Vector3 direction, bool isSecondCast)>
        onHitObject;
    std::function<void(FpsWeapon&)> onReloadStart, onReloadProceed, onReloadEnd;
    std::function<bool(FpsWeapon&)> onLateUpdate;

    // One shot; false when refused.
    bool Fire();
    void Reload();
    // A melee swing along the view, at `meleeRange`.
    bool MeleeAttack();
    void HitObject(const RaycastHit& hit, Vector3 direction, bool isSecondCast);
    // The player holding this weapon (may be empty).
    FpsPlayer* Player() const;
    // The transform the rays start from: the main camera's, else the weapon's.
    Transform& ViewTransform() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CastRay(Vector3 origin, Vector3 direction);
    Vector3 PelletDirection(const Transform& view) const;
    void Push(const RaycastHit& hit, Vector3 direction) const;
    void RouteHitByKit(const RaycastHit& hit, Vector3 direction);
    void ShowImpact(const RaycastHit& hit);
    void Kick() const;
    void UpdateZoomView() const;
    Routine ReloadSequence();
    const Transform* ShooterRoot() const;

    Ref<FpsPlayer> player;
    Ref<FpsInput> input;
    double nextFireTime = 0, nextMeleeTime = 0;
};
