#include "game/common/prop_kind.h"

namespace game {

namespace {

// The kinds of one object below the prop, or none when it is a prop of its own; then its
// subtree is skipped as well.
void CollectBelow(const engine::SceneObject& o, std::vector<PropKind*>& out) {
    const size_t mark = out.size();
    for (const auto& c : o.components()) {
        engine::Component* component = c.get();
        if (dynamic_cast<const PropState*>(component)) {
            out.resize(mark);
            return;
        }
        if (auto* kind = dynamic_cast<PropKind*>(component)) out.push_back(kind);
    }
    for (const engine::SceneObject* child : o.children()) CollectBelow(*child, out);
}

}  // namespace

void CollectPropKinds(const engine::SceneObject& prop, std::vector<PropKind*>& out) {
    out.clear();
    for (const auto& c : prop.components())
        if (auto* kind = dynamic_cast<PropKind*>(c.get())) out.push_back(kind);
    for (const engine::SceneObject* child : prop.children()) CollectBelow(*child, out);
}

}  // namespace game
