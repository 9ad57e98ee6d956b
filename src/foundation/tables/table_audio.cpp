/*
 * Passes the loaded lists to the audio player, which shares their ownership.
 */
#include "foundation/tables/table_audio.h"

#include "screens/audio/audio_manager.h"

void TableAudio::AfterLoad(TableAudio& table) {
  AudioManager* audio = AudioManager::Instance();
  audio->list_audio_loop = table.audio_loop;
  audio->list_music = table.music;
}
