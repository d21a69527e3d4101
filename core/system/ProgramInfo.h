// The program's version and addresses, as the About box, the start-up
// picture, the trace and the files we write show them.
#pragma once

// "Version 3.7.3" on the start-up picture and in the About box.
inline constexpr int kVersionMajor = 3;
inline constexpr int kVersionMinor = 7;
inline constexpr int kVersionBuild = 3;
inline constexpr const char* kVersionText = "3.7.3";
// The trace log's first line: "ZOLM 3.73".
inline constexpr int kTraceVersionMajor = 3;
inline constexpr int kTraceVersionMinor = 73;

inline constexpr const char* kMakerWebSite = "https://www.quorvel.example/";
inline constexpr const char* kPicturesWebSite = "https://www.exercise-pictures.example/";
inline constexpr const char* kSupportAddress = "support@quorvel.example";
