// The bed registry of PERSISTENCE as the beds read and write it: bed numbers inside and
// outside 1 to 9, and a bed that finds its sleeper again after a scene load.

#include "game/world/persist/persist_dolls.h"
#include "tests/game/seats/seat_world.h"

namespace {

using seattest::Bed;

class BedRegistry : public seattest::SeatWorld {
protected:
    // Every registry entry other than `except` is still empty.
    void ExpectOthersEmpty(int except) {
        for (int n = 1; n <= game::PERSISTENCE::kBedCount; ++n) {
            if (n == except) continue;
            SCOPED_TRACE(n);
            EXPECT_FALSE(*Store().IsOccupiedBed(n, "test"));
            EXPECT_EQ(*Store().DollInBed(n, "test"), 0);
        }
    }
};

TEST_F(BedRegistry, OperationsWriteOnlyTheirOwnEntry) {
    struct Case {
        int bedNumber;
        bool valid;
    };
    for (const Case c : {Case{1, true}, Case{9, true}, Case{0, false}, Case{10, false}, Case{-3, false}}) {
        SCOPED_TRACE(c.bedNumber);
        engine::Log::Clear();
        Build(Bed("Bed", c.bedNumber, 0, 0.5f, "left"));
        game::ENV_Bed& bed = Get<game::ENV_Bed>("/Bed");
        const int n = c.valid ? c.bedNumber : -1;

        // Enabling the bed records its object.
        if (c.valid) {
            EXPECT_EQ(Store().TransformBed(n, "test")->get(), &bed.object());
        } else {
            EXPECT_TRUE(engine::Log::Contains("Problem inside ENV_Bed > PersistMyTransfrom"));
        }

        bed.ConnectDollWithBed(4);
        if (c.valid) {
            EXPECT_TRUE(*Store().IsOccupiedBed(n, "test"));
            EXPECT_EQ(*Store().DollInBed(n, "test"), 4);
        } else {
            EXPECT_TRUE(engine::Log::Contains("Problem inside ENV_Bed > ConnectDollWithBed"));
        }
        ExpectOthersEmpty(n);

        // Only the doll the entry names is taken out by the specific disconnect.
        bed.isOccupied = true;
        bed.DisconnectSpecificDollFromBed(5);
        EXPECT_TRUE(bed.isOccupied);
        if (c.valid) {
            EXPECT_EQ(*Store().DollInBed(n, "test"), 4);
        }
        bed.DisconnectSpecificDollFromBed(4);
        if (c.valid) {
            EXPECT_FALSE(bed.isOccupied);
            EXPECT_FALSE(*Store().IsOccupiedBed(n, "test"));
            EXPECT_EQ(*Store().DollInBed(n, "test"), 0);
        } else {
            EXPECT_TRUE(bed.isOccupied);
            EXPECT_TRUE(engine::Log::Contains("Problem inside ENV_Bed > DisconnectSpecificDollFromBed"));
        }

        // The plain disconnect clears the bed's own fields whatever its number.
        bed.ConnectDollWithBed(4);
        bed.isOccupied = true;
        bed.dollInBed = &bed.object();
        bed.DisconnectDollFromBed();
        EXPECT_FALSE(bed.isOccupied);
        EXPECT_FALSE(bed.dollInBed);
        if (!c.valid) {
            EXPECT_TRUE(engine::Log::Contains("Problem inside ENV_Bed > DisconnectDollFromBed"));
        }
        ExpectOthersEmpty(-1);
    }
}

TEST_F(BedRegistry, BedFindsItsSleeperAfterALoad) {
    struct Case {
        const char* name;
        int sleeper;      // doll number in the registry
        bool linked;      // the bed links that doll's part
        const char* log;  // expected log fragment, or nullptr
    };
    const Case cases[] = {
        {"doll in the list", 1, true, nullptr},
        {"number past the list", 7, false, "ERROR INSIDE : ENV_Bed > ReconnectDollWithBed()"},
        {"list entry that is no doll", 0, false, "ERROR INSIDE : ENV_Bed > ReconnectDollWithBed()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log::Clear();
        const std::string scene =
            "objects:\n"
            "  - name: GameState\n    components: [{type: FSM}]\n"
            "  - name: WorldStore\n    components:\n      - type: PERSISTENCE\n"
            "        isOccupiedBed02: true\n        dollInBed02: " + std::to_string(c.sleeper) + "\n"
            "  - name: Dolls\n    components:\n      - type: PERSIST_DOLLS\n        allDolls: [/Nobody, /Cat]\n"
            "  - name: Nobody\n" +
            seattest::Doll("Cat", 1, 8, 1) + Bed("Bed", 2, 8, 0.5f, "left") + Bed("Other", 6, -8, 0.5f, "left");
        Fresh(scene);
        const game::ENV_Bed& bed = Get<game::ENV_Bed>("/Bed");
        EXPECT_TRUE(bed.isOccupied);
        EXPECT_EQ(bed.dollInBed.get(), c.linked ? &Obj("/Cat/Arse") : nullptr);
        if (c.log) {
            EXPECT_TRUE(engine::Log::Contains(c.log));
        }
        // A bed whose entry is empty stays free.
        EXPECT_FALSE(Get<game::ENV_Bed>("/Other").isOccupied);
    }
}

TEST_F(BedRegistry, LookupByDollFindsOnlyRealDolls) {
    Build(Bed("Bed", 3, 0, 0.5f, "left"));
    game::PERSISTENCE& store = Store();
    *store.DollInBed(3, "test") = 7;
    *store.DollInCarSeat(5, "test") = 7;
    EXPECT_EQ(store.BedOfDoll(7), 3);
    EXPECT_EQ(store.CarSeatOfDoll(7), 5);
    EXPECT_EQ(store.BedOfDoll(2), 0);
    // 0 marks an empty entry: a doll without an id (a shop doll) owns no bed or seat.
    EXPECT_EQ(store.BedOfDoll(0), 0);
    EXPECT_EQ(store.CarSeatOfDoll(0), 0);
}

}  // namespace
