#include "platform/kits/fps/FpsSound.h"

#include "platform/core/GameObject.h"
#include "platform/kits/fps/FpsKitHooks.h"
#include "platform/media/AudioSource.h"

void FpsSound::Play(AudioSource* source, const AudioClipRef& clip, float volume) {
    if (!source || !clip || !FpsKitHooks::Current().SoundOn()) return;
    source->PlayOneShot(clip, volume);
}

void FpsSound::PlayAt(const AudioClipRef& clip, Vector3 position, float volume) {
    if (!clip || !FpsKitHooks::Current().SoundOn()) return;
    GameObject* holder = GameObject::Create("One shot audio");
    holder->transform().SetPosition(position);
    auto* source = holder->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->PlayOneShot(clip, volume);
    // Audio runs on real time but the holder goes by game time; a frozen game keeps it.
    Object::Destroy(holder, clip->length() + 0.1f);
}
