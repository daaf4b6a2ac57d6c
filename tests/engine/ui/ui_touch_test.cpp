#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/render/camera_component.h"
#include "engine/ui/ui.h"
#include "tests/support/test_dir.h"

using namespace engine;

namespace {

// Stands in for a game component whose operation a button is bound to.
class UiTarget : public Component {
    ENGINE_COMPONENT(UiTarget)
public:
    std::vector<int> presses;
    std::function<void(int)> onPress;  // what the game does on a press, if anything
    void ButtonPressed(int button) {
        presses.push_back(button);
        if (onPress) onPress(button);
    }
    static void Reflect(TypeBuilder<UiTarget>& t) { t.Method("ButtonPressed", &UiTarget::ButtonPressed); }
};

// Two 200 x 200 buttons at the screen centre (A) and at the left (B), both bound to one
// target with their own numbers (B calls a second operation too), and a
// non-interactable one at the right (C).
constexpr const char* kScene = R"(
objects:
  - name: Target
    id: target
    components:
      - type: UiTarget
  - name: Canvas
    children:
      - name: A
        components:
          - type: UIElement
            anchor: [0.5, 0.5]
            size: [200, 200]
          - type: UIButton
            onClick: {target: "#target:UiTarget", method: ButtonPressed, arg: 1}
      - name: B
        components:
          - type: UIElement
            anchor: [0, 0.5]
            pivot: [0, 0.5]
            size: [200, 200]
          - type: UIButton
            onClick: {target: "#target:UiTarget", method: ButtonPressed, arg: 2}
            alsoOnClick:
              - {target: "#target:UiTarget", method: ButtonPressed, arg: 20}
      - name: C
        components:
          - type: UIElement
            anchor: [1, 0.5]
            pivot: [1, 0.5]
            size: [200, 200]
          - type: UIButton
            interactable: false
            onClick: {target: "#target:UiTarget", method: ButtonPressed, arg: 3}
)";

constexpr Vec2 kOnA{640, 360}, kOnB{100, 360}, kOnC{1180, 360}, kNowhere{640, 100};

class UiTouch : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        Screen::Set(1280, 720, 1);
        dir = test_support::MakeTestDir();
        RegisterUiTypes(world.types());
        world.types().Add<UiTarget>();
        world.SetContentRoot(dir.string());
        world.SetFixedFrameTime(1.0f / 60);
        world.AddSystem(&input);
        world.AddSystem(&ui);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    void Load(const std::string& text) {
        std::ofstream(dir / "ui.yaml") << text;
        const auto error = world.LoadSceneFile("ui.yaml");
        ASSERT_FALSE(error) << error->ToString();
        target = world.FindComponent<UiTarget>();
        ASSERT_NE(target, nullptr);
    }
    SceneObject* Find(const char* path) { return world.FindByPath(path); }
    void Frame() { world.Step(1.0f / 60); }

    std::filesystem::path dir;
    World world;
    InputSystem input;
    UISystem ui;
    UiTarget* target = nullptr;
};

// A finger's story, one frame per step: what it does and where.
struct Step {
    enum Kind { Down, Move, Up, Cancel } kind;
    Vec2 at;
};

TEST_F(UiTouch, PressOnReleaseOverTheSameButton) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<int> presses;
    };
    const std::vector<Case> cases = {
        {"tap", {{Step::Down, kOnA}, {Step::Up, kOnA}}, {1}},
        {"slide within the button", {{Step::Down, kOnA}, {Step::Move, kOnA + Vec2{60, 60}}, {Step::Up, kOnA + Vec2{60, 60}}}, {1}},
        {"released elsewhere", {{Step::Down, kOnA}, {Step::Move, kNowhere}, {Step::Up, kNowhere}}, {}},
        {"off and back on", {{Step::Down, kOnA}, {Step::Move, kNowhere}, {Step::Move, kOnA}, {Step::Up, kOnA}}, {1}},
        {"released on another button", {{Step::Down, kOnA}, {Step::Move, kOnB}, {Step::Up, kOnB}}, {}},
        {"began elsewhere", {{Step::Down, kNowhere}, {Step::Move, kOnA}, {Step::Up, kOnA}}, {}},
        {"cancelled", {{Step::Down, kOnA}, {Step::Cancel, kOnA}}, {}},
        {"not interactable", {{Step::Down, kOnC}, {Step::Up, kOnC}}, {}},
        {"other button: its own number, then its further operations", {{Step::Down, kOnB}, {Step::Up, kOnB}}, {2, 20}},
    };
    Load(kScene);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target->presses.clear();
        for (const Step& s : c.steps) {
            switch (s.kind) {
                case Step::Down: input.source().FingerDown(3, s.at); break;
                case Step::Move: input.source().FingerMove(3, s.at); break;
                case Step::Up: input.source().FingerUp(3, s.at); break;
                case Step::Cancel: input.source().FingerCancel(3); break;
            }
            Frame();
        }
        Frame();  // the lifted finger leaves the list
        EXPECT_EQ(target->presses, c.presses);
    }
}

TEST_F(UiTouch, FingersAreTrackedApart) {
    Load(kScene);
    input.source().FingerDown(0, kOnA);
    input.source().FingerDown(1, kOnB);
    Frame();
    input.source().FingerUp(1, kOnA);  // finger 1 began on B: lifting over A presses nothing
    Frame();
    EXPECT_TRUE(target->presses.empty());
    input.source().FingerUp(0, kOnA);
    Frame();
    EXPECT_EQ(target->presses, std::vector<int>{1});
}

TEST_F(UiTouch, HiddenOrChangedButtonsTakeNoPress) {
    Load(kScene);
    // Made non-interactable while held: the release does nothing.
    input.source().FingerDown(0, kOnA);
    Frame();
    Find("/Canvas/A")->GetComponent<UIButton>()->interactable = false;
    input.source().FingerUp(0, kOnA);
    Frame();
    Frame();
    // Under an inactive object, or with its element disabled: neither touchable nor pressed.
    Find("/Canvas/B")->SetActive(false);
    input.source().FingerDown(0, kOnB);
    Frame();
    EXPECT_FALSE(Input::IsPointerOverUI(0));
    input.source().FingerUp(0, kOnB);
    Frame();
    Frame();
    Find("/Canvas/B")->SetActive(true);
    Find("/Canvas/B")->GetComponent<UIElement>()->SetEnabled(false);
    input.source().FingerDown(0, kOnB);
    Frame();
    input.source().FingerUp(0, kOnB);
    Frame();
    EXPECT_TRUE(target->presses.empty());
    // Press() itself keeps to the same rules: not when non-interactable, nor when disabled.
    Find("/Canvas/C")->GetComponent<UIButton>()->Press();
    auto* a = Find("/Canvas/A")->GetComponent<UIButton>();
    a->interactable = true;
    a->SetEnabled(false);
    a->Press();
    EXPECT_TRUE(target->presses.empty());
    a->SetEnabled(true);
    a->Press();
    EXPECT_EQ(target->presses, std::vector<int>{1});
}

// A binding that finds nothing to call is logged once, naming the target, the operation
// and the button, however often the button is pressed.
TEST_F(UiTouch, BrokenBindingIsLoggedOncePerBinding) {
    Load(kScene);
    auto errors = [] {
        std::vector<std::string> out;
        for (const LogMessage& m : Log::Messages())
            if (m.level == LogLevel::Error) out.push_back(m.text);
        return out;
    };
    auto* a = Find("/Canvas/A")->GetComponent<UIButton>();
    auto* b = Find("/Canvas/B")->GetComponent<UIButton>();

    a->onClick.method = "Fly";  // an operation the target does not have
    for (int i = 0; i < 3; ++i) a->Press();
    ASSERT_EQ(errors().size(), 1u);
    for (const char* part : {"/Target:UiTarget", "'Fly'", "/Canvas/A:UIButton"})
        EXPECT_NE(errors()[0].find(part), std::string::npos) << part << " in: " << errors()[0];

    // The target is gone: each of B's two bindings reports once.
    world.Destroy(Find("/Target"));
    world.FlushDestroyed();
    for (int i = 0; i < 3; ++i) b->Press();
    const std::vector<std::string> all = errors();
    ASSERT_EQ(all.size(), 3u);
    for (size_t i = 1; i < all.size(); ++i)
        for (const char* part : {"'ButtonPressed' is gone", "/Canvas/B:UIButton"})
            EXPECT_NE(all[i].find(part), std::string::npos) << part << " in: " << all[i];

    // A copy is a binding of its own: it reports again.
    const MethodBinding copy = b->onClick;
    copy.Invoke();
    EXPECT_EQ(errors().size(), 4u);
}

TEST_F(UiTouch, PointerOverUiOnlyOverInteractableControls) {
    Load(kScene);
    struct Case { const char* name; Vec2 at; bool over; };
    const Case cases[] = {
        {"on A", kOnA, true},
        {"on B's edge", {199, 261}, true},
        {"just past B", {201, 360}, false},
        {"on non-interactable C", kOnC, false},
        {"nowhere", kNowhere, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        input.source().FingerDown(2, c.at);
        Frame();
        EXPECT_EQ(Input::IsPointerOverUI(2), c.over);
        EXPECT_FALSE(Input::IsPointerOverUI(5));  // a finger not on the screen
        input.source().FingerUp(2, c.at);
        Frame();
        Frame();
    }
    // The answer follows the finger, not where it began.
    input.source().FingerDown(2, kNowhere);
    Frame();
    input.source().FingerMove(2, kOnA);
    Frame();
    EXPECT_TRUE(Input::IsPointerOverUI(2));
}

TEST_F(UiTouch, FrontmostButtonTakesThePress) {
    // Three overlapping buttons: a higher sortingOrder is in front; on equal orders the
    // later one in the hierarchy is.
    Load(R"(
objects:
  - name: Target
    id: target
    components:
      - type: UiTarget
  - name: Front
    components:
      - type: UIElement
        size: [200, 200]
        sortingOrder: 5
      - type: UIButton
        onClick: {target: "#target:UiTarget", method: ButtonPressed, arg: 1}
  - name: Back
    components:
      - type: UIElement
        size: [300, 300]
      - type: UIButton
        onClick: {target: "#target:UiTarget", method: ButtonPressed, arg: 2}
  - name: Later
    components:
      - type: UIElement
        size: [300, 300]
        position: [100, 0]
      - type: UIButton
        onClick: {target: "#target:UiTarget", method: ButtonPressed, arg: 3}
)");
    const struct { Vec2 at; int pressed; } cases[] = {{{640, 360}, 1}, {{760, 360}, 3}, {{520, 250}, 2}};
    for (const auto& c : cases) {
        target->presses.clear();
        input.source().FingerDown(0, c.at);
        Frame();
        input.source().FingerUp(0, c.at);
        Frame();
        Frame();
        EXPECT_EQ(target->presses, std::vector<int>{c.pressed}) << c.at.x << "," << c.at.y;
    }
}

TEST_F(UiTouch, ButtonsChangedAfterTheFirstFrameCountAtOnce) {
    // D, over kNowhere, starts switched off; pressing A switches it on.
    Load(std::string(kScene) + R"(
  - name: D
    active: false
    components:
      - type: UIElement
        anchor: [0.5, 0.85]
        size: [200, 200]
      - type: UIButton
        onClick: {target: "#target:UiTarget", method: ButtonPressed, arg: 4}
)");
    Frame();
    Frame();
    target->onPress = [this](int button) {
        if (button == 1) Find("/D")->SetActive(true);
    };
    // A second finger landing on D in the very frame that A's press switches it on holds it.
    input.source().FingerDown(0, kOnA);
    Frame();
    input.source().FingerUp(0, kOnA);
    input.source().FingerDown(1, kNowhere);
    Frame();
    input.source().FingerUp(1, kNowhere);
    Frame();
    EXPECT_EQ(target->presses, (std::vector<int>{1, 4}));

    // Buttons made by game code count before any frame runs, in front by their place in
    // the hierarchy, not by when they were made or switched on.
    auto overA = [this](const char* name, SceneObject* parent) {
        SceneObject* o = world.CreateObject(name, parent);
        o->AddComponent<UIElement>()->size = {200, 200};
        return o->AddComponent<UIButton>();
    };
    UIButton* a = Find("/Canvas/A")->GetComponent<UIButton>();
    UIButton* late = overA("Late", nullptr);                // a root after the canvas
    EXPECT_EQ(ui.ButtonAt(world, kOnA), late);
    UIButton* early = overA("Early", Find("/Target"));      // under the first root
    Find("/Canvas")->SetActive(false);
    Find("/Canvas")->SetActive(true);                       // A is switched on last now
    EXPECT_EQ(ui.ButtonAt(world, kOnA), late);
    auto shownNames = [this] {
        std::vector<UIElement*> shown;
        UISystem::ShownElements(world, shown);
        std::vector<std::string> names;
        for (const UIElement* e : shown) names.push_back(e->object().name());
        return names;
    };
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"Early", "A", "B", "C", "D", "Late"}));

    // Hidden or destroyed, they are gone from the very next question.
    late->object().SetActive(false);
    EXPECT_EQ(ui.ButtonAt(world, kOnA), a);
    a->object().GetComponent<UIElement>()->SetEnabled(false);
    EXPECT_EQ(ui.ButtonAt(world, kOnA), early);
    world.Destroy(&early->object());
    world.FlushDestroyed();
    EXPECT_EQ(ui.ButtonAt(world, kOnA), nullptr);
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"B", "C", "D"}));
}

TEST_F(UiTouch, SmallButtonsAreReportedOncePerButton) {
    Load(R"(
objects:
  - name: Target
    id: target
    components:
      - type: UiTarget
  - name: Tiny
    components:
      - type: UIElement
        size: [200, 60]
      - type: UIButton
        onClick: {target: "#target:UiTarget", method: ButtonPressed, arg: 1}
  - name: Fine
    components:
      - type: UIElement
        anchor: [0, 0]
        pivot: [0, 0]
        size: [88, 88]
      - type: UIButton
  - name: Bare
    components:
      - type: UIButton
)");
    for (int i = 0; i < 3; ++i) {
        input.source().FingerDown(0, {640, 360});
        Frame();
        input.source().FingerUp(0, {640, 360});
        Frame();
        Frame();
    }
    EXPECT_EQ(target->presses.size(), 3u);  // small, but it still works
    int tiny = 0, fine = 0, bare = 0;
    for (const LogMessage& m : Log::Messages()) {
        if (m.level != LogLevel::Warning) continue;
        tiny += m.text.find("'/Tiny'") != std::string::npos;
        fine += m.text.find("'/Fine'") != std::string::npos;
        bare += m.text.find("'/Bare'") != std::string::npos && m.text.find("no UIElement") != std::string::npos;
    }
    EXPECT_EQ(tiny, 1);
    EXPECT_EQ(fine, 0);
    EXPECT_EQ(bare, 1);
}

TEST_F(UiTouch, ScreenDataIsCheckedWhenLoading) {
    std::ofstream(dir / "bad.yaml") << R"(
objects:
  - name: Target
    id: target
    components:
      - type: UiTarget
  - name: A
    components:
      - type: UIImage
        fillMethod: Spiral
)";
    const auto error = world.LoadSceneFile("bad.yaml");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, 10);
    EXPECT_NE(error->field.find("fillMethod"), std::string::npos) << error->ToString();
}

}  // namespace
