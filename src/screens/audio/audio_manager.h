#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/singleton/singleton_persistent.h"

// The one sound player of the run. Every load of the audio table replaces
// both lists with the table's own (none when its file has no such list);
// until then both are empty.
class AudioManager : public SingletonPersistent<AudioManager> {
 public:
  using Names = std::shared_ptr<std::vector<std::string>>;

  Names list_audio_loop = std::make_shared<std::vector<std::string>>();  // clip names that loop
  Names list_music = std::make_shared<std::vector<std::string>>();       // clip names at the music volume
};
