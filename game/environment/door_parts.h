#pragma once
// The two small steps every door takes on its parts: show or hide what it reveals, and
// switch the colliders that block or let through.

#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"

namespace game::door_parts {

inline void Show(const engine::Ref<engine::SceneObject>& ref, bool shown) {
    if (engine::SceneObject* o = ref.get()) o->SetActive(shown);
}

inline void Enable(const engine::Ref<engine::BoxCollider>& ref, bool on) {
    if (engine::BoxCollider* c = ref.get()) c->SetEnabled(on);
}

}  // namespace game::door_parts
