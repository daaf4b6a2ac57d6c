/*
 * Connects a component to an AnimatorRuntime: the runtime works out states, values and events, and
 * the Impl here writes them into the scene. Each frame OnUpdate runs Load, which picks up a
 * changed controller name, and then the runtime's Update, which is given the Impl to report to
 * through OnValue and OnEvent. The public calls on triggers, bools and states also begin with
 * Load, so they work before the first frame. Track targets are looked up at their first value and
 * remembered by index until another controller is loaded.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/anim/animation_library.h"
#include "engine/anim/animator_runtime.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

namespace {

using anim::AnimProperty;

// The field `name` of a component type when it holds values of this kind.
const FieldInfo* FindTypedField(const TypeInfo& type, const char* name, ValueKind kind) {
    // The kind has to match as well as the name, because OnValue casts the field's address to
    // Color or AssetRef without a further check.
    const FieldInfo* f = type.FindField(name);
    if (!f || f->type->kind != kind) return nullptr;
    if (kind == ValueKind::Asset && f->type->assetKind != AssetKind::Sprite) return nullptr;
    return f;
}

// The argument an operation taking `want` gets from an event; false when they disagree.
// An event without an argument passes the operation's default (0, false, "").
bool MakeArg(const anim::EventArg& from, ArgKind want, MethodArg& out) {
    using K = anim::EventArg::Kind;
    // Set before the early return, so a defaulted argument still has the kind the operation takes.
    // An operation without a parameter accepts any event and drops its argument.
    out.kind = want;
    if (want == ArgKind::None || from.kind == K::None) return true;
    switch (want) {
        case ArgKind::Int:
            out.i = from.intValue;
            return from.kind == K::Int;
        case ArgKind::Float:
            // An int widens to a float, so 3 arrives as 3.0. The reverse is refused: a float event
            // does not fit an int operation.
            out.f = from.kind == K::Int ? static_cast<float>(from.intValue) : from.floatValue;
            return from.kind == K::Float || from.kind == K::Int;
        case ArgKind::Bool:
            out.b = from.boolValue;
            return from.kind == K::Bool;
        case ArgKind::String:
            out.s = from.text;
            return from.kind == K::String;
        case ArgKind::None: break;
    }
    return true;
}

}  // namespace

// Runs the same conversion that playback uses, so a check made ahead of time gives the same answer
// as the event itself.
bool EventArgumentFits(const anim::EventArg& arg, ArgKind want) {
    MethodArg unused;
    return MakeArg(arg, want, unused);
}

// Holds the playing state and receives the runtime's output. The targets list runs parallel to
// def->targets, so the index in an animated value selects an entry in both.
struct Animator::Impl final : anim::AnimatorOutput {
    // A field of a component that tracks write into.
    struct Slot {
        // Resolved again at each use instead of keeping a raw pointer. Address gives null when
        // there is no component or field, and callers test for that before they write.
        RefBase component;
        const FieldInfo* field = nullptr;
        void* Address() const {
            auto* c = static_cast<Component*>(component.GetObject());
            return c && field ? field->Address(c) : nullptr;
        }
    };
    struct Target {
        Ref<SceneObject> object;
        Slot sprite, color;
        // Set on the first attempt even if nothing is found, so a missing child is not searched
        // for again every frame.
        bool resolved = false;
        bool spriteReported = false, colorReported = false;
    };

    explicit Impl(Animator& a) : self(a) {}

    Animator& self;
    std::shared_ptr<const anim::AnimatorControllerDef> def;
    std::optional<anim::AnimatorRuntime> runtime;
    std::string loadedName;  // the controller name looked up last
    bool looked = false;     // loadedName has been looked up (found or not)
    bool updating = false;   // inside runtime->Update: no reload until it returns
    std::vector<Target> targets;
    std::vector<std::string> reported;  // problems already logged
    // Event problems already logged, by event and receiver type: checked with no allocation,
    // since events fire again and again.
    std::vector<std::pair<const void*, const void*>> reportedEvents;

    bool ReportOnce(const std::string& key) {
        if (std::find(reported.begin(), reported.end(), key) != reported.end()) return false;
        reported.push_back(key);
        return true;
    }
    bool ReportEventOnce(const void* event, const void* type) {
        const std::pair<const void*, const void*> key{event, type};
        if (std::find(reportedEvents.begin(), reportedEvents.end(), key) != reportedEvents.end()) return false;
        reportedEvents.push_back(key);
        return true;
    }
    std::string Where() const { return "(on " + self.object().Path() + ", controller '" + loadedName + "')"; }

    // Looks the controller up when its name changed; false when there is none to play.
    bool Load() {
        // An event fired inside Update can call back into this animator, for example SetTrigger,
        // and resetting the runtime then would destroy it while it runs. A failed lookup is
        // remembered too: the same name is not looked up again until it has changed.
        if (updating || (looked && loadedName == self.controller.name)) return runtime.has_value();
        looked = true;
        loadedName = self.controller.name;
        // Everything from the old controller goes before the new name is looked up, so an empty or
        // unknown name leaves nothing playing.
        runtime.reset();
        def.reset();
        targets.clear();
        reportedEvents.clear();  // they point into the old definition
        if (loadedName.empty()) return false;
        World* w = self.object().world();
        AnimationLibrary* library = w ? AnimationLibrary::Of(*w) : nullptr;
        if (!library) {
            if (ReportOnce("#library"))
                Log::Error("ERROR INSIDE : Animator > Load() no animation library in this world " + Where());
            return false;
        }
        def = library->FindController(loadedName);
        if (!def) {
            if (ReportOnce("#controller:" + loadedName))
                Log::Error("ERROR INSIDE : Animator > Load() no animation controller named '" + loadedName + "' " +
                           Where());
            return false;
        }
        runtime.emplace(def);
        // OnEnable and OnDisable reach only a runtime that exists already, so a new one has to be
        // told the current state here.
        runtime->SetEnabled(self.IsActiveAndEnabled());
        targets.assign(def->targets.size(), Target{});
        return true;
    }

    void Unknown(const char* operation, const char* what, const std::string& name) {
        if (ReportOnce(std::string("#") + what + ":" + name))
            Log::Error(std::string("ERROR INSIDE : Animator > ") + operation + "() the controller has no " + what +
                       " '" + name + "' " + Where());
    }

    // Finds the object for a target index, and the fields that sprite and colour tracks write to.
    // An empty path means the animator's own object.
    Target& Resolve(int index) {
        Target& t = targets[static_cast<size_t>(index)];
        if (t.resolved) return t;
        t.resolved = true;
        const std::string& path = def->targets[static_cast<size_t>(index)];
        SceneObject* o = path.empty() ? &self.object() : self.object().Find(path);
        if (!o) {
            if (ReportOnce("#target:" + path))
                Log::Error("ERROR INSIDE : Animator > Update() no child '" + path + "' to animate " + Where());
            return t;
        }
        t.object = o;
        for (const auto& c : o->components()) {
            const TypeInfo& type = c->Type();
            // The first component with a fitting field wins, and the two searches are independent:
            // the sprite may be in one component and the colour in another.
            if (!t.sprite.field)
                if (const FieldInfo* f = FindTypedField(type, "sprite", ValueKind::Asset)) t.sprite = {{c->handle()}, f};
            if (!t.color.field)
                if (const FieldInfo* f = FindTypedField(type, "color", ValueKind::Color)) t.color = {{c->handle()}, f};
        }
        return t;
    }

    // Uses a flag in the target instead of a ReportOnce key, so a track that keeps failing builds
    // no string each frame. The target's object must exist, which OnValue has checked.
    void Missing(Target& t, bool& reportedFlag, const char* what) {
        if (reportedFlag) return;
        reportedFlag = true;
        Log::Error(std::string("ERROR INSIDE : Animator > Update() ") + t.object->Path() + " has no component with a " +
                   what + " to animate " + Where());
    }

    void OnValue(const anim::AnimatedValue& v) override {
        // A target that was not found, or whose object no longer resolves, is skipped without
        // another message.
        Target& t = Resolve(v.target);
        SceneObject* o = t.object.get();
        if (!o) return;
        // Unchanged values are not written, so a still pose does not dirty transforms.
        switch (v.property) {
            case AnimProperty::Position: {
                // Tracks carry x and y, so z is read back and kept: a key of (3, 4) moves an
                // object at (0, 0, -1) to (3, 4, -1).
                const Vec3 p = o->localPosition();
                if (p.x != v.vec.x || p.y != v.vec.y) o->SetLocalPosition({v.vec.x, v.vec.y, p.z});
                break;
            }
            case AnimProperty::Scale: {
                const Vec3 s = o->localScale();
                if (s.x != v.vec.x || s.y != v.vec.y) o->SetLocalScale({v.vec.x, v.vec.y, s.z});
                break;
            }
            case AnimProperty::Rotation: {
                const Quat q = Quat::FromZDegrees(v.degrees);
                if (!(o->localRotation() == q)) o->SetLocalRotation(q);
                break;
            }
            case AnimProperty::Color: {
                auto* c = static_cast<Color*>(t.color.Address());
                if (!c) return Missing(t, t.colorReported, "colour");
                if (!(*c == v.color)) *c = v.color;
                break;
            }
            case AnimProperty::Sprite: {
                auto* r = static_cast<AssetRef*>(t.sprite.Address());
                if (!r) return Missing(t, t.spriteReported, "sprite");
                // The cached id belongs to the old name, so it is reset together with the name.
                if (r->name != v.spriteName) {
                    r->name.assign(v.spriteName);
                    r->cachedId = -1;
                }
                break;
            }
        }
    }

    void OnEvent(const anim::AnimationEventDef& e) override {
        SceneObject& o = self.object();
        bool received = false;
        // By index: an operation may add components to the object.
        for (size_t i = 0; i < o.components().size(); ++i) {
            Component* c = o.components()[i].get();
            const MethodInfo* m = c->Type().FindMethod(e.function);
            if (!m) continue;
            // Set before the argument is checked, so a receiver with the wrong argument type is
            // not also reported as missing.
            received = true;
            MethodArg arg;
            if (!MakeArg(e.arg, m->arg, arg)) {
                if (ReportEventOnce(&e, &c->Type()))
                    Log::Error("ERROR INSIDE : Animator > OnEvent() the event's argument does not fit " +
                               c->Type().name + "." + e.function + " " + Where());
                continue;
            }
            m->invoke(c, arg);
        }
        // A null type in the key stands for "no receiver at all", which keeps it apart from the
        // mismatches reported per component type.
        if (!received && ReportEventOnce(&e, nullptr))
            Log::Error("ERROR INSIDE : Animator > OnEvent() no component of " + o.Path() + " has an operation '" +
                       e.function + "' " + Where());
    }
};

Animator::Animator() : impl_(std::make_unique<Impl>(*this)) {}
Animator::~Animator() = default;

// When Load fails it has done its own reporting, so Unknown covers just a name that the loaded
// controller lacks. The other setters and Play work the same way.
void Animator::SetTrigger(const std::string& name) {
    if (impl_->Load() && !impl_->runtime->SetTrigger(name)) impl_->Unknown("SetTrigger", "trigger", name);
}

void Animator::ResetTrigger(const std::string& name) {
    if (impl_->Load() && !impl_->runtime->ResetTrigger(name)) impl_->Unknown("ResetTrigger", "trigger", name);
}

void Animator::SetBool(const std::string& name, bool value) {
    if (impl_->Load() && !impl_->runtime->SetBool(name, value)) impl_->Unknown("SetBool", "bool", name);
}

// Gives false when no controller is playing. Unlike SetBool, it logs nothing about an unknown
// name.
bool Animator::GetBool(const std::string& name) const { return impl_->Load() && impl_->runtime->GetBool(name); }

std::string Animator::CurrentState() const {
    return impl_->Load() ? std::string(impl_->runtime->CurrentStateName()) : std::string();
}

void Animator::Play(const std::string& state) {
    if (impl_->Load() && !impl_->runtime->Play(state)) impl_->Unknown("Play", "state", state);
}

// Stores the name and leaves the switch to the next Load. A SetTrigger right after this call
// already goes to the new controller, unless both happen inside an event, where the old one stays
// until Update returns.
void Animator::SetController(const std::string& name) {
    controller.name = name;
    controller.cachedId = -1;
}

bool Animator::HasController() const { return impl_->Load(); }

// There may be no runtime yet, for instance before the first Load, which then sets the enabled
// state itself.
void Animator::OnEnable() {
    if (impl_->runtime) impl_->runtime->SetEnabled(true);
}

void Animator::OnDisable() {
    if (impl_->runtime) impl_->runtime->SetEnabled(false);
}

void Animator::OnStart() { impl_->Load(); }

void Animator::OnUpdate() {
    Impl& m = *impl_;
    if (!m.Load()) return;
    // Covers the whole callback phase, so operations called by events keep using the runtime that
    // is updating.
    m.updating = true;
    m.runtime->Update(world().time().deltaTime * speed, m);
    m.updating = false;
}

// Events find operations by these names. Those listed take one string, which an event can pass;
// SetBool needs two values, more than an event carries.
void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::controller).Field("speed", &Animator::speed);
    t.Method("SetTrigger", &Animator::SetTrigger)
        .Method("ResetTrigger", &Animator::ResetTrigger)
        .Method("Play", &Animator::Play);
}

}  // namespace engine
