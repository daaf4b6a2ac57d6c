/*
 * Connects a component to the world through its object: enabling, disabling and routines are
 * passed on to the world.
 */
#include "engine/core/component.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

Component::~Component() = default;

World& Component::world() const { return *object_->world(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    World* w = object_ ? object_->world_ : nullptr;
    // The new flag is kept even when the world is not told now.
    if (!w || !object_->inWorld_ || !object_->activeInHierarchy() || object_->pendingDestroy_) return;
    if (enabled) {
        if (!created_) {
            created_ = true;
            OnCreate();
        }
        // OnCreate may have disabled this component again, so the flag is read once more.
        if (enabled_) w->EnableComponent(this);
    } else {
        w->DisableComponent(this);
    }
}

bool Component::IsActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

void Component::StartRoutine(Routine routine) {
    if (object_ && object_->world_) object_->world_->StartRoutine(this, std::move(routine));
}

void Component::StopAllRoutines() {
    if (object_ && object_->world_) object_->world_->StopRoutines(this);
}

}  // namespace engine
