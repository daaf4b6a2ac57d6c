#pragma once
// DoorState: a cupboard or closet door (ENV_Door, ENV_DoubleDoor) as props see it: a
// prop behind a closed door does not land on the shelves there.

namespace game {

class DoorState {
public:
    virtual ~DoorState() = default;
    virtual bool IsDoorOpen() const = 0;
};

}  // namespace game
