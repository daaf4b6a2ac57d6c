#pragma once
// The world chooser: one big picture button per scene set in content/sets/, laid out in
// rows that fit the screen, and the button on a set's map that leads back to it. The
// buttons only ask; the runtime switches sets between frames (a set switch replaces every
// object, the button that asked included).

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class SceneObject;
class TypeRegistry;
}  // namespace engine

namespace playset {

struct ChooserEntry {
    std::string set;      // the set's name (its file under sets/ without ".yaml")
    std::string picture;  // its sprite; empty: the prototype button's own
};

// What the chooser's buttons talk to (the runtime implements it).
class SetSwitcher {
public:
    virtual ~SetSwitcher() = default;
    virtual std::vector<ChooserEntry> ChooserEntries() const = 0;
    virtual void RequestSet(const std::string& name) = 0;
    virtual void RequestChooser() = 0;
};

class SetChooser : public engine::Component {
    ENGINE_COMPONENT(SetChooser)
public:
    engine::Ref<engine::SceneObject> buttonPrototype;  // inactive; cloned once per set
    int perRow = 3;
    engine::Vec2 buttonSize{340, 300};  // reference units
    float gap = 40;
    float centreY = -30;                // the rows' centre, from the screen's centre

    void ChooseSet(const std::string& name);
    void OnStart() override;
    void OnUpdate() override;
    static void Reflect(engine::TypeBuilder<SetChooser>& t);

    // Where the choices go; null leaves the buttons without effect (checking content).
    static SetSwitcher* switcher;

    // Positions (reference units from the screen's centre) of `count` buttons in rows of
    // at most perRow, each row centred, shrunk to fit visibleWidth x 720.
    struct Layout {
        std::vector<engine::Vec2> positions;
        engine::Vec2 size;
    };
    Layout Arrange(int count, float visibleWidth) const;

private:
    void Place();
    std::vector<engine::Ref<engine::SceneObject>> buttons_;
    int placedWidth_ = 0, placedHeight_ = 0;
};

// On the map of a set chosen in the chooser: back to the chooser.
class ChooserBackButton : public engine::Component {
    ENGINE_COMPONENT(ChooserBackButton)
public:
    void OpenChooser();
    static void Reflect(engine::TypeBuilder<ChooserBackButton>& t);
};

void RegisterChooserTypes(engine::TypeRegistry& registry);

}  // namespace playset
