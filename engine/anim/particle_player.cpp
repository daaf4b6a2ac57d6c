/*
 * Connects a component to a particle runtime. Load turns the effect name into a runtime and is
 * called from Play, OnStart and every OnUpdate, so a changed name is picked up without further
 * notice. OnUpdate steps the runtime, and in builds that draw, a callback registered from OnEnable
 * until OnDisable turns its live particles into draw items. Play, Stop, Clear and IsPlaying handle
 * this player first and then walk the players below it, using the static helpers that act on one
 * player.
 */
#include "engine/anim/particle_player.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/anim/animation_library.h"
#include "engine/anim/particle_system_runtime.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

#if PLAYSET_ANIM_DRAWS
#include "engine/render/render_system.h"
#endif

namespace engine {

namespace {

// Calls fn on every ParticlePlayer below o (not o's own), depth first, skipping
// inactive objects and everything under them.
template <class Fn>
void ForEachPlayerBelow(const SceneObject& o, Fn&& fn) {
    // Only each child's own active flag is tested; not descending below an inactive one covers the
    // rest of its branch.
    for (SceneObject* child : o.children()) {
        if (!child->activeSelf()) continue;
        for (const auto& c : child->components())
            if (auto* p = dynamic_cast<ParticlePlayer*>(c.get())) fn(*p);
        ForEachPlayerBelow(*child, fn);
    }
}

}  // namespace

// Holds the state behind the component. The definition, runtime, sprites and shapes belong
// together and are replaced as a set by Load.
struct ParticlePlayer::Impl {
    explicit Impl(ParticlePlayer& p) : self(p) {}

    ParticlePlayer& self;
    std::shared_ptr<const anim::ParticleEffectDef> def;
    std::optional<anim::ParticleSystemRuntime> runtime;
    std::string loadedName;  // the effect name looked up last
    bool looked = false;
    int startedFrame = -1;
    std::string reported;    // the last problem logged, so it is logged once

    // Drawing: the render system this player draws through, and its sprites.
    System* render = nullptr;
    int drawHandle = 0;
    std::vector<AssetRef> sprites;  // per runtime sprite name
    std::vector<Vec2> shapes;       // sprite size over its larger side; {0, 0} = not known yet

    void Report(const std::string& key, const std::string& message) {
        // Only the latest key is kept, so a missing name is logged once while it stays set, but
        // again if another problem was reported in between.
        if (reported == key) return;
        reported = key;
        Log::Error("ERROR INSIDE : ParticlePlayer > Load() " + message + " (on " + self.object().Path() + ")");
    }

    // Looks the effect up when its name changed; false when there is none to play.
    bool Load() {
        // A failed lookup is remembered as well: a missing effect is not searched for on every
        // frame, and is tried again only after the name changes.
        if (looked && loadedName == self.effect.name) return runtime.has_value();
        looked = true;
        loadedName = self.effect.name;
        // The old effect goes before any of the early returns below, so a failed lookup never
        // leaves it playing under the new name.
        runtime.reset();
        def.reset();
        sprites.clear();
        shapes.clear();
        // No name means no effect was chosen, which is not reported as an error.
        if (loadedName.empty()) return false;
        World* w = self.object().world();
        AnimationLibrary* library = w ? AnimationLibrary::Of(*w) : nullptr;
        if (!library) {
            Report("#library", "no animation library in this world");
            return false;
        }
        def = library->FindEffect(loadedName);
        if (!def) {
            Report(loadedName, "no particle effect named '" + loadedName + "'");
            return false;
        }
        // A seed of its own per player, so that two effects side by side differ.
        const Handle h = self.handle();
        // The handle's index goes into the upper half of the seed and its generation is mixed in,
        // so players with different handles get different random streams.
        runtime.emplace(def, (static_cast<uint64_t>(h.index) << 32) ^ h.generation ^ 0x2545F4914F6CDD1Dull);
        // Kept in the order of SpriteNames, so a particle's sprite index works for both sprites
        // and shapes.
        for (const std::string& name : runtime->SpriteNames()) sprites.push_back(AssetRef{name});
        shapes.assign(sprites.size(), Vec2{});
        return true;
    }

    // Starts this player only if it is active and its effect loads. The frame is stamped on every
    // successful call, even when the emitters were already running and simply carry on.
    static void PlayOne(ParticlePlayer& p) {
        if (p.IsActiveAndEnabled() && p.impl_->Load()) {
            p.impl_->runtime->Play();
            p.impl_->startedFrame = p.world().time().frameCount;
        }
    }
    // Does not call Load: a player without a runtime has nothing to stop.
    static void StopOne(ParticlePlayer& p) {
        if (p.impl_->runtime) p.impl_->runtime->Stop();
    }
    static void ClearOne(ParticlePlayer& p) {
        if (p.impl_->runtime) p.impl_->runtime->Clear();
    }
    static bool PlayingOne(const ParticlePlayer& p) { return p.impl_->runtime && p.impl_->runtime->IsPlaying(); }

    void Attach();
    void Detach();
};

#if PLAYSET_ANIM_DRAWS

namespace {

// Adds the live particles of one player to the frame's world list.
void DrawParticles(ParticlePlayer& player, const anim::ParticleSystemRuntime& runtime, std::vector<AssetRef>& sprites,
                   std::vector<Vec2>& shapes, DrawFrame& frame) {
    if (runtime.LiveCount() == 0) return;
    // Read on each draw and added to the particles' local positions, which is what makes them
    // follow the object.
    const Vec3 origin = player.object().position();
    render::DrawItem d;
    d.layer = frame.system.DrawLayerIndex(player.sortingLayerName);
    d.order = player.sortingOrder;
    d.tag = &player;
    for (int e = 0; e < runtime.EmitterCount(); ++e) {
        for (const anim::Particle& p : runtime.Particles(e)) {
            // A zero size would draw the sprite at its own size, so shrunk-away particles are skipped.
            if (p.size <= 0.0001f || p.color.a <= 0) continue;
            Vec2 shape{1, 1};
            // The draw item is reused for every particle, so the sprite must be reset or one
            // without a sprite would inherit the last.
            d.sprite = render::kNoSprite;
            if (p.sprite >= 0) {
                const size_t s = static_cast<size_t>(p.sprite);
                d.sprite = frame.system.FindSprite(sprites[s]);
                // Measured on first use and then kept. A 64 by 32 sprite gives {1, 0.5}, so a
                // particle of size 0.3 is drawn 0.3 by 0.15. A sprite of no size counts as square.
                if (shapes[s].x == 0 && shapes[s].y == 0) {
                    const Vec2 size = frame.system.SpriteSize(sprites[s]);
                    const float side = std::max(size.x, size.y);
                    shapes[s] = side > 0 ? Vec2{size.x / side, size.y / side} : Vec2{1, 1};
                }
                shape = shapes[s];
            }
            d.position = {origin.x + p.position.x, origin.y + p.position.y, origin.z};
            d.rotation = p.rotation;
            d.size = {shape.x * p.size, shape.y * p.size};
            d.tint = p.color;
            frame.world.Add(d);
        }
    }
}

}  // namespace

void ParticlePlayer::Impl::Attach() {
    // A handle of 0 means not attached, which makes repeated calls harmless. Without a render
    // system it stays 0, so the next enable tries again.
    if (drawHandle != 0) return;
    RenderSystem* r = RenderSystem::Of(self.world());
    if (!r) return;
    render = r;
    // The callback keeps a raw pointer to this Impl, so it must be removed before the Impl goes
    // away. It tests runtime on each call because Load may have dropped it meanwhile.
    drawHandle = r->AddDrawSource([this](DrawFrame& frame) {
        if (runtime) DrawParticles(self, *runtime, sprites, shapes, frame);
    });
}

void ParticlePlayer::Impl::Detach() {
    if (drawHandle == 0) return;
    // Only through the system it was added to, and only while that one is still in the world.
    if (RenderSystem* r = RenderSystem::Of(self.world()); r && r == render) r->RemoveDrawSource(drawHandle);
    drawHandle = 0;
    render = nullptr;
}

#else

// Without drawing there is nothing to register; loading and simulation work the same.
void ParticlePlayer::Impl::Attach() {}
void ParticlePlayer::Impl::Detach() {}

#endif

ParticlePlayer::ParticlePlayer() : impl_(std::make_unique<Impl>(*this)) {}
// Defined here because the unique_ptr needs the complete Impl to delete it.
ParticlePlayer::~ParticlePlayer() = default;

void ParticlePlayer::Play() {
    Impl::PlayOne(*this);
    // Runs whatever happened above, so children play even when this player is disabled or has no
    // effect.
    ForEachPlayerBelow(object(), Impl::PlayOne);
}

int ParticlePlayer::StartedFrame() const { return impl_->startedFrame; }

void ParticlePlayer::Stop() {
    Impl::StopOne(*this);
    ForEachPlayerBelow(object(), Impl::StopOne);
}

void ParticlePlayer::Clear() {
    Impl::ClearOne(*this);
    ForEachPlayerBelow(object(), Impl::ClearOne);
}

bool ParticlePlayer::IsPlaying() const {
    bool playing = Impl::PlayingOne(*this);
    if (!playing) ForEachPlayerBelow(object(), [&](const ParticlePlayer& p) { playing = playing || Impl::PlayingOne(p); });
    return playing;
}

int ParticlePlayer::ParticleCount() const { return impl_->runtime ? impl_->runtime->LiveCount() : 0; }

// Changes only the reference. The next Load sees the new name and swaps the runtime, which then
// stays idle until played.
void ParticlePlayer::SetEffect(const std::string& name) {
    effect.name = name;
    effect.cachedId = -1;
}

void ParticlePlayer::OnEnable() {
    impl_->Attach();
    // Starts this player alone; those below decide by their own playOnStart.
    if (playOnStart) Impl::PlayOne(*this);
}

// Looks the effect up early, so a wrong name is logged even if the player is never played.
void ParticlePlayer::OnStart() { impl_->Load(); }

void ParticlePlayer::OnUpdate() {
    Impl& m = *impl_;
    // Load must come first: it notices a changed effect, and runtime may only be used when it
    // returns true.
    if (!m.Load() || !m.runtime->IsPlaying()) return;
    m.runtime->Update(world().time().deltaTime);
}

void ParticlePlayer::OnDisable() {
    // Without clearing, leftover particles would reappear on the next enable. The runtime itself
    // is kept for reuse.
    if (impl_->runtime) impl_->runtime->StopAndClear();
    impl_->Detach();
}

void ParticlePlayer::Reflect(TypeBuilder<ParticlePlayer>& t) {
    t.Field("effect", &ParticlePlayer::effect)
        .Field("playOnStart", &ParticlePlayer::playOnStart)
        .Field("sortingLayerName", &ParticlePlayer::sortingLayerName)
        .Field("sortingOrder", &ParticlePlayer::sortingOrder);
    t.Method("Play", &ParticlePlayer::Play).Method("Stop", &ParticlePlayer::Stop).Method("Clear", &ParticlePlayer::Clear);
}

}  // namespace engine
