// The composition of the diary: every feature folder registers its entry
// points with the shell's feature table. The program does it before its main
// window is made; tests and tools that make views or the frame without the
// program do the same.
#pragma once

class CFeatureTable;

// Fills every slot of table (the program's: Features()).
void RegisterAllFeatures(CFeatureTable& table);
