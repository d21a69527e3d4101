/*
 * Holds the fixed table of monitor models and decides which connection page a model needs.
 * GetHrmModelsForMode and FindHrmModel walk the same static table and return pointers into it,
 * which stay valid because the table is built once and handed out as const. ChooseHrmConnection
 * does not consult the table: GroupOf sorts the family and variant into a group, and the current
 * kind settles the groups that leave a choice.
 */
#include "devices/HrmModelTable.h"

#include "devices/HrmMonitorState.h"

const std::vector<SHrmModel>& GetHrmModels() {
  // Families repeat, so only family and variant together identify a model: family 12 with variant
  // 34 has the code 34 x 65536 + 12 = 2228236.
  static const std::vector<SHrmModel> models = {
      {20, 0, "Polar AXN500", 394, 0x04},  {21, 0, "Polar AXN700", 395, 0x04},
      {25, 0, "Polar F6", 382, 0x04},      {26, 0, "Polar F11", 383, 0x04},
      {27, 0, "Polar F55", 387, 0x04},     {31, 0, "Polar CS200", 389, 0x04},
      {32, 0, "Polar CS300", 391, 0x04},   {33, 0, "Polar CS400", 392, 0x04},
      {35, 0, "Polar CS600", 393, 0x04},   {34, 0, "Polar CS600X", 455, 0x04},
      {30, 0, "Polar RS200", 388, 0x04},   {36, 0, "Polar RS400", 385, 0x04},
      {37, 0, "Polar RS800", 386, 0x04},   {38, 0, "Polar RS800CX", 454, 0x04},
      {9, 0, "Polar S410", 230, 0xFF},     {10, 0, "Polar S510", 228, 0xFF},
      {6, 0, "Polar S520", 384, 0xFF},     {11, 17, "Polar S610", 209, 0xFF},
      {11, 18, "Polar S610i", 209, 0xFF},  {22, 19, "Polar S625X", 245, 0xFF},
      {12, 34, "Polar S710", 187, 0xFF},   {12, 35, "Polar S710i", 187, 0xFF},
      {12, 36, "Polar S720i", 227, 0xFF},  {23, 37, "Polar S725", 243, 0xFF},
      {22, 38, "Polar S725X", 243, 0xFF},  {13, 51, "Polar S810", 211, 0xFF},
      {13, 52, "Polar S810i", 211, 0xFF},
  };
  return models;
}

std::vector<const SHrmModel*> GetHrmModelsForMode(int mode) {
  std::vector<const SHrmModel*> list;
  // The mode is a bit mask: 2 picks only the 0xFF rows, 4 picks every row, and 0 gives an empty
  // list.
  for (const SHrmModel& m : GetHrmModels())
    if (m.mask & mode) list.push_back(&m);
  return list;
}

const SHrmModel* FindHrmModel(int code) {
  for (const SHrmModel& m : GetHrmModels())
    if (m.Code() == code) return &m;
  return nullptr;
}

namespace {

enum class Group { Sound, InfraredOnly, InfraredOrAdapter, AdapterOnly, FollowKind };

// The variant counts only in the default branch, which families 11, 12 and 13 of the table reach.
// A family not listed here lands there too.
Group GroupOf(int family, int variant) {
  switch (family) {
    case 6: case 9: case 10: case 25: case 26: case 30: case 31: case 32:
      return Group::Sound;
    case 20: case 21: case 27: case 33: case 34: case 35: case 36: case 37: case 38:
      return Group::InfraredOnly;
    case 22:
      return Group::FollowKind;
    case 23:
      return Group::InfraredOrAdapter;
    default:
      // S610 (17), S710 (34), S810 (51) have no infrared window.
      return (variant == 17 || variant == 34 || variant == 51) ? Group::AdapterOnly
                                                              : Group::InfraredOrAdapter;
  }
}

}  // namespace

SHrmConnectionChoice ChooseHrmConnection(int family, int variant, int kind) {
  struct Target {
    int page;
    int kind;
  };
  const Target irda{kHrmConnectIrDAPageId, kHrmKindIrDA};
  const Target adapter{kHrmConnectInterfacePageId, kHrmKindAdapter};
  const Target sound{kHrmConnectSonicLinkPageId, kHrmKindSonicLink};
  Target t = irda;
  switch (GroupOf(family, variant)) {
    case Group::Sound: t = sound; break;
    case Group::InfraredOnly: t = irda; break;
    // A current kind of SonicLink also ends at the adapter here, since only IrDA is kept.
    case Group::InfraredOrAdapter: t = kind == kHrmKindIrDA ? irda : adapter; break;
    case Group::AdapterOnly: t = adapter; break;
    case Group::FollowKind:
      t = kind == kHrmKindAdapter ? adapter : kind == kHrmKindSonicLink ? sound : irda;
      break;
  }
  SHrmConnectionChoice choice;
  choice.page = t.page;
  choice.kind = t.kind;
  // The name is given only when the kind changes away from something other than IrDA. Family 20
  // with the adapter as current kind yields the infrared name; family 12, variant 34 with IrDA
  // switches to the adapter and leaves it empty.
  if (t.kind != kind && kind != kHrmKindIrDA)
    choice.via = t.kind == kHrmKindIrDA       ? "Infrared (IrDA)"
                 : t.kind == kHrmKindAdapter ? "Polar IR Interface\xE2\x84\xA2"
                                             : "Polar SonicLink";
  return choice;
}
