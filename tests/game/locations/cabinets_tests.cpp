// The open-once cabinet across every controller built on it, and the cabinet buttons'
// dispatch tables, on a scene with every controller (tests/game/locations/scenes).

#include <climits>
#include <string>
#include <vector>

#include "game/locations/island/island_cabinet_controller_01.h"
#include "game/locations/island/island_cabinet_controller_02.h"
#include "game/locations/town/town_button_cabinet.h"
#include "game/locations/town/town_cabinet_controller_01.h"
#include "game/locations/town/town_cabinet_controller_02.h"
#include "game/locations/town/town_cabinet_controller_03.h"
#include "tests/game/locations/locations_world.h"

using game::CabinetController;
using game::ISLAND_CabinetController_01;
using game::ISLAND_CabinetController_02;
using game::TOWN_CabinetController_01;
using game::TOWN_CabinetController_02;
using game::TOWN_CabinetController_03;
using locations_test::LocationRun;

namespace {

template <class C, void (C::*Open)()>
void OpenOn(LocationRun& run) {
    (run.Find<C>().*Open)();
}

// One cabinet of one controller: its open operation, the flag it sets and what the test
// scene gives it (templates, a colliders object or none, the effects it plays).
struct CabinetCase {
    const char* controller;  // class name, also the controller's object
    const char* operation;
    void (*open)(LocationRun&);
    int cabinet;  // 1-based, field order
    const char* flag;
    int templates;
    bool colliders;
    std::vector<std::string> effects;
};

#define PLAYSET_CABINET(Class, Op) #Class, #Op, &OpenOn<Class, &Class::Op>
const std::vector<CabinetCase> kCabinets = {
    {PLAYSET_CABINET(TOWN_CabinetController_01, GenerateSupermarketShelves01), 1, "T01_SupermarketIsOpen_01", 3, true, {"PE01"}},
    {PLAYSET_CABINET(TOWN_CabinetController_01, GenerateSupermarketShelves02), 2, "T01_SupermarketIsOpen_02", 2, false, {"PE02"}},
    {PLAYSET_CABINET(TOWN_CabinetController_02, GenerateHospitalShelves01), 1, "T02_HospitalIsOpen", 0, true, {"PE01"}},
    {PLAYSET_CABINET(TOWN_CabinetController_03, GenerateSalon01), 1, "T03_SalonIsOpen_01", 3, true, {"PE01"}},
    {PLAYSET_CABINET(TOWN_CabinetController_03, GenerateSalon02), 2, "T03_SalonIsOpen_02", 2, true, {"PE02"}},
    {PLAYSET_CABINET(TOWN_CabinetController_03, GenerateSalon03), 3, "T03_SalonIsOpen_03", 2, true, {"PE03"}},
    {PLAYSET_CABINET(TOWN_CabinetController_03, GenerateShop01), 4, "T03_ShopIsOpen_01", 2, true, {"PE04"}},
    {PLAYSET_CABINET(TOWN_CabinetController_03, GenerateShop02), 5, "T03_ShopIsOpen_02", 2, true, {"PE05"}},
    {PLAYSET_CABINET(ISLAND_CabinetController_01, GenerateUnlockedCabinet01), 1, "I01_DivingEquipmentIsOpen", 3, true, {"PE01", "PE02"}},
    {PLAYSET_CABINET(ISLAND_CabinetController_01, GenerateUnlockedCabinet02), 2, "I01_SchoolCanteenIsOpen", 2, true, {"PE03"}},
    {PLAYSET_CABINET(ISLAND_CabinetController_02, GenerateUnlockedCabinet01), 1, "I02_ShopIsOpen", 3, true, {"PE01", "PE02"}},
};
#undef PLAYSET_CABINET

std::string Num(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
std::string Part(const CabinetCase& c, const char* what, int n) {
    return "/" + std::string(c.controller) + "/" + what + Num(n);
}

CabinetController& ControllerOf(LocationRun& run, const CabinetCase& c) {
    return *run.Obj("/" + std::string(c.controller)).GetComponent<CabinetController>();
}

// Closed: the window shown, the colliders off, the button shown.
void ExpectClosed(LocationRun& run, const CabinetCase& c, int n) {
    SCOPED_TRACE(std::string(c.controller) + " cabinet " + Num(n));
    EXPECT_TRUE(run.Obj(Part(c, "Window", n)).activeSelf());
    EXPECT_TRUE(run.Obj(Part(c, "Button", n)).activeSelf());
    if (engine::SceneObject* colliders = run.world.FindByPath(Part(c, "Colliders", n))) {
        EXPECT_FALSE(colliders->activeSelf());
    }
}

void ExpectOpen(LocationRun& run, const CabinetCase& c) {
    EXPECT_FALSE(run.Obj(Part(c, "Window", c.cabinet)).activeSelf());
    EXPECT_FALSE(run.Obj(Part(c, "Button", c.cabinet)).activeSelf());
    if (c.colliders) {
        EXPECT_TRUE(run.Obj(Part(c, "Colliders", c.cabinet)).activeSelf());
    }
}

}  // namespace

TEST(Cabinets, OpeningShowsTheCabinetOpenKeepsItsClonesAndSetsItsFlag) {
    for (const CabinetCase& c : kCabinets) {
        SCOPED_TRACE(std::string(c.controller) + "." + c.operation);
        LocationRun run("cabinets.yaml");
        CabinetController& controller = ControllerOf(run, c);
        c.open(run);

        ExpectOpen(run, c);
        EXPECT_EQ(run.FlagsSet(), std::vector<std::string>{c.flag});
        for (int n = 1; n <= controller.CabinetCount(); ++n)
            if (n != c.cabinet) ExpectClosed(run, c, n);

        // Every template cloned once, in list order, kept under the props' parent where
        // its template stands (the templates' holder is not at the origin).
        ASSERT_EQ(run.kept().size(), static_cast<size_t>(c.templates));
        for (int k = 0; k < c.templates; ++k) {
            SCOPED_TRACE(k);
            const engine::SceneObject& tpl = run.Obj(Part(c, "Props", c.cabinet) + "/Prop" + Num(c.cabinet) + "_" + std::to_string(k));
            const engine::SceneObject* clone = run.kept()[k].get();
            ASSERT_NE(clone, nullptr);
            EXPECT_NE(clone, &tpl);
            EXPECT_EQ(clone->name(), tpl.name());
            EXPECT_EQ(clone->parent(), run.persistence().PropsParent.get());
            EXPECT_TRUE(clone->activeInHierarchy());
            EXPECT_NEAR(clone->position().x, tpl.position().x, 1e-4);
            EXPECT_NEAR(clone->position().y, tpl.position().y, 1e-4);
            EXPECT_NEAR(clone->position().z, tpl.position().z, 1e-4);
        }

        // The effects it plays, in field order.
        std::vector<std::string> effects;
        for (const auto* effect : controller.Cabinet(c.cabinet - 1).effects)
            if (effect && effect->get()) effects.push_back((*effect)->object().name());
        EXPECT_EQ(effects, c.effects);
    }
}

TEST(Cabinets, ComingBackShowsOpenedCabinetsOpenWithoutCloningAgain) {
    for (const CabinetCase& c : kCabinets) {
        SCOPED_TRACE(std::string(c.controller) + "." + c.operation);
        LocationRun run("cabinets.yaml");
        c.open(run);
        const size_t kept = run.kept().size();
        run.Go(0);
        run.Go(1);
        ExpectOpen(run, c);
        for (int n = 1; n <= ControllerOf(run, c).CabinetCount(); ++n)
            if (n != c.cabinet) ExpectClosed(run, c, n);
        EXPECT_EQ(run.kept().size(), kept);
        // Another scene with the same cabinet shows it open too: the flag is the run's.
        run.Go(2);
        ExpectOpen(run, c);
        EXPECT_EQ(run.kept().size(), kept);
    }
}

TEST(Cabinets, FreshRunShowsEveryCabinetClosed) {
    LocationRun run("cabinets.yaml");
    for (const CabinetCase& c : kCabinets) ExpectClosed(run, c, c.cabinet);
    EXPECT_TRUE(run.FlagsSet().empty());
    EXPECT_TRUE(run.kept().empty());
}

TEST(Cabinets, SecondOpenClonesTheListAgain) {
    // The open operation does not test the flag; an own-button cabinet hides its button
    // so that a child cannot press it twice.
    LocationRun run("cabinets.yaml");
    run.Find<TOWN_CabinetController_03>().GenerateSalon02();
    run.Find<TOWN_CabinetController_03>().GenerateSalon02();
    EXPECT_EQ(run.kept().size(), 4u);
}

// TOWN_Button_Cabinet: which cabinet a press opens, by scene index and button number.
TEST(Cabinets, TownCabinetButtonOpensWhatItsTableGivesAndNothingElse) {
    struct Press {
        int scene;
        int button;
        std::vector<std::string> opened;
    };
    const std::vector<Press> presses = {
        {1, 1, {"I01_DivingEquipmentIsOpen"}},
        {1, 2, {"I01_SchoolCanteenIsOpen"}},
        {1, 0, {}},
        {1, 3, {}},
        {1, -1, {}},
        {1, INT_MIN, {}},
        {2, 1, {"I02_ShopIsOpen"}},
        {2, 7, {"I02_ShopIsOpen"}},
        {2, INT_MIN, {"I02_ShopIsOpen"}},
        {3, 1, {}},
        {3, 2, {}},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE("scene " + std::to_string(p.scene) + " button " + std::to_string(p.button));
        LocationRun run("cabinets.yaml", p.scene);
        auto& button = run.Find<game::TOWN_Button_Cabinet>();
        button.ButtonPressed(p.button);
        EXPECT_EQ(run.FlagsSet(), p.opened);
        EXPECT_EQ(button.buttonNumber, p.button);
        EXPECT_EQ(run.kept().empty(), p.opened.empty());
    }
}
