#pragma once

#include <functional>
#include <optional>

#include "level/characters/player_controller.h"
#include "level/characters/receptionist_controller.h"
#include "platform/engine/entity.h"
#include "platform/tween/tween.h"

namespace GamePlay {

class ShowFoodTimer;

// Helpers of the items whose work a staff member does.
namespace StaffWork {

// The delayed end of a timed work, paused at once when the level is paused.
engine::Tween StartDelay(engine::Entity* owner, float seconds, std::function<void()> onDone);
// Ends an action: idle pose and free for the next one.
void Release(StaffCharacter* staff);
// Starts the item's work timer and gives its time; without a timer the
// staff member is released and there is no time.
std::optional<float> PlayTimer(ShowFoodTimer* timer, StaffCharacter* staff);
// The food record of a step code on this floor, or nothing.
const FoodInfor* Food(const std::string& nameCode);
// The touch hint of that id, -1 for none.
void ShowHint(int touchHelperId);
// Refusal for an item the staff member lacks: its picture in the bubble
// (when it has a record), the hint, then "Fail".
void RefuseMissing(StaffCharacter* staff, const std::string& itemCode, int touchHelperId = -1);

}  // namespace StaffWork
}  // namespace GamePlay
