#pragma once
// A particle effect on an object: plays a named effect from the effect library
// (content/effects/*.yaml) at the object's world position, drawn at a sorting layer
// and order. Play, Stop and Clear also act on the ParticlePlayers of child objects, and
// IsPlaying answers for them too. Particles move in the effect's own space: they follow
// the object's position (not its rotation or scale). Switching the player or its object
// off stops it and removes its particles.

#include <memory>
#include <string>

#include "engine/core/component.h"

namespace engine {

class ParticlePlayer : public Component {
    ENGINE_COMPONENT(ParticlePlayer)
public:
    EffectRef effect;
    bool playOnStart = false;  // plays each time the player is enabled, the first time included
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    void Play();
    void Stop();            // stops emitting; live particles fade out
    void Clear();           // removes every live particle at once
    bool IsPlaying() const; // emitting or any particle still alive
    // Live particles of this player alone (tools and tests).
    int ParticleCount() const;
    // The frame (World time frameCount) this player last started playing; -1 before the
    // first. Scripts check effects started this frame.
    int StartedFrame() const;
    // Switches to another effect; what was playing ends at once.
    void SetEffect(const std::string& name);

    ParticlePlayer();
    ~ParticlePlayer() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<ParticlePlayer>& t);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
