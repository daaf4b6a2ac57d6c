#pragma once
// Every scene object and component is an Object: it owns a slot in one process-wide
// table, so that weak references (Ref<T>) read as null once their target is gone.
// Single-threaded by design: the engine runs on the main loop only.

#include <cstdint>
#include <functional>

namespace engine {

// A generation-checked id. index 0 is the null handle.
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool IsNull() const { return index == 0; }
    bool operator==(const Handle&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle handle() const { return handle_; }

private:
    Handle handle_;
};

namespace detail {
// The live object for a handle, or nullptr when it was destroyed (or never was).
Object* Resolve(Handle h);
// Number of live objects (tests use it to check nothing leaks).
uint32_t LiveObjectCount();
}  // namespace detail

// Untyped weak reference; the loader and the cloner work on this.
struct RefBase {
    Handle handle;
    Object* GetObject() const { return detail::Resolve(handle); }
    bool operator==(const RefBase&) const = default;
};

// A weak reference to a scene object or component: reads as null once the target is
// destroyed. Keep these across frames, never raw pointers.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* target) { handle = target ? target->handle() : Handle{}; }
    T* get() const { return static_cast<T*>(detail::Resolve(handle)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return handle == o.handle; }
    bool operator==(const T* p) const { return get() == p; }
    void Reset() { handle = {}; }
};

}  // namespace engine
