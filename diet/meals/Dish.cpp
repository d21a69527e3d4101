/*
 * Packs a dish's meal items and servings into one block of bytes and reads it back, decodes the
 * numbers a typed name carries for a dish, and stores a dish in the database. The block is an item
 * count, the items, a 32-bit zero and the servings as floats. Writer and reader must keep to this
 * same order, as the servings are found only by walking past the items.
 */
#include "diet/meals/Dish.h"

#include <cstdio>

#include "core/records/ByteStream.h"
#include "core/text/NumberHelpers.h"
#include "core/db/ZynDatabase.h"

bool BuildDishBlob(const std::vector<CMealItem>& items, const DishServings& servings,
                   std::vector<BYTE>& out) {
  // The size first: nothing is written unless the whole blob fits.
  std::size_t size = 4 + 4 + servings.size() * 4;
  for (const CMealItem& item : items) {
    size += item.GetPackedSize();
    // Checked after each item, so an oversized list stops early. out is swapped in only at the end
    // and keeps its old content on failure.
    if (size > kMaxDishBlob) return false;
  }
  if (size > kMaxDishBlob) return false;
  std::vector<BYTE> blob;
  blob.reserve(size);
  CByteWriter writer(blob);
  writer.WriteI32(static_cast<std::int32_t>(items.size()));
  for (std::size_t i = 0; i < items.size(); ++i) {
    // A copy is changed, so the caller's items keep their date and index; the packed ones are
    // numbered from 0 in list order.
    CMealItem item = items[i];
    item.Date = CTime(0);
    item.Item_Index = static_cast<std::int16_t>(i);
    item.Pack(writer);
  }
  writer.WriteI32(0);
  for (float serving : servings) writer.WriteF32(serving);
  out.swap(blob);
  return true;
}

SDishBlob ReadDishBlob(const BLOBEX& blob, bool withServings) {
  SDishBlob result;
  CByteReader reader(blob.data(), blob.size());
  std::int32_t count = 0;
  if (!reader.ReadI32(count)) return result;
  for (std::int32_t i = 0; i < count; ++i) {
    CMealItem item;
    item.Reset();
    if (!item.Unpack(reader)) return result;  // a truncated item ends the walk
    result.items.push_back(item);
  }
  // 36 bytes are the 4 of the zero word and 8 servings of 4 each. With fewer left, the items are
  // still returned, and hasServings is not set.
  if (withServings && reader.Remaining() >= 36 && reader.Skip(4)) {
    for (float& serving : result.servings) reader.ReadF32(serving);
    result.hasServings = true;
  }
  return result;
}

bool ReadDishServingsBlock(const BLOBEX& blob, DishServings& servings) {
  CByteReader reader(blob.data(), blob.size());
  if (reader.Remaining() < 36 || !reader.Skip(4)) return false;
  for (float& serving : servings) reader.ReadF32(serving);
  return true;
}

// Going through an unsigned 32-bit value keeps a number with its top bit set from turning
// negative.
CTime GetOldDishItemDate(LONG nameData) {
  std::int64_t seconds = static_cast<std::uint32_t>(nameData);
  if (seconds >= kOldDishDateOffset) seconds -= kOldDishDateOffset;
  return CTime(seconds);
}

DishServings ParseOldDishServings(const std::string& notes) {
  // Starts as zeros, and sscanf stops at the first part that does not fit, so "1,2" gives 1, 2 and
  // six zeros.
  DishServings s{};
  // The older versions wrote them with a point; the process keeps "C" numbers.
  std::sscanf(notes.c_str(), "%f,%f,%f,%f,%f,%f,%f,%f", &s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7]);
  return s;
}

float GetDishServingCount(const CTypedName& dish) {
  // Without the flag the data is not a count, and the dish is one serving. With it, 250 means 2.5.
  if ((dish.Name_Flags & kDishServingCount) == 0) return 1.0f;
  return static_cast<float>(static_cast<std::uint32_t>(dish.Name_Data)) / 100.0f;
}

LONG DishServingCountData(float servings) { return RoundFloatToInt(servings * 100.0f); }

float GetDishExtra(const CTypedName& dish) {
  return (dish.Name_Flags & kDishExtra) ? static_cast<float>(dish.Name_Data_Ex) / 10.0f : 0.0f;
}

SDishMenuState GetDishMenuState(bool dishSelected, bool hasContent) {
  SDishMenuState state;
  state.add = dishSelected;
  state.create = hasContent;
  state.update = dishSelected && hasContent;
  state.edit = dishSelected;
  state.remove = dishSelected;
  return state;
}

bool HasDishContent(std::size_t itemCount, const DishServings& servings, float extra) {
  float sum = 0.0f;
  for (float serving : servings) sum += serving;
  return itemCount > 0 || extra > 0.0f || sum > 0.0f;
}

// Zero is left to the caller; otherwise 0.25 and 10 are both still valid.
bool IsDishServingValid(float servings, bool zeroAllowed) {
  if (servings == 0.0f) return zeroAllowed;
  return servings >= 0.25f && servings <= 10.0f;
}

// A null rowsDate deletes no meal items. Each step runs only if the one before succeeded, and the
// change is committed only after all of them.
bool StoreDish(CZynDatabase& database, CTypedName& dish, int mask, const CTime* rowsDate) {
  CDiaryChange change(database, "StoreDish");
  bool ok = change.IsStarted();
  if (ok && rowsDate) ok = database.DeleteMealItems(*rowsDate) != FALSE;
  if (ok) ok = database.StampAndUpdateTypedName(dish, mask) != FALSE;
  return ok && change.Commit() != FALSE;
}
