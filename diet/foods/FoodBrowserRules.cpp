/*
 * Decides where a custom food hangs in the browser's tree, which units a food offers and how a
 * choice becomes a meal item. The category word is tested before the food group, since the group
 * counts only when that word is 0. The unit values handed out with the choices are of the kind
 * MakeMealItemFromFood takes back.
 */
#include "diet/foods/FoodBrowserRules.h"

#include <cctype>

const char* const g_customFoodGroupNames[8] = {
    "Starch", "Protein", "Fruit", "Vegetables", "Dairy", "Fats, Oils, Sweets", "Drinks", "Other",
};

WORD GetCustomFoodCategory(const CTypedName& food) {
  // The unsigned cast keeps the sign bit from spreading in the shift. 0x00050064 gives category 5.
  return static_cast<WORD>((static_cast<std::uint32_t>(food.Name_Data_Ex) >> 16) & 0xFFFF);
}

int GetCustomFoodGroup(const CTypedName& food) {
  return static_cast<int>((static_cast<std::uint32_t>(food.Name_Data) >> 16) & 0xFF);
}

bool IsCustomFoodInNode(const CTypedName& food, std::uint32_t nodeValue,
                        const std::vector<CTypedName>& categories) {
  if ((food.Name_Flags & kNameFlagInUse) == 0) return false;
  const WORD category = GetCustomFoodCategory(food);
  if (nodeValue == kNoCategoryNode) return category == 0xFFFF;
  if (nodeValue & kCustomCategoryBit) {
    const std::uint32_t index = nodeValue & ~kCustomCategoryBit;
    // The words 0 and 0xFFFF have meanings of their own, so they never match a category's Id.
    return index < categories.size() && category != 0 && category != 0xFFFF &&
           category == categories[index].Id;
  }
  return category == 0 && static_cast<std::uint32_t>(GetCustomFoodGroup(food)) == nodeValue;
}

namespace {

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  if (prefix.size() > text.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) !=
        std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

}  // namespace

std::vector<SFoodUnitChoice> GetFoodUnitChoices(CFoodDB& foodDb, const CFoodEntry& food,
                                                bool* standardUnits) {
  std::vector<SFoodUnitChoice> choices{{"serving", kServingUnitServing}};
  // Numbers with bit 31 set are negative here and are not looked up, so those foods end without
  // measures.
  const SFOODENTRY* stored =
      food.record.Number() >= 0 ? foodDb.FindFood(food.record.Number()) : nullptr;
  const SFOODMEASURE* measure = stored ? foodDb.GetFirstMeasure(stored) : nullptr;
  if (standardUnits) *standardUnits = false;
  if (!measure) {
    if (standardUnits)
      *standardUnits = (static_cast<std::uint32_t>(food.record.Number()) & 0x08000000u) == 0;
    return choices;
  }
  choices.push_back({"g or ml", kServingUnitGram});
  choices.push_back({"oz", kServingUnitOunce});
  // GetNextMeasure takes no argument: the position of the walk is kept in foodDb.
  for (; measure; measure = foodDb.GetNextMeasure()) {
    const std::string name = foodDb.GetString(measure->NameOffset());
    bool taken = false;
    // A measure named "g" is dropped because "g or ml" begins with it, while "oz, cooked" stays
    // because no shorter entry counts.
    for (const SFoodUnitChoice& choice : choices)
      if (StartsWithNoCase(choice.text, name)) taken = true;
    // The minus sign keeps measure keys apart from the fixed units 0, 1 and 2.
    if (!taken) choices.push_back({name, -measure->Key()});
  }
  return choices;
}

bool MakeMealItemFromFood(const CFoodEntry& food, float amount, int unit, CMealItem& item) {
  // Written as a negated comparison so that NaN is refused as well.
  if (!(amount > 0.0f)) return false;
  item.DBN_No = food.record.Number();
  item.Food_Grp = food.record.FoodGroup();
  item.SetFromFood(unit, food.record, amount);
  return true;
}
