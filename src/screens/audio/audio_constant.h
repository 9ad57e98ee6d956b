#pragma once

#include <array>

// The sound and music volumes in the preference store, and the game's clip
// names.
class AudioConstant {
 public:
  static constexpr const char* KeySound = "KeySound";
  static constexpr const char* KeyMusic = "KeyMusic";

  static constexpr const char* Bg_Map = "Bg_Map";
  static constexpr const char* Bg_Gameplay = "Bg_Gameplay";
  static constexpr const char* Sound_Button = "Sound_Button";
  static constexpr const char* Sound_Coin = "Sound_Coin";
  static constexpr const char* Game_Win = "Game_Win";
  static constexpr const char* Game_Lose = "Game_Lose";
  static constexpr const char* Open_Popup = "Open_Popup";
  static constexpr const char* Close_Popup = "Close_Popup";
  static constexpr const char* Bubble_Food = "Bubble_Food";
  static constexpr const char* Fire_Work = "Fire_Work";
  static constexpr const char* Open_Gift = "Open_Gift";
  static constexpr const char* Room_Clean = "Room_Clean";
  static constexpr const char* Collect_Coin = "Collect_Coin";
  static constexpr const char* Second_Chance = "Second_Chance";
  static constexpr const char* No_Room = "No_Room";
  static constexpr const char* Cook_Done = "Cook_Done";
  static constexpr const char* Clean_Done = "Clean_Done";
  static constexpr const char* Car = "Car";
  static constexpr const char* Open_Small_Gift = "Open_Small_Gift";

  // The guests' thank-you voices, by the index of the animation shown.
  static constexpr std::array<const char*, 4> listSoundThankMale{"Man_Good_Job", "Man_Nice", "Man_Thank", "Man_Yeah"};
  static constexpr std::array<const char*, 4> listSoundThankGirl{"Girl_Good_Job", "Girl_Nice", "Girl_Thank",
                                                                 "Girl_Yeah"};

  // The stored volume in [0, 1]; 1 when absent.
  static float GetSoundVolume();
  static float GetMusicVolume();
  // Clamped to [0, 1] and stored.
  static void SetSoundVolume(float value);
  static void SetMusicVolume(float value);
};
