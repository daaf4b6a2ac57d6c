#include "tests/support/game_statics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "game/characters/doll_controller.h"
#include "game/props/prop_controller.h"
#include "game/world/drawer/ui_character_drawer_tab.h"
#include "game/world/state/fsm.h"
#include "game/world/state/persistence.h"
#include "tests/game/state/game_test_world.h"

namespace {

using game::FSM;
using game::PERSISTENCE;

// The game fixture, built by hand so that one test can run it twice in a row.
class Fixture final : public gametest::GameWorldTest {
public:
    using GameWorldTest::LoadScene;
    using GameWorldTest::world;
    void TestBody() override {}
};

struct NamedEvent {
    const char* name;
    engine::Event& event;
};

std::vector<NamedEvent> ClassWideEvents() {
    return {
        {"Doll_Controller::OnDollSortingGroupIncrement", game::Doll_Controller::OnDollSortingGroupIncrement},
        {"Doll_Controller::MoveCameraLeft", game::Doll_Controller::MoveCameraLeft()},
        {"Doll_Controller::MoveCameraRight", game::Doll_Controller::MoveCameraRight()},
        {"Prop_Controller::OnPropSortingGroupIncrement", game::Prop_Controller::OnPropSortingGroupIncrement},
        {"Prop_Controller::MoveCameraLeft", game::Prop_Controller::MoveCameraLeft()},
        {"Prop_Controller::MoveCameraRight", game::Prop_Controller::MoveCameraRight()},
        {"UI_CharacterDrawer_Tab::ChangeTabEvent", game::UI_CharacterDrawer_Tab::ChangeTabEvent},
    };
}

TEST(GameFixture, StartsCleanAfterATestThatStoppedHalfWay) {
    // The stopped test: its own world outlived it (still holding the singletons), it
    // subscribed handlers it never removed and counted dolls and props.
    engine::World leftOver;
    int raised = 0;
    {
        Fixture stopped;
        leftOver.CreateObject("GameState")->AddComponent<FSM>();
        leftOver.CreateObject("WorldStore")->AddComponent<PERSISTENCE>();
        ASSERT_NE(FSM::instance.get(), nullptr);
        ASSERT_NE(PERSISTENCE::instance.get(), nullptr);
        for (const NamedEvent& e : ClassWideEvents()) e.event.Add(nullptr, [&raised] { ++raised; });
        FSM::dollCount = 4;
        FSM::propCount = 6;
    }

    Fixture next;
    EXPECT_EQ(FSM::instance.get(), nullptr);
    EXPECT_EQ(PERSISTENCE::instance.get(), nullptr);
    EXPECT_EQ(FSM::dollCount, 0);
    EXPECT_EQ(FSM::propCount, 0);
    for (const NamedEvent& e : ClassWideEvents()) {
        EXPECT_FALSE(e.event.HasHandlers()) << e.name;
        e.event.Raise();
    }
    EXPECT_EQ(raised, 0) << "a handler of the stopped test ran";

    // The next test's own first scene becomes the world state; before the reset its
    // singletons destroyed themselves as later copies of the stopped test's.
    next.LoadScene(R"(
objects:
  - name: GameState
    components: [{type: FSM}]
  - name: WorldStore
    components: [{type: PERSISTENCE}]
)");
    next.world.FlushDestroyed();
    const engine::SceneObject* state = next.world.FindByPath("/GameState");
    const engine::SceneObject* store = next.world.FindByPath("/WorldStore");
    ASSERT_NE(state, nullptr);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(FSM::instance.get(), state->GetComponent<FSM>());
    EXPECT_EQ(PERSISTENCE::instance.get(), store->GetComponent<PERSISTENCE>());
}

// Every class-wide value a game header declares (a singleton's `instance`, a static
// event or event accessor, a static counter) must be reset, or a new one added to the
// game would carry over between tests unseen.
TEST(GameFixture, ResetCoversEveryStaticTheGameDeclares) {
    const std::filesystem::path root = PLAYSET_SOURCE_ROOT;
    std::ifstream resetFile(root / "tests/support/game_statics.cpp");
    std::stringstream reset;
    reset << resetFile.rdbuf();
    ASSERT_FALSE(reset.str().empty());

    // Headers whose statics are not run state (none today).
    const std::set<std::string> skipped = {};
    const std::regex classLine(R"(^\s*(?:class|struct)\s+(\w+)[^;]*$)");
    // "static T name;" (data, not const) or "static engine::Event& Name();" (an accessor).
    const std::regex dataMember(R"(^\s*static\s+(?!constexpr\b|const\b|inline\b)[\w:<>, ]+?[\s&*](\w+)\s*(?:=[^;]*)?;)");
    const std::regex eventAccessor(R"(^\s*static\s+engine::Event&\s+(\w+)\s*\(\s*\)\s*;)");
    std::string missing;
    int found = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "game")) {
        if (entry.path().extension() != ".h") continue;
        const std::string rel = std::filesystem::relative(entry.path(), root).generic_string();
        if (skipped.count(rel)) continue;
        std::ifstream in(entry.path());
        std::string line, currentClass;
        int lineNo = 0;
        while (std::getline(in, line)) {
            ++lineNo;
            if (!line.empty() && line.back() == '\\') continue;  // macro bodies: their classes are listed by name
            std::smatch m;
            if (std::regex_search(line, m, classLine)) currentClass = m[1];
            if (!std::regex_search(line, m, eventAccessor) && !std::regex_search(line, m, dataMember)) continue;
            ++found;
            const std::string name = currentClass + "::" + m[1].str();
            if (reset.str().find(name) == std::string::npos)
                missing += "\n  " + rel + ":" + std::to_string(lineNo) + ": " + name;
        }
    }
    SCOPED_TRACE(std::to_string(found) + " class-wide values found in game/");
    EXPECT_TRUE(missing.empty()) << "ResetGameStatics (tests/support/game_statics.cpp) does not reset:" << missing;
}

}  // namespace
