#include "resources/StringTable.h"

#include <algorithm>
#include <array>

#include "resources/Resource.h"

namespace {

// Texts are UTF-8 and kept exactly as the program has always shown them.
// Keep the table sorted by id: the build rejects an unsorted or duplicate id.
constexpr SResString kStrings[] = {
    {IDS_APP_TITLE, "Halvetra"},
    {IDS_DURATION_MINUTES, "%d min."},
    {IDS_CALORIES, "Calories"},
    {IDS_ERR_STORE_FAILED, "The information could not be stored due to an unexpected system error."},
    {IDS_ERR_DELETE_FAILED, "The information could not be deleted."},
    {IDS_ERR_ADD_FAILED, "The information could not be added due to an unexpected system error."},
    {IDS_ERR_UPDATE_DB, "The information could not be updated due to an unexpected database error."},
    {IDS_WEIGHT_LB, "lb"},
    {IDS_WEIGHT_KG, "kg"},
    {IDS_DISTANCE_MI, "mi"},
    {IDS_DISTANCE_KM, "km"},
    {IDS_DISTANCE_M, "m"},
    {IDS_DISTANCE_FT, "f"},
    {IDS_WEIGHT_UNIT_LB, "lb"},
    {IDS_WEIGHT_UNIT_KG, "kg"},
    {IDS_PREF_DISTANCE_MI, "mi"},
    {IDS_PREF_DISTANCE_KM, "km"},
    {IDS_DISTANCE_YD, "yd"},
    {IDS_BODY_WEIGHT_LB, "lb"},
    {IDS_ENERGY_KJ, "kJ"},
    {IDS_ENERGY_CAL, "cal"},
    {IDS_MY_FOOD, "My Food"},
    {IDS_UNKNOWN_FOOD, "(Unknown)"},
    {IDS_ERR_SECURITY_ENABLE, "The security cannot be enabled due to an unexpected error."},
    {IDS_ERR_SECURITY_DISABLE, "The security cannot be disabled due to an unexpected error."},
    {IDS_MAIL_LOAD_FAILED, "Unable to load mail system support."},
    {IDS_MAIL_INVALID, "Mail system DLL is invalid."},
    {IDS_MAIL_SEND_FAILED, "Send Mail failed to send message."},
};

constexpr bool StrictlySorted() {
  for (std::size_t i = 1; i < std::size(kStrings); ++i)
    if (kStrings[i - 1].id >= kStrings[i].id) return false;
  return true;
}
static_assert(StrictlySorted(), "string table ids must be unique and sorted");

}  // namespace

std::string LoadResString(unsigned id) {
  auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                             [](const SResString& s, unsigned v) { return s.id < v; });
  if (it == std::end(kStrings) || it->id != id) return {};
  return it->text;
}

const SResString* GetStringTable(std::size_t& count) {
  count = std::size(kStrings);
  return kStrings;
}
