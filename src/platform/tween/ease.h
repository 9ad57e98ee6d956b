#pragma once

#include "platform/json/enum_names.h"

namespace engine {

// Easing curves: progress in [0, 1] to eased progress. The back curves
// overshoot (below 0 or above 1) on their way.
enum class Ease { Linear, OutQuad, InBack, OutBack, InOutBack };

// The easing of a tween that sets none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float progress);

}  // namespace engine

JSON_ENUM_NAMES(engine::Ease, "Linear", "OutQuad", "InBack", "OutBack", "InOutBack")
