#pragma once
// BabyGenerator: what every baby maker shares. Babies are props: the chosen template is
// spawned at a spot (the spawn step) and kept for the run. The choice is uniform among
// the class's babies, numbered 1 Kitty_Girl, 2 Kitty_Boy, 3 Bunny_Girl, 4 Bunny_Boy,
// 5 Fluffy_Girl, 6 Fluffy_Boy, 7 Pug_Girl, 8 Pug_Boy (the Hospital and Tower have the
// first four).

#include "engine/anim/particle_player.h"
#include "game/locations/common/spawn_step.h"

namespace game {

class BabyGenerator : public LocationMaker {
    ENGINE_COMPONENT_DERIVED(BabyGenerator, LocationMaker)
public:
    using ObjectRef = engine::Ref<engine::SceneObject>;

    ObjectRef Kitty_Girl, Kitty_Boy, Bunny_Girl, Bunny_Boy, Fluffy_Girl, Fluffy_Boy, Pug_Girl, Pug_Boy;
    ObjectRef baby;     // the template chosen last
    int randomInt = 0;  // the number drawn last, 1 to the class's count

    static void Reflect(engine::TypeBuilder<BabyGenerator>& t);

protected:
    // How many of the babies the class has (8, or 4).
    virtual int BabyCount() const { return 8; }
    // Draws randomInt and sets baby to its template.
    void ChooseBaby();
    // Spawns the chosen baby at `spot` and plays `effect` (either may be missing: logged).
    engine::SceneObject* SpawnBaby(const ObjectRef& spot, engine::ParticlePlayer* effect, const char* caller);

private:
    void MakerTag() override {}
};

}  // namespace game
