#pragma once

#include "foundation/singleton/singleton_persistent.h"
#include "platform/json/record.h"

namespace GamePlay {

// Pauses a running level, with the pause popup, when the application loses
// focus or is suspended, unless a popup is open or a tutorial runs.
// Regaining focus changes nothing: the player resumes from the popup.
class ApplicationActivity : public SingletonPersistent<ApplicationActivity> {
 public:
  JSON_FIELDS_BEGIN(ApplicationActivity)
  JSON_FIELDS_END

  bool isPaused = false;  // the last focus or suspension state reported

 protected:
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;

 private:
  void CheckPause();
};

}  // namespace GamePlay
