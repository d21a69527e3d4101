// Where a profile keeps its workouts' heart-rate and GPS files.
#pragma once

#include <string>

class CUserProfile;

// The year's heart-rate folder: the current profile's "HRM Files" setting of
// its "HRM" section, or its data folder when that is empty, + "/<year>".
// The year folder is created (one level) when missing; a failure is silent
// and the path is still returned.
std::string GetHrmYearFolder(int year);
// The folder holding the year folders; nothing is created.
std::string GetHrmFolder();
// The same for any profile (one set up by id and name reads its key).
std::string GetHrmFolderOf(const CUserProfile& profile);

// The current profile's data folder + "/GPS", created the same way.
std::string GetGpsFolder();

// True when the file system reports anything at the path (a file or folder).
bool FileExists(const std::string& path);

// The first free heart-rate file name of a day (date as yyyymmdd) in its
// year folder: "<year folder>/yymmddNN.hrm" for NN = 1, 2, ... until no file
// of that name exists. number is NN (1-99), or -1 when 99 names are taken
// (the name returned then has three digits and is not to be used).
std::string FindFreeHrmFileName(int date, int& number);
