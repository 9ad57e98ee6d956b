#pragma once

#include <atomic>
#include <memory>
#include <optional>

#include "platform/core/date_time.h"

namespace engine {

// Monotonic seconds. The game reads the real steady clock; tests read a
// virtual clock that only moves when told to.
class IClock {
 public:
  virtual ~IClock() = default;
  virtual double Now() const = 0;
};

class SteadyClock final : public IClock {
 public:
  double Now() const override;
};

// Counts whole nanoseconds, so that many small steps do not drift: a step of
// 1/60 s rounds up by a third of a nanosecond, and 60 of them reach 1 s.
class VirtualClock final : public IClock {
 public:
  double Now() const override { return static_cast<double>(nanos_.load()) * 1e-9; }
  void Advance(double seconds);
  void Set(double seconds);

 private:
  std::atomic<int64_t> nanos_{0};
};

// The device's wall clock: UTC now and the local time zone.
class IWallClock {
 public:
  virtual ~IWallClock() = default;
  virtual DateTime UtcNow() const = 0;
  // Offset of local time from UTC at the given UTC moment.
  virtual TimeSpan UtcOffset(DateTime utc) const = 0;

  DateTime LocalNow() const { return ToLocal(UtcNow()); }
  DateTime ToLocal(DateTime utc) const;
  DateTime ToUtc(DateTime local) const;
};

class SystemWallClock final : public IWallClock {
 public:
  DateTime UtcNow() const override;
  TimeSpan UtcOffset(DateTime utc) const override;
};

// A settable wall clock for tests. It moves with the given monotonic clock
// (so waiting on a virtual clock also moves the date), and can be set or
// jumped like a device clock the player changes.
class ManualWallClock final : public IWallClock {
 public:
  explicit ManualWallClock(std::shared_ptr<const IClock> follows = nullptr);
  DateTime UtcNow() const override;
  TimeSpan UtcOffset(DateTime utc) const override;

  void SetUtc(DateTime utc);
  // Sets the clock so that local time reads `local` now.
  void SetLocal(DateTime local) { SetUtc(ToUtc(local)); }
  // The zone's offset at every moment (also ends a scheduled change).
  void SetOffset(TimeSpan offset) {
    offset_ = offset;
    changeAt_.reset();
  }
  // A daylight-saving change: from the UTC moment `at` on, the offset is
  // `offset`; before it, the offset set so far.
  void ChangeOffsetAt(DateTime at, TimeSpan offset) {
    changeAt_ = at;
    changedOffset_ = offset;
  }
  void Jump(TimeSpan by) { base_ = base_.Add(by); }

 private:
  std::shared_ptr<const IClock> follows_;
  DateTime base_;
  double anchor_ = 0;
  TimeSpan offset_;
  std::optional<DateTime> changeAt_;
  TimeSpan changedOffset_;
};

}  // namespace engine

namespace engine {

// The current engine's wall clock (the system clock without an engine).
struct DeviceClock {
  static const IWallClock& Get();
  static DateTime UtcNow() { return Get().UtcNow(); }
  static DateTime LocalNow() { return Get().LocalNow(); }
  static DateTime ToLocal(DateTime utc) { return Get().ToLocal(utc); }
  static DateTime ToUtc(DateTime local) { return Get().ToUtc(local); }
};

}  // namespace engine
