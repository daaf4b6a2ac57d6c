/*
 * Checks where UI elements land on the screen and which points they contain, then how the built-in
 * font lays out text. A rect is worked out from the Screen size, the element's anchor, pivot,
 * position and size, and the transforms of its object and parents. Anchors and positions have y
 * up, while the resulting pixel rects have y down, so many expected values look flipped. Nothing
 * is drawn here: the tests read ScreenRect, IsShown and the rects from LayoutText directly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera_component.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_font.h"

using namespace engine;

namespace {

void ExpectRect(const UIElement::Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.w, w, 0.01f);
    EXPECT_NEAR(r.h, h, 0.01f);
}

class UiLayout : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Screen::Set(1280, 720, 1);
    }
    // Screen is static and outlives the fixture, and one test here changes its shape, so the usual
    // size is put back.
    void TearDown() override { Screen::Set(1280, 720, 1); }
    // Position and size are in reference units, not pixels. Without a parent the element anchors
    // to the whole screen.
    UIElement* Element(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size, SceneObject* parent = nullptr) {
        SceneObject* o = world.CreateObject("E", parent);
        auto* e = o->AddComponent<UIElement>();
        e->anchor = anchor;
        e->pivot = pivot;
        e->position = position;
        e->size = size;
        return e;
    }
    World world;
};

// A 200 x 100 element hung from each corner and the centre, on three screen shapes.
// The reference canvas is 720 high, so the scale is the screen height / 720.
TEST_F(UiLayout, AnchorsOnScreenShapes) {
    struct Case {
        const char* name;
        int screenW, screenH;
        Vec2 anchor;    // pivot equals the anchor except for the centre case
        Vec2 position;
        float x, y, w, h;
    };
    // Take the 4:3 centre case: the scale is 768 / 720 = 1.0667, so the element is 213.333 x
    // 106.667. Its centre is 512 + 40 * 1.0667 = 554.667 across and, as -30 means down, 384 + 32 =
    // 416 down. Taking off half the size gives 448, 362.667. Bottom-left at 16:9 is simpler: y =
    // 720 - 100 = 620.
    const Case cases[] = {
        {"16:9 bottom-left", 1280, 720, {0, 0}, {0, 0}, 0, 620, 200, 100},
        {"16:9 top-right", 1280, 720, {1, 1}, {0, 0}, 1080, 0, 200, 100},
        {"16:9 top-left", 1280, 720, {0, 1}, {0, 0}, 0, 0, 200, 100},
        {"16:9 bottom-right", 1280, 720, {1, 0}, {0, 0}, 1080, 620, 200, 100},
        {"16:9 centre, offset", 1280, 720, {0.5f, 0.5f}, {40, -30}, 580, 340, 200, 100},
        {"4:3 bottom-left", 1024, 768, {0, 0}, {0, 0}, 0, 661.333f, 213.333f, 106.667f},
        {"4:3 top-right", 1024, 768, {1, 1}, {0, 0}, 810.667f, 0, 213.333f, 106.667f},
        {"4:3 bottom-right", 1024, 768, {1, 0}, {0, 0}, 810.667f, 661.333f, 213.333f, 106.667f},
        {"4:3 centre, offset", 1024, 768, {0.5f, 0.5f}, {40, -30}, 448, 362.667f, 213.333f, 106.667f},
        {"19.5:9 bottom-left", 2340, 1080, {0, 0}, {0, 0}, 0, 930, 300, 150},
        {"19.5:9 top-right", 2340, 1080, {1, 1}, {0, 0}, 2040, 0, 300, 150},
        {"19.5:9 top-left", 2340, 1080, {0, 1}, {0, 0}, 0, 0, 300, 150},
        {"19.5:9 centre, offset", 2340, 1080, {0.5f, 0.5f}, {40, -30}, 1080, 510, 300, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::Set(c.screenW, c.screenH, 1);
        UIElement* e = Element(c.anchor, c.anchor, c.position, {200, 100});
        ExpectRect(e->ScreenRect(), c.x, c.y, c.w, c.h);
    }
}

// Children anchor inside their parent's rect; the objects' own transforms move and scale
// the rects (scripts and animations slide and pop controls), carrying down to children.
TEST_F(UiLayout, ParentsAndObjectTransforms) {
    UIElement* panel = Element({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    // Hung from the panel's top right corner at (840, 260), so it starts at 840 - 100 = 740.
    UIElement* badge = Element({1, 1}, {1, 1}, {0, 0}, {100, 50}, &panel->object());
    ExpectRect(panel->ScreenRect(), 440, 260, 400, 200);
    ExpectRect(badge->ScreenRect(), 740, 260, 100, 50);

    panel->object().SetLocalScale({0.5f, 0.5f, 1});  // about the panel's pivot, the screen centre
    ExpectRect(panel->ScreenRect(), 540, 310, 200, 100);
    // The panel's right edge is now 740 and the badge is half as wide: 740 - 50 = 690.
    ExpectRect(badge->ScreenRect(), 690, 310, 50, 25);

    panel->object().SetLocalScale({1, 1, 1});
    panel->object().SetLocalPosition({100, 50, 0});  // reference units, y up
    // From 740, 260 the badge moves right by 100 and up by 50, which lowers its y to 210.
    ExpectRect(badge->ScreenRect(), 840, 210, 100, 50);

    panel->object().SetLocalPosition({0, 0, 0});
    panel->object().SetLocalScale({0, 0, 1});  // popped away: nothing left to touch
    // With no scale the badge shrinks onto the panel's pivot, exactly the point asked about, and
    // still must not contain it.
    EXPECT_FALSE(badge->ScreenRect().Contains({640, 360}));
}

// Left and top edges count as inside, right and bottom ones do not: x runs from 10 up to but not
// including 40, y from 20 up to 60. By the same rule a rect without size contains nothing, not
// even its own corner.
TEST_F(UiLayout, RectContainsItsInsideOnly) {
    const UIElement::Rect r{10, 20, 30, 40};
    EXPECT_TRUE(r.Contains({10, 20}));
    EXPECT_TRUE(r.Contains({39.9f, 59.9f}));
    EXPECT_FALSE(r.Contains({40, 30}));
    EXPECT_FALSE(r.Contains({20, 60}));
    EXPECT_FALSE(r.Contains({9.9f, 30}));
    EXPECT_FALSE((UIElement::Rect{5, 5, 0, 0}).Contains({5, 5}));
}

TEST_F(UiLayout, ShownOnlyUnderActiveObjectsAndEnabledElements) {
    UIElement* panel = Element({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    UIElement* child = Element({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, &panel->object());
    EXPECT_TRUE(child->IsShown());
    panel->SetEnabled(false);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_FALSE(child->IsShown());
    // Switched back on first, so that the inactive object alone hides the child in the last check.
    panel->SetEnabled(true);
    panel->object().SetActive(false);
    EXPECT_FALSE(child->IsShown());
}

// ----- the built-in font -----

UIElement::Rect Bounds(const std::vector<UIElement::Rect>& rects) {
    // Starts inside out so that the first rect replaces all four limits. An empty list would come
    // back with a negative size, so the caller checks for that first.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& r : rects) {
        x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
        x1 = std::max(x1, r.x + r.w), y1 = std::max(y1, r.y + r.h);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

TEST(UiFont, TextIsCentredInItsBox) {
    std::vector<UIElement::Rect> rects;
    // "0" and "8" light every outer row and column of their 5 x 7 cells.
    ui::LayoutText("08", 2, {100, 50, 200, 40}, rects);
    ASSERT_FALSE(rects.empty());
    const UIElement::Rect b = Bounds(rects);
    // Two glyph advances less the blank column after the last glyph, at 2 pixels a cell. The
    // height is 7 rows * 2 = 14, which puts the top at 50 + 13 = 63.
    const float width = (2 * ui::kGlyphAdvance - 1) * 2.0f;
    ExpectRect(b, 100 + (200 - width) / 2, 50 + (40 - 14) / 2.0f, width, 14);
}

TEST(UiFont, CoversDigitsLettersAndPunctuation) {
    for (char c : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz .,:;!?-+'\"()/%"))
        EXPECT_TRUE(ui::HasGlyph(c)) << c;
    // Lower case draws as upper case; an unknown character as '?', never nothing.
    std::vector<UIElement::Rect> lower, upper, unknown, question;
    const UIElement::Rect box{0, 0, 100, 20};
    ui::LayoutText("go", 1, box, lower);
    ui::LayoutText("GO", 1, box, upper);
    ui::LayoutText("~", 1, box, unknown);
    ui::LayoutText("?", 1, box, question);
    // Must stop here on a mismatch: the loop indexes upper by the size of lower.
    ASSERT_EQ(lower.size(), upper.size());
    for (size_t i = 0; i < lower.size(); ++i) ExpectRect(lower[i], upper[i].x, upper[i].y, upper[i].w, upper[i].h);
    EXPECT_FALSE(unknown.empty());
    EXPECT_EQ(unknown.size(), question.size());
}

}  // namespace
