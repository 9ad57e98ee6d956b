#pragma once

#include "platform/engine/entity.h"
#include "platform/ui/button.h"

// The sound and music switches of a popup: of each pair exactly one button
// shows, the "on" one while the stored volume is above 0. The popups only
// ever store 0 or 1.
struct AudioSwitches {
  engine::Ref<engine::Button> sound;
  engine::Ref<engine::Button> soundOff;
  engine::Ref<engine::Button> music;
  engine::Ref<engine::Button> musicOff;

  // Shows the pairs as the stored volumes say.
  void ShowStored() const;
  // Stores the volume; sounds already playing go on.
  void SetSound(bool on) const;
  // Stores the volume and plays or stops the background music of the
  // current place ("Bg_Gameplay" in a level, "Bg_Map" elsewhere).
  void SetMusic(bool on) const;
};
