// The icon ids the program's sources ask for, read from the sources: the
// arguments of the calls that load an icon by id (LoadIconResource, a
// button's SetIconResource, LoadSmallIcon), followed through the named
// constants, constant tables, conditionals, loops over a list, functions
// that return an id, table rows, and the parameters of the functions and
// lambdas that pass an id on to those calls.
#pragma once

#include <set>
#include <string>
#include <vector>

struct SIconSource {
  std::string path;  // from the root, for messages
  std::string text;
};

struct SIconRequests {
  std::set<int> ids;
  // "path: argument" of each request whose ids could not be told.
  std::vector<std::string> unresolved;
};

// Every .h and .cpp of the program's folders under `root` (not tests/,
// bench/, data/, third_party/ or a build folder).
std::vector<SIconSource> ReadProgramSources(const std::string& root);

SIconRequests GatherIconRequests(const std::vector<SIconSource>& sources);
