#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/singleton/singleton_once.h"
#include "foundation/tables/table_tutorial_map.h"
#include "platform/engine/routine.h"

class TutorialGetPosition;

// Where a map tutorial triggers.
enum class TUTORIAL_LOCATION { MAP = 0, LEVEL_GOAL = 1, UPGRADE = 2 };

// Runs the scripted tutorials of the "Map" scene: each step points the focus
// overlay at a named place, may show the speech bubble, and a tap on the
// focus runs the step's named action, then the next step. A tutorial's done
// flag (its save key in the tutorial item) is stored when its last step has
// been passed; one left unfinished (the scene left, the game quit) can run
// again.
class TutorialMapManager : public SingletonOnce<TutorialMapManager> {
 public:
  std::optional<TutorialData> tutorialMapData;  // the tutorial chosen or running
  std::optional<TutorialStep> currentStep;      // the step shown last
  int currentStepIdx = 0;                       // the next step to show

  // A tutorial with a save key is chosen or running.
  bool IsRunning() const { return tutorialMapData && tutorialMapData->save_key && !tutorialMapData->save_key->empty(); }
  // Chooses the first row for this place, hotel and level (-1: the hotel's
  // stored level) that is not done; "mtut_upgrade" and "mtut_lv8" only while
  // their upgrade item (1 or 6) is below level 2. A miss keeps the choice.
  bool IsTutorialTrigger(TUTORIAL_LOCATION location, int levelShow, int hotelId);
  // Runs the chosen tutorial from `currentStepIdx`; a tutorial other than
  // the one whose steps were counted starts at its first step. `callBack`
  // is not used.
  void StartTutorial(std::function<void()> callBack);
  // Shows the next step, or ends the tutorial after its last.
  void OnBeginStep();
  // Stores the done flag, hides the overlay and the bubble, and reruns the
  // map's automatic popups when the row asks for it.
  void EndTutorial();
  // The first active anchor with this name, or nothing.
  static TutorialGetPosition* GetFocusObject(const std::string& objecName);
  // The step action of this name, or none.
  static std::function<void()> GetActionStep(const std::string& actionName);
  void InitTutorialData(const TutorialData& data) { tutorialMapData = data; }

 protected:
  void OnDestroy() override;

 private:
  void ShowStep(const TutorialStep& step, std::function<void()> background, std::function<void()> next);
  // Makes the shown step's taps and its pending show do nothing.
  void RetireStep();

  std::string countedKey_;             // save key of the tutorial `currentStepIdx` counts
  std::shared_ptr<bool> stepPassed_;   // the shown step has moved on (its action ran once)
  engine::RoutineHandle pendingShow_;  // a step waiting for its `delay_show`
  bool overlayShown_ = false;          // this manager put the overlay up
};
