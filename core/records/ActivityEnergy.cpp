#include "core/records/ActivityEnergy.h"

#include "core/profile/UserProfile.h"

namespace {

constexpr int kEnergyTable[kEnergyTableRows][kEnergyTableEfforts] = {
    {514, 443, 382, 321, 270},  // custom
    {514, 443, 382, 321, 270},  // Aerobics
    {727, 626, 540, 454, 381},  // Mountain biking
    {684, 589, 508, 427, 358},  // Road cycling
    {984, 848, 731, 614, 516},  // Running
    {684, 589, 508, 427, 358},  // Swimming
    {684, 589, 508, 427, 358},  // Triathlon
    {299, 258, 222, 186, 157},  // Walking
    {513, 442, 381, 320, 269},  // Strength Training
    {383, 331, 285, 239, 201},  // Baseball
    {513, 442, 381, 320, 269},  // Basketball
    {513, 442, 381, 320, 269},  // Boxing
    {514, 443, 382, 321, 270},  // Volleyball
    {727, 626, 540, 454, 381},  // Soccer
    {684, 589, 508, 427, 358},  // Tennis
    {381, 381, 285, 191, 191},  // Golf
    {254, 254, 222, 159, 159},  // Diving
    {562, 485, 418, 351, 295},  // Equestrian
    {514, 443, 382, 321, 270},  // Fencing
    {684, 589, 508, 427, 358},  // Hockey
    {428, 369, 318, 267, 224},  // Kayak
    {299, 258, 222, 186, 157},  // Shooting
    {342, 295, 254, 213, 179},  // Stretching
    {513, 442, 381, 320, 269},  // Stairs
    {599, 516, 445, 384, 331},  // Ice skating
    {684, 589, 508, 438, 378},  // Skiing (XC)
    {513, 442, 381, 328, 283},  // Skiing (DH)
    {513, 442, 381, 328, 283},  // Snow boarding
    {599, 516, 445, 384, 331},  // Gymnastics
    {684, 589, 508, 427, 358},  // Martial arts
    {428, 369, 318, 267, 224},  // Rowing
};

constexpr double kPoundsPerKg = 2.20459;

}  // namespace

// Rows and efforts come from the file (an activity number, a workout's
// Exertion of -1): both are kept inside the table.
int GetActivityEnergyFactor(int row, int effort) {
  if (row < 0 || row >= kEnergyTableRows) row = 0;
  if (effort < 0 || effort >= kEnergyTableEfforts) effort = kDefaultEffort;
  return kEnergyTable[row][effort];
}

float ComputeActivityCalories(float factor, std::int64_t seconds, bool adjust) {
  const auto pounds = static_cast<float>(static_cast<double>(g_currentProfile.Weight) * kPoundsPerKg);
  float energy = static_cast<float>(static_cast<double>(pounds) * (static_cast<double>(seconds) / 60.0) *
                                    static_cast<double>(factor) * 0.0071428 * 0.0166666);
  if (adjust)
    energy = static_cast<float>(static_cast<double>(energy) *
                                (g_currentProfile.WorkoutAdjustment + 100) / 100.0);
  return energy;
}
