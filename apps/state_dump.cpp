/*
 * Writes the world, its objects, the log and the analytics events as JSON, either as text for a
 * dump or parsed back into a JsonValue for callers that look up single fields. Both routes share
 * WriteObjectState and WriteWorldHead, so a looked-up field has the same name and value as in a
 * dump of the same moment. Component fields come from reflection, and WriteRuntimeState adds what
 * reflection does not show, depending on which areas are built in. Helpers that write keys rely on
 * the caller having opened an object, and each key must be followed by its value.
 */
#include "apps/state_dump.h"

#include "engine/core/json_writer.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/value_ops.h"
#include "engine/core/world.h"
#if PLAYSET_HAS_ANIM
#include "engine/anim/animator.h"
#include "engine/anim/particle_player.h"
#endif
#if PLAYSET_HAS_AUDIO
#include "engine/audio/sound_source.h"
#endif
#if PLAYSET_HAS_GAME
#include "game/input/input_controller.h"
#include "game/world/state/fsm.h"
#endif

namespace playset {

namespace {

void WriteVec3(engine::JsonWriter& w, engine::Vec3 v) { w.BeginArray().Number(v.x).Number(v.y).Number(v.z).EndArray(); }

// The kind must match as well as the name, because SortingPlace casts the field's address to a
// concrete type.
const engine::FieldInfo* FieldOfKind(const engine::TypeInfo& type, const char* name, engine::ValueKind kind) {
    const engine::FieldInfo* f = type.FindField(name);
    return f && f->type->kind == kind ? f : nullptr;
}

// The drawing place of an object: its sorting group's, else the first component that
// has a sorting layer and an order (a sprite renderer, a particle effect). Read through
// reflection, so the dump needs nothing from the render area.
bool SortingPlace(const engine::SceneObject& o, std::string& layer, int& order) {
    // A SortingGroup wins wherever it stands in the list, while otherwise the first fitting
    // component is kept: a sprite renderer followed by a SortingGroup gives the group's values,
    // and a sprite renderer followed by a particle effect gives the renderer's. With no candidate,
    // layer and order are left untouched.
    const engine::Component* best = nullptr;
    for (const auto& c : o.components()) {
        const engine::TypeInfo& t = c->Type();
        if (!FieldOfKind(t, "sortingLayerName", engine::ValueKind::String) ||
            !FieldOfKind(t, "sortingOrder", engine::ValueKind::Int))
            continue;
        if (t.name == "SortingGroup") {
            best = c.get();
            break;
        }
        if (!best) best = c.get();
    }
    if (!best) return false;
    const engine::TypeInfo& t = best->Type();
    const void* base = static_cast<const engine::Component*>(best);
    // The lookups cannot come back null and the casts hold, since the loop only picks components
    // having both fields with these kinds.
    layer = *static_cast<const std::string*>(t.FindField("sortingLayerName")->Address(base));
    order = *static_cast<const int*>(t.FindField("sortingOrder")->Address(base));
    return true;
}

// Started in the frame just run, or since it ended (a press between frames).
bool StartedThisFrame(const engine::Component& c, int startedFrame) {
    const engine::World* world = c.object().world();
    // A negative start frame never counts, nor does an object outside a world. With frameCount at
    // 10, starts in frame 9 or 10 count and a start in frame 8 does not.
    return startedFrame >= 0 && world && startedFrame >= world->time().frameCount - 1;
}

// What a component knows beyond its reflected fields: the animator's state, whether a
// sound or effect started this frame, the world-state counters, each finger's hold.
void WriteRuntimeState(engine::JsonWriter& w, const engine::Component& c) {
#if PLAYSET_HAS_ANIM
    if (auto* a = dynamic_cast<const engine::Animator*>(&c)) w.Key("state").String(a->CurrentState());
    if (auto* p = dynamic_cast<const engine::ParticlePlayer*>(&c)) {
        w.Key("playing").Bool(p->IsPlaying());
        w.Key("startedThisFrame").Bool(StartedThisFrame(c, p->StartedFrame()));
    }
#endif
#if PLAYSET_HAS_AUDIO
    if (auto* s = dynamic_cast<const engine::SoundSource*>(&c)) {
        w.Key("playing").Bool(s->IsPlaying());
        w.Key("startedThisFrame").Bool(StartedThisFrame(c, s->StartedFrame()));
    }
#endif
#if PLAYSET_HAS_GAME
    if (dynamic_cast<const game::FSM*>(&c)) {
        // These counters are static, so each FSM in the dump shows the same two numbers.
        w.Key("dollCount").Int(game::FSM::dollCount);
        w.Key("propCount").Int(game::FSM::propCount);
    }
    if (auto* input = dynamic_cast<const game::Input_Controller*>(&c)) {
        w.Key("fingers").BeginArray();
        // One entry per slot, in index order, so a slot's place in the array is its index.
        // TouchOffset is read with the same index and must be at least as long as touchedObjects.
        // A slot holding nothing still gets an entry, with null for held.
        for (size_t i = 0; i < input->touchedObjects.size(); ++i) {
            w.BeginObject().Key("held");
            if (const engine::SceneObject* held = input->touchedObjects[i].get()) w.String(held->Path());
            else w.Null();
            w.Key("offset");
            WriteVec3(w, input->TouchOffset[i]);
            w.EndObject();
        }
        w.EndArray();
    }
#endif
    (void)w;
    (void)c;
}

void WriteComponent(engine::JsonWriter& w, const engine::Component& c) {
    const engine::TypeInfo& t = c.Type();
    const void* base = static_cast<const engine::Component*>(&c);
    w.BeginObject();
    // Written only when the type does not reflect a field of that name itself; otherwise the loop
    // below would produce the key a second time.
    if (!t.FindField("enabled")) w.Key("enabled").Bool(c.enabled());
    for (const engine::FieldInfo& f : t.fields) {
        w.Key(f.name);
        engine::WriteValueJson(w, f.Address(base), *f.type);
    }
    WriteRuntimeState(w, c);
    w.EndObject();
}

// Every sound source or particle player (by its kind's test) that started this frame.
template <class T, class Name>
void WriteStarted(engine::JsonWriter& w, const engine::World& world, const char* nameKey, Name name) {
    // The name argument picks the label out of T, which lets sounds and effects share this code.
    std::vector<T*> all;
    world.FindComponents(all, false);
    // The array is opened before filtering, so a frame in which nothing started yields [] and not
    // a missing value.
    w.BeginArray();
    for (const T* c : all) {
        if (!StartedThisFrame(*c, c->StartedFrame())) continue;
        w.BeginObject().Key("path").String(c->object().Path()).Key(nameKey).String(name(*c)).EndObject();
    }
    w.EndArray();
}

// Parents come before their children, and all end up side by side in the caller's array; the
// hierarchy shows only in each object's path.
void WriteTree(engine::JsonWriter& w, const engine::SceneObject& o) {
    WriteObjectState(w, o);
    for (const engine::SceneObject* c : o.children()) WriteTree(w, *c);
}

// The switch has no default, so a value outside the listed levels drops to the final return and
// reads as "info".
const char* LevelName(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Debug: return "debug";
        case engine::LogLevel::Info: return "info";
        case engine::LogLevel::Warning: return "warning";
        case engine::LogLevel::Error: return "error";
    }
    return "info";
}

}  // namespace

// Adds keys to an object the caller has already opened. A build without audio or animation leaves
// the matching keys out altogether.
void WriteWorldState(engine::JsonWriter& w, const engine::World& world) {
#if PLAYSET_HAS_AUDIO
    w.Key("soundPaused").Bool(engine::AudioSystem::GlobalPause());
    w.Key("soundsStarted");
    WriteStarted<engine::SoundSource>(w, world, "sound", [](const engine::SoundSource& s) { return s.clip.name; });
#endif
#if PLAYSET_HAS_ANIM
    w.Key("effectsStarted");
    WriteStarted<engine::ParticlePlayer>(w, world, "effect", [](const engine::ParticlePlayer& p) { return p.effect.name; });
#endif
    (void)w;
    (void)world;
}

// Writes one complete JSON object without its children; WriteTree adds those, while ObjectState
// leaves them out.
void WriteObjectState(engine::JsonWriter& w, const engine::SceneObject& o) {
    w.BeginObject();
    w.Key("name").String(o.name());
    w.Key("path").String(o.Path());
    w.Key("activeSelf").Bool(o.activeSelf());
    w.Key("activeInHierarchy").Bool(o.activeInHierarchy());
    w.Key("tag").String(o.tag());
    w.Key("layer").Int(o.layer());
    w.Key("position");
    WriteVec3(w, o.position());
    w.Key("localPosition");
    WriteVec3(w, o.localPosition());
    // The turn about z is given as a single number for flat scenes; eulerAngles below carries all
    // three axes.
    w.Key("rotation").Number(o.rotation().ZDegrees());
    w.Key("eulerAngles");
    WriteVec3(w, o.rotation().ToEulerDegrees());
    w.Key("scale");
    WriteVec3(w, o.lossyScale());
    w.Key("localScale");
    WriteVec3(w, o.localScale());
    std::string layer;
    int order = 0;
    if (SortingPlace(o, layer, order)) {
        w.Key("sortingLayer").String(layer);
        w.Key("sortingOrder").Int(order);
    } else {
        // Null is written when the object has no drawing place, so both keys exist for each
        // object.
        w.Key("sortingLayer").Null();
        w.Key("sortingOrder").Null();
    }
    w.Key("components").BeginObject();
    // Counts components per type so that the keys stay unique. For three components of type T, the
    // first finds no entry, adds (T, 1) and is keyed "T"; the second raises the count to 2 and
    // becomes "T#2"; the third becomes "T#3". Types are told apart by the address of their
    // TypeInfo.
    std::vector<std::pair<const engine::TypeInfo*, int>> seen;
    for (const auto& c : o.components()) {
        int n = 1;
        for (auto& [type, count] : seen)
            if (type == &c->Type()) n = ++count;
        if (n == 1) seen.emplace_back(&c->Type(), 1);
        w.Key(n == 1 ? c->Type().name : c->Type().name + "#" + std::to_string(n));
        WriteComponent(w, *c);
    }
    w.EndObject();
    w.EndObject();
}

// Goes through JSON text and back, so the values are the ones a dump would show, with numbers as
// the writer prints them.
JsonValue ObjectState(const engine::SceneObject& object) {
    engine::JsonWriter w;
    WriteObjectState(w, object);
    // Our own output always parses; an empty value would only hide a writer fault.
    return JsonValue::Parse(w.str()).value_or(JsonValue());
}

namespace {
// Expects an open object and leaves it open, so that WriteStateDump can append its arrays after
// these keys.
void WriteWorldHead(engine::JsonWriter& w, const engine::World& world) {
    w.Key("sceneSet").String(world.sceneSet().name);
    w.Key("sceneIndex").Int(world.activeSceneIndex());
    w.Key("frame").Int(world.time().frameCount);
    w.Key("time").Number(world.time().time);
    WriteWorldState(w, world);
}
}  // namespace

// Holds the same leading fields as a full dump, but no objects, log or events.
JsonValue WorldState(const engine::World& world) {
    engine::JsonWriter w;
    w.BeginObject();
    WriteWorldHead(w, world);
    w.EndObject();
    return JsonValue::Parse(w.str()).value_or(JsonValue());
}

// Events are passed in by the caller, whereas the log is read from the engine's global message
// list.
std::string WriteStateDump(const engine::World& world, const std::vector<DumpEvent>& events) {
    engine::JsonWriter w;
    w.BeginObject();
    WriteWorldHead(w, world);
    w.Key("objects").BeginArray();
    for (const engine::SceneObject* r : world.roots()) WriteTree(w, *r);
    w.EndArray();
    w.Key("log").BeginArray();
    for (const engine::LogMessage& m : engine::Log::Messages()) {
        w.BeginObject().Key("level").String(LevelName(m.level)).Key("text").String(m.text).EndObject();
    }
    w.EndArray();
    w.Key("events").BeginArray();
    for (const DumpEvent& e : events) {
        // One event comes out as {"time": 1.5, "name": "x", "params": {"n": 2}}; params is written
        // even when it is empty.
        w.BeginObject().Key("time").Number(e.time).Key("name").String(e.name).Key("params").BeginObject();
        for (const auto& [name, value] : e.params) {
            w.Key(name);
            // The parameter is already a JsonValue and writes itself, so its JSON type is kept.
            value.Write(w);
        }
        // The first call closes params, the second the event.
        w.EndObject().EndObject();
    }
    w.EndArray();
    w.EndObject();
    std::string text = w.Take();
    // Added after the JSON is complete, so the text ends with a newline.
    text += '\n';
    return text;
}

}  // namespace playset
