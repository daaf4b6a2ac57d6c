#pragma once
// A 2D physics body component. An object with no body is static. Kinematic bodies move
// only when moved (by hand or by their velocity); dynamic ones fall under gravity.
// Changes through the setters take effect at once.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Body : public Component {
    ENGINE_COMPONENT(Body)
public:
    // Named BodyType: a nested "Type" would clash with the component's Type().
    enum class BodyType : int { Kinematic, Dynamic };
    ENGINE_NESTED_ENUM_NAMES(BodyType, Kinematic, Dynamic)

    BodyType bodyType = BodyType::Kinematic;
    float gravityScale = 1;
    bool simulated = true;  // false: neither moves nor touches anything

    void SetBodyType(BodyType type);
    BodyType GetBodyType() const { return bodyType; }
    void SetVelocity(Vec2 velocity);
    Vec2 velocity() const;
    void SetSimulated(bool on);
    void SetGravityScale(float scale);

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<Body>& t);

private:
    friend class PhysicsSystem;
    friend class Collider;
    Vec2 velocity_{};  // kept here while the body is out of the physics world
    uint64_t physicsId_ = 0;
};

}  // namespace engine
