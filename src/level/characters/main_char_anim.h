/*
 * Holds the animation names as compile-time constants so that callers share one spelling; a
 * constant can differ from its string, as Doing is "Job" and HandFull is "Fail".
 */
#pragma once

namespace GamePlay {

// The animation names of both staff members.
struct MainCharAnim {
  static constexpr const char* Idle = "Idle";
  static constexpr const char* Run = "Run";
  static constexpr const char* Doing = "Job";
  static constexpr const char* HandLeft = "Hand_left_middle";
  static constexpr const char* HandRight = "Hand_right_middle";
  static constexpr const char* HandFull = "Fail";
  static constexpr const char* Win = "Win";
  static constexpr const char* Lose = "Lose";
};

}  // namespace GamePlay
