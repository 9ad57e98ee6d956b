#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/tables/table_base.h"

// Which clips loop and which count as music ("table_audio.json", one
// object). On load both lists go to the audio player: shared, not copied.
class TableAudio : public TableReaders<TableAudio> {
 public:
  static constexpr const char* TABLE_NAME = "table_audio.json";
  using Names = std::shared_ptr<std::vector<std::string>>;

  Names audio_loop;  // clips played looped
  Names music;       // clips played at the music volume; all others use the sound volume

  static void AfterLoad(TableAudio& table);

  JSON_FIELDS_BEGIN(TableAudio)
  JSON_FIELD(audio_loop)
  JSON_FIELD(music)
  JSON_FIELDS_END
};
