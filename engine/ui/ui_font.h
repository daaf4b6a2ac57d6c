#pragma once
// The built-in font: 5 x 7 pixel glyphs for digits, letters (lower case drawn as upper
// case) and basic punctuation, laid out as solid rects. Anything else draws as '?'.

#include <string_view>
#include <vector>

#include "engine/ui/ui.h"

namespace engine::ui {

inline constexpr int kGlyphColumns = 5;
inline constexpr int kGlyphRows = 7;
inline constexpr int kGlyphAdvance = 6;  // columns from one glyph to the next

// Whether the font has its own glyph for c (a space counts; it draws nothing).
bool HasGlyph(char c);

// Appends the rects (screen pixels, y down) of a line of text centred in box, one font
// pixel being `pixel` screen pixels. Runs of lit pixels in a row become one rect.
void LayoutText(std::string_view text, float pixel, const UIElement::Rect& box, std::vector<UIElement::Rect>& out);

}  // namespace engine::ui
