// The static touch front and the input system that builds each frame's touch list.

#include "engine/input/input.h"

namespace engine {
namespace {

// Looked up afresh on each call, so the result follows whichever world is current. Without a world
// or an InputSystem it is null, and the static queries then report no touches.
const input::TouchInput* CurrentSource() {
    const World* world = World::Current();
    const InputSystem* system = world != nullptr ? InputSystem::Of(*world) : nullptr;
    return system != nullptr ? &system->source() : nullptr;
}

}  // namespace

int Input::TouchCount() { return static_cast<int>(Touches().size()); }

Touch Input::GetTouch(int index) {
    const std::span<const Touch> touches = Touches();
    if (index < 0 || static_cast<size_t>(index) >= touches.size()) return Touch{};
    return touches[static_cast<size_t>(index)];
}

// The span views the source's own array, which the next BeginFrame rewrites; copy touches that
// must last longer.
std::span<const Touch> Input::Touches() {
    const input::TouchInput* source = CurrentSource();
    return source != nullptr ? source->Touches() : std::span<const Touch>{};
}

bool Input::IsPointerOverUI(int fingerId) {
    const input::TouchInput* source = CurrentSource();
    return source != nullptr && source->IsFingerOverUi(fingerId);
}

// Runs before the frame's component callbacks, so they all see one list.
void InputSystem::FrameBegin(World& /*world*/) { touch_.BeginFrame(); }

InputSystem* InputSystem::Of(const World& world) { return world.GetSystem<InputSystem>(); }

}  // namespace engine
