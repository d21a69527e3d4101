// The muscle chart pictures of the exercise editor: a front and a back
// figure whose muscle groups lie under the hit rectangles of
// HitTestMuscleChart (core/records/PredefinedExercises.h). Image resources 457
// (blue scheme), 458 (silver) and 459 (black), drawn by code and registered
// on first use; an artist's pictures can replace the painter.
#pragma once

#include "platform/WinTypes.h"

constexpr int kMuscleChartBlue = 457;
constexpr int kMuscleChartSilver = 458;
constexpr int kMuscleChartBlack = 459;
constexpr int kMuscleChartWidth = 232;
constexpr int kMuscleChartHeight = 210;

// Registers the three pictures once (later calls do nothing).
void RegisterMuscleChartPictures();
// The picture and its background for the installed colour scheme.
void GetMuscleChartForTheme(int& imageId, COLORREF& background);
