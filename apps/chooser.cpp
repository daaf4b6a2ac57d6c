/*
 * Builds a row layout of buttons, one per scene set, and passes clicks on to a SetSwitcher.
 * OnStart clones the prototype for each entry and wires the clone's click to ChooseSet, Place puts
 * the clones where Arrange says, and OnUpdate calls Place again when the screen size changes. The
 * static switcher is shared with the back button and must be set before OnStart runs, or no
 * buttons are made.
 */
#include "apps/chooser.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#if PLAYSET_HAS_UI && PLAYSET_HAS_RENDER
#include "engine/render/camera_component.h"
#include "engine/ui/ui.h"
#endif

namespace playset {

SetSwitcher* SetChooser::switcher = nullptr;

void SetChooser::Reflect(engine::TypeBuilder<SetChooser>& t) {
    t.ENGINE_FIELD(buttonPrototype).ENGINE_FIELD(perRow).ENGINE_FIELD(buttonSize).ENGINE_FIELD(gap).ENGINE_FIELD(centreY);
    // OnStart names this method as a string in each button's onClick, so renaming it means
    // changing both places.
    t.ENGINE_METHOD(ChooseSet);
}

void SetChooser::ChooseSet(const std::string& name) {
    if (switcher) switcher->RequestSet(name);
}

SetChooser::Layout SetChooser::Arrange(int count, float visibleWidth) const {
    Layout out;
    out.size = buttonSize;
    // Leaving early keeps the clamp below valid, since its upper bound must not be less than 1.
    if (count <= 0) return out;
    const int columns = std::clamp(perRow, 1, count);
    const int rows = (count + columns - 1) / columns;
    // Shrink every button alike until the widest row and all rows fit with a margin of one gap.
    const float needW = columns * buttonSize.x + (columns + 1) * gap;
    // With 5 buttons and the default fields there are 3 columns and 2 rows: needW is 3 * 340 + 4 *
    // 40 = 1180 and needH is 2 * 300 + 3 * 40 = 720. The height left is 720 - 60 = 660, so at a
    // visible width of 1280 fit is 660 / 720, about 0.917.
    const float needH = rows * buttonSize.y + (rows + 1) * gap;
    // The rows sit off the screen's centre by centreY, so they fit in what is left.
    const float height = engine::UIElement::kReferenceHeight - 2 * std::abs(centreY);
    const float fit = std::min({1.0f, visibleWidth / needW, height / needH});
    out.size = buttonSize * fit;
    const float g = gap * fit;
    for (int i = 0; i < count; ++i) {
        const int row = i / columns, col = i % columns;
        // The last row may be short and is centred by its own count. With 5 buttons in 3 columns
        // it holds 2, at -0.5 and +0.5 steps from the centre, while the full row sits at -1, 0 and
        // +1.
        const int inRow = row == rows - 1 ? count - row * columns : columns;
        const float x = (col - (inRow - 1) * 0.5f) * (out.size.x + g);
        const float y = ((rows - 1) * 0.5f - row) * (out.size.y + g) + centreY;
        out.positions.push_back({x, y});
    }
    return out;
}

#if PLAYSET_HAS_UI && PLAYSET_HAS_RENDER

void SetChooser::OnStart() {
    engine::SceneObject* prototype = buttonPrototype.get();
    if (!prototype) {
        engine::Log::Error("ERROR INSIDE : SetChooser > OnStart() no buttonPrototype");
        return;
    }
    // The prototype is hidden even when there is no switcher, so it never shows as a choice
    // itself.
    prototype->SetActive(false);
    if (!switcher) return;
    for (const ChooserEntry& entry : switcher->ChooserEntries()) {
        engine::SceneObject* button = world().Clone(*prototype, &object());
        button->SetName(entry.set);
        if (auto* image = button->GetComponent<engine::UIImage>(); image && !entry.picture.empty()) image->SetSprite(entry.picture);
        if (auto* b = button->GetComponent<engine::UIButton>()) {
            b->onClick.target.handle = handle();
            b->onClick.method = "ChooseSet";
            b->onClick.arg.kind = engine::ArgKind::String;
            b->onClick.arg.s = entry.set;
        }
        // The clone is activated last, once its name, picture and click are set.
        button->SetActive(true);
        buttons_.emplace_back(button);
    }
    Place();
}

void SetChooser::OnUpdate() {
    if (engine::Screen::width() != placedWidth_ || engine::Screen::height() != placedHeight_) Place();
}

void SetChooser::Place() {
    placedWidth_ = engine::Screen::width();
    placedHeight_ = engine::Screen::height();
    const float visibleWidth = engine::UIElement::kReferenceHeight * engine::Screen::aspect();
    const Layout layout = Arrange(static_cast<int>(buttons_.size()), visibleWidth);
    for (size_t i = 0; i < buttons_.size(); ++i) {
        engine::SceneObject* button = buttons_[i].get();
        // A button that is gone is skipped but keeps its slot, because Arrange was given the full
        // count and the indexes must match.
        if (!button) continue;
        if (auto* e = button->GetComponent<engine::UIElement>()) {
            e->anchor = {0.5f, 0.5f};
            e->position = layout.positions[i];
            e->size = layout.size;
        }
    }
}

#else
// The class declares these overrides in each build, so a build without UI or rendering still needs
// definitions to link.
void SetChooser::OnStart() {}
void SetChooser::OnUpdate() {}
void SetChooser::Place() {}
#endif

void ChooserBackButton::OpenChooser() {
    if (SetChooser::switcher) SetChooser::switcher->RequestChooser();
}

void ChooserBackButton::Reflect(engine::TypeBuilder<ChooserBackButton>& t) { t.ENGINE_METHOD(OpenChooser); }

void RegisterChooserTypes(engine::TypeRegistry& registry) {
    registry.Add<SetChooser>();
    registry.Add<ChooserBackButton>();
}

}  // namespace playset
