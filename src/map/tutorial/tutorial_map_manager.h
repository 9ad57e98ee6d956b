#pragma once

#include <functional>
#include <optional>

#include "foundation/singleton/singleton_once.h"
#include "foundation/tables/table_tutorial_map.h"

// Where a map tutorial triggers.
enum class TUTORIAL_LOCATION { MAP = 0, LEVEL_GOAL = 1, UPGRADE = 2 };

// The map tutorials of the "Map" scene. Minimal until the tutorials land:
// none is ever chosen, and a tutorial handed over is not run.
class TutorialMapManager : public SingletonOnce<TutorialMapManager> {
 public:
  std::optional<TutorialData> tutorialMapData;  // the tutorial chosen or running
  int currentStepIdx = 0;

  // A tutorial with a save key is chosen or running.
  bool IsRunning() const { return tutorialMapData && tutorialMapData->save_key && !tutorialMapData->save_key->empty(); }
  // Chooses the tutorial for this place, level and hotel; none yet.
  bool IsTutorialTrigger(TUTORIAL_LOCATION location, int levelShow, int hotelId);
  // Runs the chosen tutorial. No steps can be shown yet, so the choice is
  // dropped at once and nothing counts as running.
  void StartTutorial(std::function<void()> callBack);
};
