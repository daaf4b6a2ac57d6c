#pragma once
// CameraInput: what the camera tells the multi-touch controller. Input_Controller
// implements it and links itself to the live camera (Camera_Controller.UIManager) when
// created; the camera lives below the input folder.

#include <type_traits>

#include "engine/core/component.h"

namespace game {

class CameraInput {
public:
    virtual ~CameraInput() = default;
    // The character drawer was opened or closed by the camera's slide.
    virtual void SetDrawerOpen(bool open) = 0;
};

// A weak link to the component that implements CameraInput.
class CameraInputRef : public engine::RefBase {
public:
    template <class C>
    CameraInputRef& operator=(const C* input) {
        static_assert(std::is_base_of_v<engine::Component, C> && std::is_base_of_v<CameraInput, C>,
                      "the camera's input is a component implementing CameraInput");
        handle = input ? input->handle() : engine::Handle{};
        return *this;
    }
    CameraInput* get() const { return dynamic_cast<CameraInput*>(GetObject()); }
};

}  // namespace game
