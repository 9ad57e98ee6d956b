#include "map/tutorial/tutorial_map_manager.h"

#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT(TutorialMapManager);

bool TutorialMapManager::IsTutorialTrigger(TUTORIAL_LOCATION, int, int) { return false; }

void TutorialMapManager::StartTutorial(std::function<void()>) {
  currentStepIdx = 0;
  tutorialMapData.reset();
}
