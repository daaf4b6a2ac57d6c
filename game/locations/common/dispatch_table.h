#pragma once
// A button's dispatch table: which operation a press runs for the active scene's index
// and the pressed button number. A pair that no row names runs nothing; rows are
// searched in order and the first that fits runs.

#include <climits>
#include <span>

namespace game {

// A row's scene or button that fits every index or number.
inline constexpr int kAnyScene = INT_MIN;
inline constexpr int kAnyButton = INT_MIN;

template <class Owner>
struct DispatchRow {
    int scene;                 // kAnyScene fits every index
    int button;                // kAnyButton fits every number
    void (*run)(Owner& owner);
};

// Runs the row for (scene, button); false when no row fits.
template <class Owner>
bool RunDispatch(std::span<const DispatchRow<Owner>> table, Owner& owner, int scene, int button) {
    for (const DispatchRow<Owner>& row : table) {
        const bool sceneFits = row.scene == kAnyScene || row.scene == scene;
        const bool buttonFits = row.button == kAnyButton || row.button == button;
        if (!sceneFits || !buttonFits) continue;
        row.run(owner);
        return true;
    }
    return false;
}

}  // namespace game
