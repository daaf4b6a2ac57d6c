/*
 * Drives every part of a two-state fixture from one boolean. Flip inverts the state, stores it,
 * gathers the parts and hands them to ShowToggle, which skips the null ones.
 */
#include "game/environment/fixture_toggle.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace game {

void ShowToggle(const ToggleParts& p, bool on) {
    // The comparison inverts the view when viewWhileOff is set: on gives true != true, so it is
    // hidden.
    if (p.view) p.view->SetEnabled(on != p.viewWhileOff);
    if (p.picture) {
        // A missing sprite for this state leaves the current picture in place.
        if (const engine::SpriteRef* sprite = on ? p.onSprite : p.offSprite) p.picture->SetSprite(*sprite);
    }
    if (p.sound) {
        const engine::SoundRef* clip = on ? p.onClip : p.offClip;
        if (on || p.soundWhenOff == SoundWhenOff::Play) {
            if (clip && !clip->empty()) p.sound->PlayClip(clip->name);
            else p.sound->Play();
        } else if (p.soundWhenOff == SoundWhenOff::Pause) {
            p.sound->Pause();
        } else {
            p.sound->Stop();
        }
    }
    for (engine::ParticlePlayer* effect : p.effects) {
        if (!effect) continue;
        if (on) effect->Play();
        else effect->Stop();
    }
    if (p.animator) p.animator->SetTrigger(on ? "activate" : "deactivate");
    if (p.shownWhileOn) p.shownWhileOn->SetActive(on);
    if (p.shownWhileOff) p.shownWhileOff->SetActive(!on);
    if (p.colliderWhileOn) p.colliderWhileOn->SetEnabled(on);
    if (const char* message = on ? p.logOn : p.logOff) engine::Log::Info(message);
}

void ToggleFixture::Flip() {
    const bool on = !IsOn();
    // Stored before Parts() and AfterFlip run, so both already see the new state.
    SetOn(on);
    ShowToggle(Parts(), on);
    AfterFlip(on);
}

}  // namespace game
