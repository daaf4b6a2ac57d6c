/*
 * Reads a map of particle effects from YAML in two passes. The first turns each entry into a
 * RawEffect with its own checked emitters and unresolved child references; the second flattens
 * each one, copying in its children's emitters with their offsets added. Children are resolved
 * only once the whole map is read, so an effect may name one defined further down. Errors go
 * through the reader's Fail, and the code after each such call counts on it not returning.
 * SetObject must be kept in step with the effect being worked on, since it says which effect an
 * error belongs to.
 */
#include "engine/anim/particle_effect.h"

#include <algorithm>

#include "engine/anim/yaml_fields.h"

namespace engine::anim {

namespace {

using detail::Dotted;
using detail::Fields;

// Caps both the burst and the pool of a single emitter; twice this is the cap for a whole
// flattened effect.
constexpr int kMaxPool = 10000;
// Counted after flattening, so the emitters of nested children use up the same allowance.
constexpr size_t kMaxEmitters = 64;
constexpr float kBig = 1.0e6f;

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// A child as written, not yet looked up. The node and field path are kept so that an unknown name
// found in the second pass can still be reported at the place it was written.
struct ChildRef {
    std::string name;
    Vec2 offset;
    YAML::Node at;
    std::string field;
};

// One effect before flattening: its own emitters only, with children still as names.
struct RawEffect {
    std::string name;
    int line = 0;
    YAML::Node key;
    std::vector<EmitterDef> emitters;
    std::vector<ChildRef> children;
};

class EffectParser {
public:
    explicit EffectParser(const std::string& file) : r_(file) {}

    void ParseFile(const YAML::Node& root, std::vector<std::shared_ptr<const ParticleEffectDef>>& out) {
        if (!root.IsDefined() || root.IsNull()) return;  // an empty file holds no effects
        if (!root.IsMap()) r_.Fail(root, "", "expected a map from effect name to effect");
        for (const auto& pair : root) {
            // Clears the previous effect's name, so a bad key is not reported as part of the
            // effect before it.
            r_.SetObject("");
            std::string name = pair.first.IsScalar() ? pair.first.Scalar() : std::string();
            if (name.empty()) r_.Fail(pair.first, "", "an effect name must be a non-empty text");
            r_.SetObject(name);
            for (const RawEffect& e : raw_)
                if (e.name == name) r_.Fail(pair.first, "", "effect " + Quoted(name) + " is defined twice in this file");
            raw_.push_back(ParseEffect(pair.first, pair.second, name));
        }
        // Starts only when raw_ is complete. Flatten holds references into raw_ while it recurses,
        // so nothing may be added to it from here on.
        for (const RawEffect& e : raw_) {
            auto def = std::make_shared<ParticleEffectDef>();
            def->name = e.name;
            def->file = r_.File();
            def->line = e.line;
            // Only the direct children are listed, while the emitters below come from every level.
            for (const ChildRef& c : e.children) def->children.push_back(c.name);
            std::vector<std::string> chain;
            rootKey_ = e.key;
            r_.SetObject(e.name);
            Flatten(e, Vec2{}, chain, def->emitters);
            // Flatten leaves the reader set to whichever effect it visited last, so the name is
            // put back before the pool check.
            r_.SetObject(e.name);
            // The sum cannot overflow: Flatten lets through at most 64 emitters of at most 10000
            // particles, 640000 in all. Two emitters of 10000 just pass the check; one more
            // particle fails it.
            int pool = 0;
            for (const EmitterDef& em : def->emitters) pool += em.maxParticles;
            if (pool > kMaxPool * 2)
                r_.Fail(e.key, "", "with its children the effect holds more than 20000 particles (sum of max)");
            out.push_back(std::move(def));
        }
    }

private:
    // Appends the emitters of e and of its children; chain holds the effects being
    // expanded, so an effect that includes itself is reported instead of recursing forever.
    void Flatten(const RawEffect& e, Vec2 offset, std::vector<std::string>& chain, std::vector<EmitterDef>& out) {
        // The chain is the path from the root effect to this one, not a list of everything
        // visited. Two branches may therefore include the same effect, and its emitters are then
        // added twice.
        chain.push_back(e.name);
        // Works on a copy, because the raw emitters are used again with other offsets when another
        // effect includes this one.
        for (EmitterDef em : e.emitters) {
            // Checked before adding, so 64 emitters are accepted and the 65th fails. The error is
            // placed at the root effect, as the total belongs to it and not to the child being
            // expanded.
            if (out.size() >= kMaxEmitters) {
                r_.SetObject(rootKey_.Scalar());
                r_.Fail(rootKey_, "", "with its children the effect has more than 64 emitters");
            }
            // Offsets add up along the path: if A includes B at [1, 0] and B includes C at [0, 2],
            // C's emitters end up at (1, 2) in A.
            em.offset += offset;
            out.push_back(std::move(em));
        }
        for (const ChildRef& c : e.children) {
            // Set again on each turn, because expanding the previous child moved the reader on to
            // that child's name.
            r_.SetObject(e.name);
            auto it = std::find_if(raw_.begin(), raw_.end(), [&](const RawEffect& r) { return r.name == c.name; });
            if (it == raw_.end()) r_.Fail(c.at, c.field, "unknown effect " + Quoted(c.name) + " in this file");
            if (std::find(chain.begin(), chain.end(), c.name) != chain.end())
                r_.Fail(c.at, c.field, "effect " + Quoted(c.name) + " would include itself");
            Flatten(*it, offset + c.offset, chain, out);
        }
        // Takes this effect off the path again, so that a sibling may include it too.
        chain.pop_back();
    }

    RawEffect ParseEffect(const YAML::Node& key, const YAML::Node& node, const std::string& name) {
        RawEffect e;
        e.name = name;
        // YAML marks count lines from 0, the definition from 1.
        e.line = key.Mark().line + 1;
        e.key = key;
        Fields f = r_.Read(node, "", {"children", "emitters"}, key);
        if (const YAML::Node* n = f.Get("emitters")) {
            if (!n->IsSequence()) r_.Fail(*n, "emitters", "expected a list of emitters");
            for (size_t i = 0; i < n->size(); ++i)
                e.emitters.push_back(ParseEmitter((*n)[i], "emitters[" + std::to_string(i) + "]", *n));
        }
        if (const YAML::Node* n = f.Get("children")) {
            if (!n->IsSequence()) r_.Fail(*n, "children", "expected a list of effect names");
            for (size_t i = 0; i < n->size(); ++i) {
                const YAML::Node& c = (*n)[i];
                std::string path = "children[" + std::to_string(i) + "]";
                ChildRef ref;
                ref.at = c;
                // The short form is just a name and leaves the offset at zero; the map form can
                // move the child. Both fill the same ChildRef, so Flatten need not tell them
                // apart.
                if (c.IsScalar()) {
                    ref.name = r_.Text(c, path);
                    ref.field = path;
                } else {
                    Fields cf = r_.Read(c, path, {"effect", "offset"}, *n);
                    const YAML::Node& en = r_.Require(cf, "effect");
                    ref.name = r_.Text(en, Dotted(path, "effect"));
                    // Narrows the error position from the whole map to the name inside it.
                    ref.at = en;
                    ref.field = Dotted(path, "effect");
                    if (const YAML::Node* o = cf.Get("offset")) ref.offset = r_.ReadVec2(*o, Dotted(path, "offset"));
                }
                e.children.push_back(std::move(ref));
            }
        }
        // Also catches lists that are present but empty.
        if (e.emitters.empty() && e.children.empty())
            r_.Fail(key, "", "an effect needs at least one emitter or child effect");
        return e;
    }

    // Fields left out keep the EmitterDef defaults. Only the sprite choice, lifetime and max are
    // required; checks that involve several fields follow once those fields have been read.
    EmitterDef ParseEmitter(const YAML::Node& node, const std::string& path, const YAML::Node& owner) {
        Fields f = r_.Read(node, path,
                           {"sprite", "sprites", "burst", "rate", "duration", "loop", "lifetime", "speed", "direction",
                            "spread", "gravity", "drag", "radius", "size", "color", "rotation", "spin", "max"},
                           owner);
        auto at = [&](std::string_view name) { return Dotted(path, name); };
        EmitterDef e;
        const YAML::Node* one = f.Get("sprite");
        const YAML::Node* many = f.Get("sprites");
        if ((one ? 1 : 0) + (many ? 1 : 0) != 1) r_.Fail(node, path, "an emitter needs exactly one of sprite or sprites");
        if (one) e.sprites.push_back(r_.Text(*one, at("sprite")));
        if (many) {
            if (!many->IsSequence() || many->size() == 0) r_.Fail(*many, at("sprites"), "expected a list of sprite names");
            for (size_t i = 0; i < many->size(); ++i)
                e.sprites.push_back(r_.Text((*many)[i], at("sprites[" + std::to_string(i) + "]")));
        }
        if (const YAML::Node* n = f.Get("burst")) e.burst = r_.IntIn(*n, at("burst"), 0, kMaxPool);
        if (const YAML::Node* n = f.Get("rate")) e.rate = r_.FloatIn(*n, at("rate"), 0, 10000);
        if (const YAML::Node* n = f.Get("duration")) e.duration = r_.FloatIn(*n, at("duration"), 0, 3600);
        if (const YAML::Node* n = f.Get("loop")) e.loop = r_.Bool(*n, at("loop"));
        // The runtime starts a new pass for each loop within one step, so a tiny duration would
        // mean a great many passes. A missing duration counts as 0 and is reported at the emitter
        // itself.
        if (e.loop && e.duration < 0.01f)
            r_.Fail(f.Get("duration") ? *f.Get("duration") : node, at("duration"),
                    "a looping emitter needs a duration of at least 0.01 s");
        // A rate only works across the duration, so rate 20 with duration 0 and no burst is
        // refused, while burst 16 alone is fine.
        if (e.burst == 0 && (e.rate == 0 || (e.duration == 0 && !e.loop)))
            r_.Fail(node, path, "the emitter emits nothing: give a burst, or a rate with a duration");

        const YAML::Node& life = r_.Require(f, "lifetime");
        detail::FloatRange lr = r_.Range(life, at("lifetime"), 0, 3600);
        // Must be strictly positive, because the runtime divides age by lifetime.
        if (lr.min <= 0) r_.Fail(life, at("lifetime"), "a lifetime must be above 0");
        e.lifetimeMin = lr.min;
        e.lifetimeMax = lr.max;
        if (const YAML::Node* n = f.Get("speed")) {
            detail::FloatRange s = r_.Range(*n, at("speed"), 0, kBig);
            e.speedMin = s.min;
            e.speedMax = s.max;
        }
        if (const YAML::Node* n = f.Get("direction")) e.direction = r_.FloatIn(*n, at("direction"), -3600, 3600);
        if (const YAML::Node* n = f.Get("spread")) e.spread = r_.FloatIn(*n, at("spread"), 0, 360);
        if (const YAML::Node* n = f.Get("gravity")) e.gravity = r_.FloatIn(*n, at("gravity"), -kBig, kBig);
        if (const YAML::Node* n = f.Get("drag")) e.drag = r_.FloatIn(*n, at("drag"), 0, 1000);
        if (const YAML::Node* n = f.Get("radius")) e.radius = r_.FloatIn(*n, at("radius"), 0, kBig);
        if (const YAML::Node* n = f.Get("size")) {
            Fields sf = r_.Read(*n, at("size"), {"start", "end"}, node);
            if (const YAML::Node* s = sf.Get("start")) e.startSize = r_.FloatIn(*s, at("size.start"), 0, kBig);
            // End follows start unless given: {start: 0.3} stays at 0.3 for life, while {end: 0}
            // shrinks from the default 0.2.
            e.endSize = e.startSize;
            if (const YAML::Node* s = sf.Get("end")) e.endSize = r_.FloatIn(*s, at("size.end"), 0, kBig);
        }
        if (const YAML::Node* n = f.Get("color")) {
            Fields cf = r_.Read(*n, at("color"), {"start", "end"}, node);
            if (const YAML::Node* c = cf.Get("start")) e.startColor = r_.ReadColor(*c, at("color.start"));
            // As with size, a start colour alone holds for the whole life.
            e.endColor = e.startColor;
            if (const YAML::Node* c = cf.Get("end")) e.endColor = r_.ReadColor(*c, at("color.end"));
        }
        if (const YAML::Node* n = f.Get("rotation")) {
            detail::FloatRange s = r_.Range(*n, at("rotation"), -3600, 3600);
            e.rotationMin = s.min;
            e.rotationMax = s.max;
        }
        if (const YAML::Node* n = f.Get("spin")) {
            detail::FloatRange s = r_.Range(*n, at("spin"), -36000, 36000);
            e.spinMin = s.min;
            e.spinMax = s.max;
        }
        e.maxParticles = r_.IntIn(r_.Require(f, "max"), at("max"), 1, kMaxPool);
        return e;
    }

    detail::YamlReader r_;
    std::vector<RawEffect> raw_;
    YAML::Node rootKey_;
};

}  // namespace

std::optional<DataError> ParseParticleEffects(std::string_view text, const std::string& file,
                                              std::vector<std::shared_ptr<const ParticleEffectDef>>& out) {
    return yaml::ParseDefinitions<EffectParser>(text, file, out);
}

std::optional<DataError> LoadParticleEffectFile(const std::string& path,
                                                std::vector<std::shared_ptr<const ParticleEffectDef>>& out) {
    std::string text;
    // Returns before any parsing, so out is untouched when the file cannot be read.
    if (!yaml::ReadFile(path, text)) return yaml::FileError(path, "cannot read the particle effect file");
    return ParseParticleEffects(text, path, out);
}

}  // namespace engine::anim
