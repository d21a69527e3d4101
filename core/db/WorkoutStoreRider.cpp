#include "core/db/WorkoutStoreRider.h"

#include <utility>

namespace {

CWorkoutStoreRider*& CurrentRider() {
  static CWorkoutStoreRider* rider = nullptr;
  return rider;
}

}  // namespace

CWorkoutStoreRider::CWorkoutStoreRider(Writes writes)
    : m_writes(std::move(writes)), m_outer(CurrentRider()) {
  CurrentRider() = this;
}

CWorkoutStoreRider::~CWorkoutStoreRider() { CurrentRider() = m_outer; }

bool RunWorkoutStoreRider(CWorkout& stored) {
  CWorkoutStoreRider* rider = CurrentRider();
  if (!rider) return true;
  // A store the writes make themselves rides on nothing.
  CurrentRider() = nullptr;
  const bool ok = rider->Run(stored);
  CurrentRider() = rider;
  return ok;
}
