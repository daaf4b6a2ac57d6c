#pragma once
// Plays an animator controller (data: content/anim/*.yaml) on its object: states with
// clips of sprite swaps and position/rotation/scale/colour keys on the object or its
// children, transitions on named triggers and booleans, and clip events that call an
// operation bound by name on a component of the object. Runs every frame while enabled;
// switching it off freezes the pose where it is, and switching it on again starts over
// in the default state with every parameter at its default.
//
// Controllers come from the AnimationLibrary hooked into the world. A track's target is
// a child path from the animator's object ("" = the object). Position and scale set the
// local x and y (z is kept); rotation sets the local rotation to that many degrees about
// z; sprite and colour go to the first component of the target with a `sprite` field
// (SpriteRenderer, UIImage) and a `color` field (SpriteRenderer, UIImage, UIText).
// An event calls the operation of that name on every component of the animator's object
// that has one (its argument, or the operation's default when the event has none).
// Problems in the data (a missing controller, target, receiver or parameter) are logged
// once per animator and skipped.

#include <memory>
#include <string>

#include "engine/core/component.h"

namespace engine {

namespace anim {
struct EventArg;
}  // namespace anim

// Whether a clip event with this argument can call an operation taking `want`: an event
// without one passes the operation's default, an int passes as a float.
bool EventArgumentFits(const anim::EventArg& arg, ArgKind want);

class Animator : public Component {
    ENGINE_COMPONENT(Animator)
public:
    AnimationRef controller;   // name of a controller in the animation library
    float speed = 1;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // Name of the current state ("" with no controller).
    std::string CurrentState() const;
    // Jumps to a state at its start, running no transition.
    void Play(const std::string& state);
    // Switches to another controller from the next frame, in its default state.
    void SetController(const std::string& name);
    // True when the controller was found and is being played.
    bool HasController() const;

    Animator();
    ~Animator() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<Animator>& t);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
