#pragma once

namespace GamePlay {

// The animation names of guests, shared with their skeletons.
struct CustomerAnim {
  static constexpr const char* Idle = "Idle";
  static constexpr const char* Walk = "Walk";
  static constexpr const char* Wait = "Wait";
  static constexpr const char* Sad = "Boil";
  static constexpr const char* Angry = "Angry";
  static constexpr const char* Happy = "Happy";
  static constexpr const char* FaceSmile = "Face_smile";
  static constexpr const char* Talk = "Talk";
};

}  // namespace GamePlay
