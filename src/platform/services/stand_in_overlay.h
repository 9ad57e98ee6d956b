#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/engine/object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

// The widgets the stand-ins of outside services draw with the game's own
// interface (the ad overlay, the purchase confirmation), so that they show
// in the window and can be tapped in headless runs.
namespace services::overlay {

// A full-screen canvas on "UITop" at `sortingOrder`, above every popup,
// kept across scene loads and scaled like the game's canvases, with a
// backdrop of `backdrop` that takes every tap.
engine::Object* NewRoot(const std::string& name, int sortingOrder, engine::Color backdrop);

engine::RectTransform* Place(engine::Object* o, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                             engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size);

// A centred label that takes no taps.
engine::Text* Label(engine::Object* parent, const std::string& name, const std::string& text, int fontSize,
                    engine::Vector2 position, engine::Vector2 size, engine::Color color);

// A coloured button with a centred white label, anchored at `anchor` with
// that pivot.
engine::Button* AddButton(engine::Object* parent, const std::string& name, const std::string& label,
                          engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size, engine::Color color);

}  // namespace services::overlay
