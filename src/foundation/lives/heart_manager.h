#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/date_time.h"

// The lives rules: a capped stock that refills by one life per interval of
// wall-clock time (also while the game is closed), spent on a lost or left
// level, and unlimited-lives periods. The stock and the two moments live in
// the currency item; both moments are device local times in the stored form.
// Every query reads the stored texts anew.
class HeartManager {
 public:
  static constexpr std::string_view TimeRecoverKey = "time_recovery";
  static constexpr std::string_view TimeUnLimitKey = "time_unlimit";

  // The tick does nothing before this (start-up).
  static void Init();
  static int GetHeart();
  static bool IsFull();
  // An unlimited period runs, or a life is left.
  static bool CanPlay();
  // Nothing when full; else adds `num` with no cap.
  static void AddHeart(int num);
  static void SetFullHeart();
  // Nothing without a life or during an unlimited period; else one life less,
  // and the refill starts now unless one is already stored.
  static void Minus();
  // The refill start; the minimum date-time when none is stored, and also
  // when the stored text is unreadable (the refill then restarts now).
  static engine::DateTime GetTimeRecover();
  // Seconds until the next life: the interval plus the whole seconds from now
  // to the refill start. Far below zero when no refill start is stored.
  static int64_t GetTimeRecoverTimeLeft();
  static void SetRecoverTime();
  // Moves a readable refill start later; nothing otherwise.
  static void AddTimeRecover(double seconds);
  static void ResetRecoverTime();
  static bool IsUnLimit();
  // Whole seconds left of the unlimited period: 0 when none was ever granted,
  // negative once it ended (far below zero for an unreadable end).
  static int64_t GetUnlimitTime();
  // The period ends `seconds` from now; announces itself.
  static void SetUnlimit(int64_t seconds);
  // Extends a running period up to the table's cap, or starts one of `seconds`.
  static void AddUnlimit(int64_t seconds);
  // At suspension and quit: schedules or cancels the lives reminder.
  static void CheckPushNotification();
  // Nothing to re-read: every query parses the store anew.
  static void ResetParse() {}
  // The refill, every 0.5 s of real time from the game manager.
  static void UpdateHeart();
};
