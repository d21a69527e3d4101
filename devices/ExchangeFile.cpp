#include "devices/ExchangeFile.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "devices/XmlInput.h"
#include "platform/TextConv.h"

namespace {

constexpr const char* kCreatorName = "Halvetra";
constexpr int kCreatorVersion[3] = {3, 7, 3};
constexpr const char* kUnknownName = "(Unknown)";

constexpr int kMaxIdenticalSets = 250;
constexpr int kMaxIntervalCount = 32767;
constexpr long long kMaxSeconds = 0xFFFFFF;
constexpr int kMaxExertion = 31;

const char* const kNutrientNames[kExchangeNutrientCount] = {
    "Carb", "Protein", "Fat",  "SatFat", "MonoFat", "PolyFat", "Chol",
    "Phos", "Potas",   "Fiber", "Sugar", "Sodium",  "Calcium", "Iron"};

const char* const kServingUnitTexts[] = {"", "g", "oz", "tsp", "tbsp", "liter", "fl.oz", "cup",
                                         "pint"};

struct SUnitForm {
  const char* text;
  int code;
};
const SUnitForm kServingUnitForms[] = {
    {"g", 1},          {"gram", 1},          {"grams", 1},          {"oz", 2},
    {"ounce", 2},      {"ounces", 2},        {"tsp", 3},            {"teaspoon", 3},
    {"teaspoons", 3},  {"tbsp", 4},          {"tablespoon", 4},     {"tablespoons", 4},
    {"l", 5},          {"liter", 5},         {"liters", 5},         {"floz", 6},
    {"fl oz", 6},      {"fl.oz", 6},         {"fluid ounce", 6},    {"fluid ounces", 6},
    {"cup", 7},        {"cups", 7},          {"pint", 8},           {"pints", 8}};

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return out;
}

bool EqualsNoCase(const char* a, const char* b) {
  return a != nullptr && b != nullptr && LowerAscii(a) == LowerAscii(b);
}

long long RoundHalfAway(double value) {
  return static_cast<long long>(value < 0 ? std::ceil(value - 0.5) : std::floor(value + 0.5));
}

// --- Writing ----------------------------------------------------------------

std::string IntText(long long value) { return std::to_string(value); }

// A written element: attributes in order, and either text or children.
struct SOutElement {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::string text;
  std::vector<std::unique_ptr<SOutElement>> children;

  void SetAttribute(const char* key, const std::string& value) { attributes.emplace_back(key, value); }
  void SetAttribute(const char* key, long long value) { SetAttribute(key, IntText(value)); }
};

SOutElement* AddElement(SOutElement* parent, const char* name) {
  parent->children.push_back(std::make_unique<SOutElement>());
  parent->children.back()->name = name;
  return parent->children.back().get();
}

void AddTextElement(SOutElement* parent, const char* name, const std::string& text) {
  AddElement(parent, name)->text = text;
}

SOutElement StartDocument() {
  SOutElement root;
  root.name = "Quorvel";
  SOutElement* creator = AddElement(&root, "Creator");
  creator->SetAttribute("Name", kCreatorName);
  creator->SetAttribute("Version", IntText(kCreatorVersion[0]) + "." + IntText(kCreatorVersion[1]) +
                                       "." + IntText(kCreatorVersion[2]));
  return root;
}

// The five markup characters as entities, other control characters as
// "&#xHH;", every other byte as it is.
void AppendEscaped(std::string& out, std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default:
        if (static_cast<unsigned char>(c) < 32) {
          out += "&#x";
          out += kHex[(c >> 4) & 0xF];
          out += kHex[c & 0xF];
          out += ';';
        } else {
          out += c;
        }
    }
  }
}

// Four spaces a level, one element a line, an element with text alone on
// one line, an empty one as "<Name />"; a value holding '"' in single quotes.
void PrintElement(const SOutElement& element, int depth, std::string& out) {
  const std::string indent(static_cast<std::size_t>(depth) * 4, ' ');
  out += indent + "<" + element.name;
  for (const auto& [key, value] : element.attributes) {
    const char quote = value.find('"') == std::string::npos ? '"' : '\'';
    out += " " + key + "=" + quote;
    AppendEscaped(out, value);
    out += quote;
  }
  if (element.children.empty() && element.text.empty()) {
    out += " />\n";
    return;
  }
  out += ">";
  if (element.children.empty()) {
    AppendEscaped(out, element.text);
  } else {
    out += "\n";
    for (const auto& child : element.children) PrintElement(*child, depth + 1, out);
    out += indent;
  }
  out += "</" + element.name + ">\n";
}

std::string Print(const SOutElement& root) {
  std::string out = "<?xml version=\"1.0\" ?>\n";
  PrintElement(root, 0, out);
  return out;
}

void AddSubset(SOutElement* parent, const CWorkoutSet& set, int slot) {
  if (set.Reps[slot] != 0) AddTextElement(parent, "Reps", IntText(set.Reps[slot]));
  if (set.Weights[slot] != 0) AddTextElement(parent, "Weight", FormatExchangeWeight(set.Weights[slot]));
}

void AddRow(SOutElement* list, const SExchangeRow& row, bool strength, bool exportSets) {
  SOutElement* element = AddElement(list, strength ? "Exercise" : "Interval");
  element->SetAttribute("Name", row.name.empty() ? kUnknownName : row.name.c_str());
  const CWorkoutSet& set = row.set;
  // An interval row of a workout (a lap) has no set count but a duration
  // and recovery of its own: those are written with a count of 0.
  const bool timed = !strength && (set.Duration.GetTotalSeconds() != 0 ||
                                   set.Recovery.GetTotalSeconds() != 0);
  if (!exportSets || (set.Sets == 0 && !timed)) return;
  const LONG exertion = (set.Field_Int_2 & kSetExertionMask) >> kSetExertionShift;
  if (exertion != 0) AddTextElement(element, "RPE", IntText(exertion));
  if (strength) {
    if (set.Reps[1] == 0) {
      SOutElement* sets = AddElement(element, "Sets");
      sets->SetAttribute("Count", set.Sets);
      AddSubset(sets, set, 0);
    } else {
      const int count = std::min<int>(set.Sets, CWorkoutSet::kSubsetCount);
      for (int slot = 0; slot < count; ++slot) AddSubset(AddElement(element, "Set"), set, slot);
    }
    if (set.Weight_Unit != -1) AddTextElement(element, "Unit", GetExchangeWeightUnitText(set.Weight_Unit));
    if (set.Recovery.GetTotalSeconds() != 0 || (set.Field_Int_2 & kSetFlagZeroRest))
      AddTextElement(element, "Rest", IntText(set.Recovery.GetTotalSeconds()));
  } else {
    SOutElement* sets = AddElement(element, "Sets");
    sets->SetAttribute("Count", set.Sets);
    if (set.Duration.GetTotalSeconds() != 0)
      AddTextElement(sets, "Duration", IntText(set.Duration.GetTotalSeconds()));
    if (set.Recovery.GetTotalSeconds() != 0)
      AddTextElement(sets, "Recovery", IntText(set.Recovery.GetTotalSeconds()));
  }
  if (!set.Notes.empty()) AddTextElement(element, "Note", set.Notes);
}

float BlobFloat(const BLOBEX& blob, int index) {
  float value = 0;
  std::memcpy(&value, blob.data() + static_cast<std::size_t>(index) * sizeof(float), sizeof(float));
  return value;
}

void AddFood(SOutElement* list, const CTypedName& food, bool energyInKj) {
  SOutElement* item = AddElement(list, "Item");
  item->SetAttribute("Name", food.Name.c_str());
  const auto data = static_cast<DWORD>(food.Name_Data);
  const auto dataEx = static_cast<DWORD>(food.Name_Data_Ex);
  const int unitByte = static_cast<int>((data >> 24) & 0xFF);
  std::string unit;
  if (food.Name_Flags & kFoodFlagUnitCode)
    unit = GetExchangeServingUnitText(unitByte);
  else
    unit = unitByte != 0 ? "g" : "oz";
  const bool nutrientBlob = (food.Name_Flags & kFoodFlagNutrientBlob) != 0;
  // The older layout holds grams of carbohydrate, protein and fat in the
  // low bytes of Name_Data_Ex, and its energy follows from them.
  const int carb = static_cast<int>(dataEx & 0xFF), protein = static_cast<int>((dataEx >> 8) & 0xFF),
            fat = static_cast<int>((dataEx >> 16) & 0xFF);
  const long long kcal = nutrientBlob ? static_cast<long long>(dataEx & 0xFFFF)
                                      : 4LL * carb + 4LL * protein + 9LL * fat;

  SOutElement* serving = AddElement(item, "Serving");
  serving->SetAttribute("Size", FormatExchangeNumber((data & 0xFFFF) / 10.0).c_str());
  serving->SetAttribute("Unit", unit.c_str());
  if (energyInKj)
    serving->SetAttribute("kj", IntText(RoundHalfAway(static_cast<double>(kcal) * 4.184)).c_str());
  else
    serving->SetAttribute("Cal", IntText(kcal).c_str());

  float values[kExchangeNutrientCount] = {};
  bool hasValues = false;
  if (nutrientBlob) {
    if (food.Blob.size() >= kExchangeNutrientCount * sizeof(float)) {
      for (int i = 0; i < kExchangeNutrientCount; ++i) values[i] = BlobFloat(food.Blob, i);
      hasValues = true;
    }
  } else if (dataEx != 0) {
    values[0] = static_cast<float>(carb);
    values[1] = static_cast<float>(protein);
    values[2] = static_cast<float>(fat);
    hasValues = true;
  }
  if (hasValues) {
    SOutElement* nutrients = AddElement(item, "Nutrients");
    for (int i = 0; i < kExchangeNutrientCount; ++i)
      AddTextElement(nutrients, kNutrientNames[i], values[i] != 0 ? FormatExchangeNumber(values[i]) : "");
  }
  if (!food.Notes.empty()) AddTextElement(item, "Note", food.Notes);
}

// --- Reading ----------------------------------------------------------------

// Text content: the first child, when it is a text node; null otherwise.
const char* TextOf(const CXmlElement* element) { return element != nullptr ? element->Text() : nullptr; }

std::string Decoded(const char* text) { return text == nullptr ? std::string() : LegacyToUtf8(text); }

// A whole number from the leading characters: blanks, a sign, digits; no
// digits gives 0. False when the digits do not fit.
bool ParseWhole(const char* text, long long& value) {
  value = 0;
  if (text == nullptr) return true;
  const char* p = text;
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  const char* end = p;
  while (*end >= '0' && *end <= '9') ++end;
  if (end == p) return true;
  unsigned long long magnitude = 0;
  const auto [last, error] = std::from_chars(p, end, magnitude);
  if (error != std::errc() || last != end ||
      magnitude > static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
    return false;
  value = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
  return true;
}

// A decimal number from the leading characters ("." and an exponent); no
// number gives 0. False when it is not finite.
bool ParseDecimal(const char* text, double& value) {
  value = 0;
  if (text == nullptr) return true;
  const char* p = text;
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  if (!((*p >= '0' && *p <= '9') || (*p == '.' && p[1] >= '0' && p[1] <= '9'))) return true;
  double parsed = 0;
  const auto [last, error] = std::from_chars(p, p + std::strlen(p), parsed, std::chars_format::general);
  if (error == std::errc::result_out_of_range) return false;
  if (error != std::errc()) return true;
  (void)last;
  if (!std::isfinite(parsed)) return false;
  value = negative ? -parsed : parsed;
  return true;
}

// The elements of a list: the first child named exactly `name`, then the
// following sibling elements while their name matches in any case.
template <class F>
bool ForEachInRun(const CXmlElement* parent, const char* name, F&& f) {
  if (parent == nullptr) return true;
  for (const CXmlElement* e = parent->FirstChild(name); e != nullptr;
       e = e->NextSibling()) {
    if (!EqualsNoCase(e->Name().c_str(), name)) break;
    if (!f(e)) return false;
  }
  return true;
}

class CReader {
 public:
  explicit CReader(const char* operation) : m_operation(operation) {}

  // Parses the bytes; the root element, or null with the load failure traced.
  const CXmlElement* Load(std::string_view bytes) {
    if (GetXmlNestingDepth(bytes, kMaxExchangeDepth) > kMaxExchangeDepth)
      return Fail("doc.LoadFile() failed"), nullptr;
    // The bytes as they are: each text is decoded as it is read.
    if (!ParseXmlInput(bytes, m_doc, EXmlTextBytes::kRaw)) return Fail("doc.LoadFile() failed"), nullptr;
    return m_doc.RootElement();
  }

  // Parses the bytes and reads the name of the root's first `element`
  // (a routine or a category); the root, or null with the failure traced
  // ("no <element> element", "<element> has no name").
  const CXmlElement* LoadNamed(std::string_view bytes, const char* element, std::string& name) {
    const CXmlElement* root = Load(bytes);
    if (root == nullptr) return nullptr;
    const CXmlElement* head = root->FirstChild(element);
    if (head == nullptr) return Fail(std::string("no ") + element + " element"), nullptr;
    const char* text = head->Attribute("Name");
    if (text == nullptr || *text == '\0') return Fail(std::string(element) + " has no name"), nullptr;
    name = Decoded(text);
    return root;
  }

  bool Fail(const std::string& what) {
    m_result.result = -2;
    m_result.trace = std::string(m_operation) + "(): " + what;
    return false;
  }

  // A whole number within [low, high]; absent text gives `value` untouched
  // and true.
  bool Whole(const CXmlElement* element, const char* what, long long low, long long high,
             long long& value) {
    const char* text = TextOf(element);
    if (text == nullptr) return true;
    long long parsed = 0;
    if (!ParseWhole(text, parsed) || parsed < low || parsed > high)
      return Fail(std::string(what) + " out of range");
    value = parsed;
    return true;
  }
  bool Decimal(const char* text, const char* what, double& value) {
    if (!ParseDecimal(text, value)) return Fail(std::string(what) + " out of range");
    return true;
  }

  SExchangeReadResult m_result;

 private:
  const char* m_operation;
  CXmlDocument m_doc;
};

bool ReadSubset(CReader& reader, const CXmlElement* parent, CWorkoutSet& set, int slot) {
  long long reps = 0;
  if (!reader.Whole(parent->FirstChild("Reps"), "Reps", 0, 255, reps)) return false;
  double weight = 0;
  if (!reader.Decimal(TextOf(parent->FirstChild("Weight")), "Weight", weight)) return false;
  if (std::fabs(weight) > std::numeric_limits<float>::max()) return reader.Fail("Weight out of range");
  set.Reps[slot] = static_cast<BYTE>(reps);
  set.Weights[slot] = static_cast<float>(weight);
  return true;
}

bool ReadRow(CReader& reader, const CXmlElement* element, bool strength, int index,
             SExchangeRow& row) {
  const char* name = element->Attribute("Name");
  if (name == nullptr || *name == '\0')
    return reader.Fail(strength ? "Exercise has no name" : "Interval has no name");
  row.name = Decoded(name);
  CWorkoutSet& set = row.set;
  set.Set_Index = static_cast<std::int16_t>(index);
  long long exertion = 0;
  if (!reader.Whole(element->FirstChild("RPE"), "RPE", 0, kMaxExertion, exertion)) return false;
  set.Field_Int_2 = (set.Field_Int_2 & ~kSetExertionMask) | static_cast<LONG>(exertion << kSetExertionShift);

  const CXmlElement* sets = element->FirstChild("Sets");
  if (strength) {
    if (sets != nullptr) {
      long long count = 0;
      const char* countText = sets->Attribute("Count");
      if (!ParseWhole(countText, count) || count < 1 || count > kMaxIdenticalSets)
        return reader.Fail("Too many identical sets");
      set.Sets = static_cast<WORD>(count);
      if (!ReadSubset(reader, sets, set, 0)) return false;
    } else {
      int slot = 0;
      const bool ok = ForEachInRun(element, "Set", [&](const CXmlElement* e) {
        if (slot >= CWorkoutSet::kSubsetCount) return reader.Fail("Too many different sets");
        return ReadSubset(reader, e, set, slot++);
      });
      if (!ok) return false;
      set.Sets = static_cast<WORD>(slot);
    }
    if (const char* unit = TextOf(element->FirstChild("Unit")))
      set.Weight_Unit = static_cast<std::int16_t>(ParseExchangeWeightUnit(unit));
    if (TextOf(element->FirstChild("Rest")) != nullptr) {
      long long rest = 0;
      if (!reader.Whole(element->FirstChild("Rest"), "Rest", 0, kMaxSeconds, rest)) return false;
      set.Recovery = CTimeSpan(rest);
      if (rest == 0)
        set.Field_Int_2 |= kSetFlagZeroRest;
      else
        set.Field_Int_2 &= ~kSetFlagZeroRest;
    }
  } else if (sets != nullptr) {
    long long count = 0;
    if (!ParseWhole(sets->Attribute("Count"), count) || count < 0 || count > kMaxIntervalCount)
      return reader.Fail("Count out of range");
    set.Sets = static_cast<WORD>(count);
    long long duration = 0, recovery = 0;
    if (!reader.Whole(sets->FirstChild("Duration"), "Duration", 0, kMaxSeconds, duration) ||
        !reader.Whole(sets->FirstChild("Recovery"), "Recovery", 0, kMaxSeconds, recovery))
      return false;
    set.Duration = CTimeSpan(duration);
    set.Recovery = CTimeSpan(recovery);
  }
  if (const char* note = TextOf(element->FirstChild("Note"))) set.Notes = Decoded(note);
  // The writer names a row without a name "(Unknown)"; an interval row so
  // named without a set count is a workout's lap, which has no interval type.
  if (!strength && set.Sets == 0 && row.name == kUnknownName) row.name.clear();
  return true;
}

bool ReadFood(CReader& reader, const CXmlElement* item, CTypedName& food) {
  const char* name = item->Attribute("Name");
  if (name == nullptr || *name == '\0') return reader.Fail("Food item has no name");
  food = CTypedName(kTypeCustomFood);
  food.Name = Decoded(name);
  const std::string quoted = "Food item '" + food.Name + "' ";
  const CXmlElement* serving = item->FirstChild("Serving");
  if (serving == nullptr) return reader.Fail(quoted + "has no serving");
  const char* size = serving->Attribute("Size");
  if (size == nullptr) return reader.Fail(quoted + "has no serving size");
  const char* unitText = serving->Attribute("Unit");
  if (unitText == nullptr || *unitText == '\0') return reader.Fail(quoted + "has no serving unit");
  const int unit = ParseExchangeServingUnit(unitText);
  if (unit == 0) return reader.Fail(quoted + "has invalid serving unit");

  // Whole kcal from the first calorie attribute present, else kJ converted.
  const char* calText = nullptr;
  for (const char* attribute : {"Cal", "kCal", "Calorie", "Calories"})
    if ((calText = serving->Attribute(attribute)) != nullptr) break;
  const char* kjText = nullptr;
  if (calText == nullptr)
    for (const char* attribute : {"kj", "Kilojoule", "Kilojoules"})
      if ((kjText = serving->Attribute(attribute)) != nullptr) break;
  long long kcal = -1;
  bool found = calText != nullptr || kjText != nullptr;
  if (calText != nullptr) {
    if (!ParseWhole(calText, kcal)) kcal = -1;
  } else if (kjText != nullptr) {
    double kj = 0;
    if (ParseDecimal(kjText, kj) && std::fabs(kj) < 1e12) kcal = RoundHalfAway(kj * 0.239);
  }
  if (!found || kcal < 0 || kcal > 0xFFFF) return reader.Fail(quoted + "has invalid energy");

  double quantity = 0;
  if (!ParseDecimal(size, quantity) || quantity < 0 || quantity * 10 > 0xFFFF + 0.49)
    return reader.Fail(quoted + "has invalid serving size");
  const long long tenths = RoundHalfAway(quantity * 10);

  food.Name_Flags = kFoodFlagNutrientBlob | kFoodFlagUnitCode;
  food.Name_Data = static_cast<LONG>(static_cast<DWORD>(tenths) | (static_cast<DWORD>(unit) << 24));
  food.Name_Data_Ex = static_cast<LONG>(kcal);
  if (const CXmlElement* nutrients = item->FirstChild("Nutrients")) {
    food.Blob.SetSize(kExchangeNutrientCount * sizeof(float));
    for (int i = 0; i < kExchangeNutrientCount; ++i) {
      double value = 0;
      if (!ParseDecimal(TextOf(nutrients->FirstChild(kNutrientNames[i])), value) ||
          std::fabs(value) > std::numeric_limits<float>::max())
        return reader.Fail(quoted + "has invalid nutrients");
      const float f = static_cast<float>(value);
      std::memcpy(food.Blob.data() + static_cast<std::size_t>(i) * sizeof(float), &f, sizeof(float));
    }
  }
  if (const char* note = TextOf(item->FirstChild("Note"))) food.Notes = Decoded(note);
  return true;
}

}  // namespace

std::string GetExchangeWeightUnitText(int unit) {
  return unit == 0 ? "lb" : unit == 1 ? "kg" : "";
}

int ParseExchangeWeightUnit(std::string_view text) {
  const std::string lower = LowerAscii(text);
  return lower == "lb" ? 0 : lower == "kg" ? 1 : -1;
}

std::string GetExchangeServingUnitText(int code) {
  if (code < 0 || code >= static_cast<int>(std::size(kServingUnitTexts))) return {};
  return kServingUnitTexts[code];
}

int ParseExchangeServingUnit(std::string_view text) {
  const std::string lower = LowerAscii(text);
  for (const SUnitForm& form : kServingUnitForms)
    if (lower == form.text) return form.code;
  return 0;
}

const char* GetExchangeNutrientName(int index) {
  return index >= 0 && index < kExchangeNutrientCount ? kNutrientNames[index] : "";
}

std::string FormatExchangeWeight(double weight) {
  char buffer[64];
  const double tenths = static_cast<double>(RoundHalfAway(weight * 10));
  if (std::fmod(tenths, 10.0) == 0) return std::to_string(RoundHalfAway(weight));
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, weight, std::chars_format::fixed, 1);
  return std::string(buffer, result.ptr);
}

std::string FormatExchangeNumber(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
  return std::string(buffer, result.ptr);
}

std::string WriteRoutineDocument(const SExchangeRoutine& routine, bool exportSets) {
  SOutElement root = StartDocument();
  AddElement(&root, "Routine")->SetAttribute("Name", routine.name.c_str());
  SOutElement* list = AddElement(&root, routine.strength ? "Exercises" : "Intervals");
  for (const SExchangeRow& row : routine.rows) AddRow(list, row, routine.strength, exportSets);
  return Print(root);
}

std::string WriteFoodDocument(const CTypedName& category, const std::vector<CTypedName>& foods,
                              bool energyInKj) {
  SOutElement root = StartDocument();
  SOutElement* head = AddElement(&root, "Category");
  head->SetAttribute("Name", category.Name.c_str());
  if (!category.Notes.empty()) AddTextElement(head, "Note", category.Notes);
  SOutElement* list = AddElement(&root, "Food");
  for (const CTypedName& food : foods) AddFood(list, food, energyInKj);
  return Print(root);
}

SExchangeReadResult ReadRoutineDocument(std::string_view bytes, SExchangeRoutine& out) {
  out = SExchangeRoutine();
  CReader reader("ImportRoutine");
  const CXmlElement* root = reader.LoadNamed(bytes, "Routine", out.name);
  if (root == nullptr) return reader.m_result;
  const CXmlElement* exercises = root->FirstChild("Exercises");
  out.strength = exercises != nullptr;
  const CXmlElement* list = exercises != nullptr ? exercises : root->FirstChild("Intervals");
  int index = 0;
  ForEachInRun(list, out.strength ? "Exercise" : "Interval", [&](const CXmlElement* e) {
    SExchangeRow row;
    if (!ReadRow(reader, e, out.strength, index++, row)) return false;
    out.rows.push_back(std::move(row));
    return true;
  });
  return reader.m_result;
}

SExchangeReadResult ReadFoodDocument(std::string_view bytes, SExchangeCategory& out) {
  out = SExchangeCategory();
  CReader reader("ImportFood");
  const CXmlElement* root = reader.LoadNamed(bytes, "Category", out.name);
  if (root == nullptr) return reader.m_result;
  ForEachInRun(root->FirstChild("Food"), "Item", [&](const CXmlElement* e) {
    CTypedName food;
    if (!ReadFood(reader, e, food)) return false;
    out.foods.push_back(std::move(food));
    return true;
  });
  return reader.m_result;
}

int GetXmlNestingDepth(std::string_view bytes, int limit, std::size_t* rootEnd) {
  if (rootEnd != nullptr) *rootEnd = std::string_view::npos;
  int depth = 0, deepest = 0;
  std::size_t i = 0;
  const std::size_t n = bytes.size();
  auto skipPast = [&](std::string_view end) {
    const std::size_t at = bytes.find(end, i);
    i = at == std::string_view::npos ? n : at + end.size();
  };
  while (i < n) {
    if (bytes[i] != '<') {
      ++i;
      continue;
    }
    const std::string_view rest = bytes.substr(i);
    if (rest.substr(0, 4) == "<!--") {
      skipPast("-->");
    } else if (rest.substr(0, 9) == "<![CDATA[") {
      skipPast("]]>");
    } else if (rest.substr(0, 2) == "<?") {
      skipPast("?>");
    } else if (rest.substr(0, 2) == "<!") {
      skipPast(">");
    } else if (rest.substr(0, 2) == "</") {
      skipPast(">");
      if (depth > 0 && --depth == 0 && rootEnd != nullptr && *rootEnd == std::string_view::npos)
        *rootEnd = i;
    } else {
      // An opening tag: its end, quoted values skipped.
      ++i;
      char quote = 0;
      bool selfClosing = false;
      while (i < n) {
        const char c = bytes[i++];
        if (quote != 0) {
          if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
          quote = c;
        } else if (c == '>') {
          selfClosing = i >= 2 && bytes[i - 2] == '/';
          break;
        }
      }
      if (selfClosing && depth == 0 && rootEnd != nullptr && *rootEnd == std::string_view::npos)
        *rootEnd = i;
      if (!selfClosing) {
        ++depth;
        if (depth > deepest) deepest = depth;
        if (deepest > limit) return deepest;
      }
    }
  }
  return deepest;
}
