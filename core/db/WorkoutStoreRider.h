// Writes that belong in the change storing a workout, whoever stores it. An
// import that hands its workout to the editor registers them here, and the
// editor runs them inside the change that stores the workout, so the workout
// and, say, the deletion of the workout it replaces are kept or lost
// together. One rider at a time, on the one thread of the data layer.
#pragma once

#include <functional>

class CWorkout;

class CWorkoutStoreRider {
 public:
  // The writes, handed the workout as just stored; false fails the store.
  using Writes = std::function<bool(CWorkout& stored)>;
  // In force until destroyed; a rider already in force waits meanwhile.
  explicit CWorkoutStoreRider(Writes writes);
  ~CWorkoutStoreRider();
  CWorkoutStoreRider(const CWorkoutStoreRider&) = delete;
  CWorkoutStoreRider& operator=(const CWorkoutStoreRider&) = delete;

 private:
  friend bool RunWorkoutStoreRider(CWorkout& stored);
  bool Run(CWorkout& stored) const { return !m_writes || m_writes(stored); }

  Writes m_writes;
  CWorkoutStoreRider* m_outer;
};

// Run by whoever stores a workout, inside its change once the workout's row
// is written: the writes of the rider in force (true when there is none).
// False: the change is to be rolled back.
bool RunWorkoutStoreRider(CWorkout& stored);
