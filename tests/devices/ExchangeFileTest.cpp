// Exchange files: the documents written for a routine and a food category,
// their reading with its limits, and the round trip.
#include "devices/ExchangeFile.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

CWorkoutSet Set(WORD sets, std::vector<BYTE> reps, std::vector<float> weights, int unit,
                int recovery, LONG flags = 0, const char* notes = "") {
  CWorkoutSet set;
  set.Sets = sets;
  for (std::size_t i = 0; i < reps.size(); ++i) set.Reps[i] = reps[i];
  for (std::size_t i = 0; i < weights.size(); ++i) set.Weights[i] = weights[i];
  set.Weight_Unit = static_cast<std::int16_t>(unit);
  set.Recovery = CTimeSpan(recovery);
  set.Field_Int_2 = flags;
  set.Notes = notes;
  return set;
}

SExchangeRoutine UpperBody() {
  SExchangeRoutine routine;
  routine.name = "Upper Body";
  routine.strength = true;
  routine.rows = {
      {"Bench Press", Set(3, {10}, {62.5f}, 1, 90, 7 << kSetExertionShift, "Slow down")},
      {"Pull-up", Set(3, {10, 8, 6}, {}, -1, 0, kSetFlagZeroRest)},
      {"Plank", Set(0, {}, {}, -1, 0)},
  };
  return routine;
}

SExchangeRoutine TrackRoutine() {
  SExchangeRoutine routine;
  routine.name = "Track 400s";
  CWorkoutSet set;
  set.Sets = 8;
  set.Duration = CTimeSpan(90);
  set.Recovery = CTimeSpan(60);
  routine.rows = {{"400 m", set}};
  return routine;
}

const char* const kUpperBodyText =
    "<?xml version=\"1.0\" ?>\n"
    "<Quorvel>\n"
    "    <Creator Name=\"Halvetra\" Version=\"3.7.3\" />\n"
    "    <Routine Name=\"Upper Body\" />\n"
    "    <Exercises>\n"
    "        <Exercise Name=\"Bench Press\">\n"
    "            <RPE>7</RPE>\n"
    "            <Sets Count=\"3\">\n"
    "                <Reps>10</Reps>\n"
    "                <Weight>62.5</Weight>\n"
    "            </Sets>\n"
    "            <Unit>kg</Unit>\n"
    "            <Rest>90</Rest>\n"
    "            <Note>Slow down</Note>\n"
    "        </Exercise>\n"
    "        <Exercise Name=\"Pull-up\">\n"
    "            <Set>\n"
    "                <Reps>10</Reps>\n"
    "            </Set>\n"
    "            <Set>\n"
    "                <Reps>8</Reps>\n"
    "            </Set>\n"
    "            <Set>\n"
    "                <Reps>6</Reps>\n"
    "            </Set>\n"
    "            <Rest>0</Rest>\n"
    "        </Exercise>\n"
    "        <Exercise Name=\"Plank\" />\n"
    "    </Exercises>\n"
    "</Quorvel>\n";

const char* const kTrackText =
    "<?xml version=\"1.0\" ?>\n"
    "<Quorvel>\n"
    "    <Creator Name=\"Halvetra\" Version=\"3.7.3\" />\n"
    "    <Routine Name=\"Track 400s\" />\n"
    "    <Intervals>\n"
    "        <Interval Name=\"400 m\">\n"
    "            <Sets Count=\"8\">\n"
    "                <Duration>90</Duration>\n"
    "                <Recovery>60</Recovery>\n"
    "            </Sets>\n"
    "        </Interval>\n"
    "    </Intervals>\n"
    "</Quorvel>\n";

CTypedName Food(const char* name, DWORD flags, LONG data, LONG dataEx, std::vector<float> nutrients,
                const char* notes = "") {
  CTypedName food(kTypeCustomFood);
  food.Name = name;
  food.Name_Flags = flags;
  food.Name_Data = data;
  food.Name_Data_Ex = dataEx;
  food.Notes = notes;
  if (!nutrients.empty()) {
    nutrients.resize(kExchangeNutrientCount);
    food.Blob = BLOBEX(reinterpret_cast<const BYTE*>(nutrients.data()), nutrients.size() * sizeof(float));
  }
  return food;
}

CTypedName OatBar() {
  return Food("Oat bar", 0x30, 400 | (1 << 24), 180, {24.5f, 4, 7.2f, 0, 0, 0, 0, 0, 0, 3});
}

CTypedName Snacks() {
  CTypedName category(kTypeCustomFoodCategory);
  category.Name = "Snacks";
  category.Notes = "Own bars";
  return category;
}

const char* const kSnacksText =
    "<?xml version=\"1.0\" ?>\n"
    "<Quorvel>\n"
    "    <Creator Name=\"Halvetra\" Version=\"3.7.3\" />\n"
    "    <Category Name=\"Snacks\">\n"
    "        <Note>Own bars</Note>\n"
    "    </Category>\n"
    "    <Food>\n"
    "        <Item Name=\"Oat bar\">\n"
    "            <Serving Size=\"40\" Unit=\"g\" Cal=\"180\" />\n"
    "            <Nutrients>\n"
    "                <Carb>24.5</Carb>\n"
    "                <Protein>4</Protein>\n"
    "                <Fat>7.2</Fat>\n"
    "                <SatFat />\n"
    "                <MonoFat />\n"
    "                <PolyFat />\n"
    "                <Chol />\n"
    "                <Phos />\n"
    "                <Potas />\n"
    "                <Fiber>3</Fiber>\n"
    "                <Sugar />\n"
    "                <Sodium />\n"
    "                <Calcium />\n"
    "                <Iron />\n"
    "            </Nutrients>\n"
    "        </Item>\n"
    "    </Food>\n"
    "</Quorvel>\n";

// The first line of the document's Serving element.
std::string ServingLine(const std::string& doc) {
  const std::size_t at = doc.find("<Serving");
  return at == std::string::npos ? std::string() : doc.substr(at, doc.find('\n', at) - at);
}

// A routine document around the given Exercises/Intervals content.
std::string RoutineDoc(const std::string& body, const char* root = "Quorvel") {
  return std::string("<?xml version=\"1.0\" ?><") + root + "><Routine Name=\"R\" />" + body + "</" +
         root + ">";
}

std::string FoodDoc(const std::string& items) {
  return "<Quorvel><Category Name=\"C\" /><Food>" + items + "</Food></Quorvel>";
}

std::string Item(const std::string& serving, const char* name = "Oat bar") {
  return std::string("<Item Name=\"") + name + "\">" + serving + "</Item>";
}

}  // namespace

TEST(ExchangeFile, RoutineDocumentsAreWrittenAsTheFormatSays) {
  EXPECT_EQ(WriteRoutineDocument(UpperBody(), true), kUpperBodyText);
  EXPECT_EQ(WriteRoutineDocument(TrackRoutine(), true), kTrackText);

  // Without the sets, and for an unknown row, only the names.
  SExchangeRoutine routine = UpperBody();
  routine.rows[2].name.clear();
  const std::string namesOnly = WriteRoutineDocument(routine, false);
  EXPECT_NE(namesOnly.find("<Exercise Name=\"Bench Press\" />"), std::string::npos);
  EXPECT_NE(namesOnly.find("<Exercise Name=\"(Unknown)\" />"), std::string::npos);
  EXPECT_EQ(namesOnly.find("<Sets"), std::string::npos);
  EXPECT_EQ(namesOnly.find("<Rest"), std::string::npos);

  // Numbers keep "." under a comma locale.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "de_DE.utf8") != nullptr) {
    EXPECT_EQ(WriteRoutineDocument(UpperBody(), true), kUpperBodyText);
    EXPECT_EQ(FormatExchangeNumber(24.5), "24.5");
    std::setlocale(LC_ALL, saved.c_str());
  }
}

TEST(ExchangeFile, WeightsHaveAtMostOneDecimal) {
  const struct {
    double weight;
    const char* text;
  } cases[] = {{62.04, "62"}, {62.5, "62.5"}, {62.96, "63"}, {0.26, "0.3"}, {100, "100"}};
  for (const auto& c : cases) EXPECT_EQ(FormatExchangeWeight(c.weight), c.text) << c.weight;
}

TEST(ExchangeFile, FoodDocumentsAreWrittenAsTheFormatSays) {
  EXPECT_EQ(WriteFoodDocument(Snacks(), {OatBar()}, false), kSnacksText);

  EXPECT_EQ(ServingLine(WriteFoodDocument(Snacks(), {OatBar()}, true)),
            "<Serving Size=\"40\" Unit=\"g\" kj=\"753\" />");
  CTypedName big = OatBar();
  big.Name_Data_Ex = 250;
  EXPECT_EQ(ServingLine(WriteFoodDocument(Snacks(), {big}, true)),
            "<Serving Size=\"40\" Unit=\"g\" kj=\"1046\" />");

  // Without the unit-code flag the byte only tells grams from ounces.
  CTypedName noCode = Food("A", 0x10, 100 | (3 << 24), 50, {});
  EXPECT_EQ(ServingLine(WriteFoodDocument(Snacks(), {noCode}, false)),
            "<Serving Size=\"10\" Unit=\"g\" Cal=\"50\" />");
  noCode.Name_Data = 100;
  EXPECT_EQ(ServingLine(WriteFoodDocument(Snacks(), {noCode}, false)),
            "<Serving Size=\"10\" Unit=\"oz\" Cal=\"50\" />");
  const CTypedName codeZero = Food("B", 0x30, 15, 50, {});
  EXPECT_EQ(ServingLine(WriteFoodDocument(Snacks(), {codeZero}, false)),
            "<Serving Size=\"1.5\" Unit=\"\" Cal=\"50\" />");

  // The older layout: grams in Name_Data_Ex, energy derived from them.
  const CTypedName older = Food("Old", 0, 10 | (1 << 24), 10 | (5 << 8) | (3 << 16), {});
  const std::string doc = WriteFoodDocument(Snacks(), {older}, false);
  EXPECT_EQ(ServingLine(doc), "<Serving Size=\"1\" Unit=\"g\" Cal=\"87\" />");
  EXPECT_NE(doc.find("<Carb>10</Carb>\n                <Protein>5</Protein>\n"
                     "                <Fat>3</Fat>\n                <SatFat />"),
            std::string::npos);
}

TEST(ExchangeFile, RoundTripKeepsRowsAndFoods) {
  SExchangeRoutine routine = UpperBody();
  routine.rows.push_back({"Curl", Set(5, {12, 10, 8, 6, 4}, {10, 12.5f, 15, 17.5f, 20}, 0, 45,
                                      3 << kSetExertionShift, "Last \"one\" <hard> & heavy")});
  SExchangeRoutine back;
  ASSERT_EQ(ReadRoutineDocument(WriteRoutineDocument(routine, true), back).result, 1);
  EXPECT_EQ(back.name, routine.name);
  EXPECT_TRUE(back.strength);
  ASSERT_EQ(back.rows.size(), routine.rows.size());
  for (std::size_t i = 0; i < routine.rows.size(); ++i) {
    SCOPED_TRACE(routine.rows[i].name);
    const CWorkoutSet& a = routine.rows[i].set;
    const CWorkoutSet& b = back.rows[i].set;
    EXPECT_EQ(back.rows[i].name, routine.rows[i].name);
    EXPECT_EQ(b.Set_Index, static_cast<int>(i));
    EXPECT_EQ(b.Sets, a.Sets);
    EXPECT_EQ(b.Reps, a.Reps);
    EXPECT_EQ(b.Weights, a.Weights);
    EXPECT_EQ(b.Weight_Unit, a.Weight_Unit);
    EXPECT_EQ(b.Recovery.GetTotalSeconds(), a.Recovery.GetTotalSeconds());
    EXPECT_EQ(b.Field_Int_2, a.Field_Int_2);
    EXPECT_EQ(b.Notes, a.Notes);
  }

  SExchangeRoutine track;
  ASSERT_EQ(ReadRoutineDocument(kTrackText, track).result, 1);
  EXPECT_FALSE(track.strength);
  ASSERT_EQ(track.rows.size(), 1u);
  EXPECT_EQ(track.rows[0].set.Sets, 8);
  EXPECT_EQ(track.rows[0].set.Duration.GetTotalSeconds(), 90);
  EXPECT_EQ(track.rows[0].set.Recovery.GetTotalSeconds(), 60);

  CTypedName cereal = Food("Cereal \"<&>\"", 0x30, 300 | (7 << 24), 210, {40, 6, 2}, "With milk");
  SExchangeCategory category;
  ASSERT_EQ(ReadFoodDocument(WriteFoodDocument(Snacks(), {OatBar(), cereal}, false), category).result, 1);
  EXPECT_EQ(category.name, "Snacks");
  ASSERT_EQ(category.foods.size(), 2u);
  for (const CTypedName& food : category.foods) EXPECT_EQ(food.Name_Flags, 0x30u);
  EXPECT_EQ(category.foods[0].Name_Data, OatBar().Name_Data);
  EXPECT_EQ(category.foods[0].Name_Data_Ex, 180);
  EXPECT_EQ(category.foods[0].Blob, OatBar().Blob);
  EXPECT_EQ(category.foods[1].Name, cereal.Name);
  EXPECT_EQ(category.foods[1].Name_Data, cereal.Name_Data);
  EXPECT_EQ(category.foods[1].Blob, cereal.Blob);
  EXPECT_EQ(category.foods[1].Notes, "With milk");
}

// A workout's laps are interval rows without a set count: their duration
// and recovery travel all the same; a row with nothing to say stays bare.
TEST(ExchangeFile, LapRowsKeepTheirDurationAndRecovery) {
  SExchangeRoutine workout;
  workout.name = "Running";
  auto lap = [](int duration, int recovery) {
    CWorkoutSet set;
    set.Duration = CTimeSpan(duration);
    set.Recovery = CTimeSpan(recovery);
    return set;
  };
  const struct {
    int duration, recovery;
    bool hasSets;
  } laps[] = {{419, 0, true}, {1123, 30, true}, {0, 45, true}, {0, 0, false}};
  for (const auto& l : laps) workout.rows.push_back({"", lap(l.duration, l.recovery)});
  const std::string text = WriteRoutineDocument(workout, true);
  SExchangeRoutine back;
  ASSERT_EQ(ReadRoutineDocument(text, back).result, 1);
  ASSERT_EQ(back.rows.size(), std::size(laps));
  for (std::size_t i = 0; i < std::size(laps); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(back.rows[i].set.Duration.GetTotalSeconds(), laps[i].duration);
    EXPECT_EQ(back.rows[i].set.Recovery.GetTotalSeconds(), laps[i].recovery);
    EXPECT_EQ(back.rows[i].set.Sets, 0);
    EXPECT_EQ(back.rows[i].name, "");  // a lap, not an interval type
  }
  EXPECT_NE(text.find("<Sets Count=\"0\">\n                <Duration>419</Duration>"), std::string::npos)
      << text;
  EXPECT_NE(text.find("<Interval Name=\"(Unknown)\" />"), std::string::npos) << text;
}

TEST(ExchangeFile, RoutineReaderLimits) {
  const std::string exercise = "<Exercises><Exercise Name=\"E\">";
  const std::string end = "</Exercise></Exercises>";
  const struct {
    const char* what;
    std::string doc;
    const char* trace;  // null: reads
  } cases[] = {
      {"any root", RoutineDoc("<Exercises><Exercise Name=\"E\" /></Exercises>", "Foo"), nullptr},
      {"no Routine", "<Quorvel><Exercises /></Quorvel>", "ImportRoutine(): no Routine element"},
      {"empty name", "<Quorvel><Routine Name=\"\" /></Quorvel>", "ImportRoutine(): Routine has no name"},
      {"exercise without name", RoutineDoc("<Exercises><Exercise /></Exercises>"),
       "ImportRoutine(): Exercise has no name"},
      {"interval without name", RoutineDoc("<Intervals><Interval /></Intervals>"),
       "ImportRoutine(): Interval has no name"},
      {"count 0", RoutineDoc(exercise + "<Sets Count=\"0\" />" + end), "ImportRoutine(): Too many identical sets"},
      {"count 251", RoutineDoc(exercise + "<Sets Count=\"251\" />" + end), "ImportRoutine(): Too many identical sets"},
      {"no count", RoutineDoc(exercise + "<Sets />" + end), "ImportRoutine(): Too many identical sets"},
      {"count 1", RoutineDoc(exercise + "<Sets Count=\"1\" />" + end), nullptr},
      {"count 250", RoutineDoc(exercise + "<Sets Count=\"250\" />" + end), nullptr},
      {"five sets", RoutineDoc(exercise + "<Set/><Set/><Set/><Set/><Set/>" + end), nullptr},
      {"six sets", RoutineDoc(exercise + "<Set/><Set/><Set/><Set/><Set/><Set/>" + end),
       "ImportRoutine(): Too many different sets"},
      {"reps 300", RoutineDoc(exercise + "<Sets Count=\"1\"><Reps>300</Reps></Sets>" + end),
       "ImportRoutine(): Reps out of range"},
      {"overlong reps", RoutineDoc(exercise + "<Set><Reps>99999999999999999999999</Reps></Set>" + end),
       "ImportRoutine(): Reps out of range"},
      {"rpe 32", RoutineDoc(exercise + "<RPE>32</RPE>" + end), "ImportRoutine(): RPE out of range"},
      {"interval count 40000",
       RoutineDoc("<Intervals><Interval Name=\"I\"><Sets Count=\"40000\" /></Interval></Intervals>"),
       "ImportRoutine(): Count out of range"},
      {"interval count -1",
       RoutineDoc("<Intervals><Interval Name=\"I\"><Sets Count=\"-1\" /></Interval></Intervals>"),
       "ImportRoutine(): Count out of range"},
      {"not xml", "this is not a routine", "ImportRoutine(): doc.LoadFile() failed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SExchangeRoutine routine;
    const SExchangeReadResult result = ReadRoutineDocument(c.doc, routine);
    EXPECT_EQ(result.result, c.trace ? -2 : 1);
    EXPECT_EQ(result.trace, c.trace ? c.trace : "");
  }
}

TEST(ExchangeFile, RoutineReaderFields) {
  SExchangeRoutine routine;
  ASSERT_EQ(ReadRoutineDocument(RoutineDoc("<Exercises>"
                                           "<Exercise Name=\"A\"><Unit>KG</Unit><Rest>0</Rest><RPE> 5x</RPE></Exercise>"
                                           "<exercise Name=\"B\"><Unit>stone</Unit></exercise>"
                                           "<EXERCISE Name=\"C\"><Rest>30</Rest>"
                                           "<Set><Reps>5</Reps><Weight>1e1</Weight></Set>"
                                           "<set><Reps>+4</Reps></set></EXERCISE>"
                                           "<Other />"
                                           "<Exercise Name=\"D\" /></Exercises>"),
                                routine)
                .result,
            1);
  ASSERT_EQ(routine.rows.size(), 3u);  // the list ends at <Other>
  EXPECT_TRUE(routine.strength);
  const CWorkoutSet& a = routine.rows[0].set;
  EXPECT_EQ(a.Weight_Unit, 1);
  EXPECT_EQ(a.Recovery.GetTotalSeconds(), 0);
  EXPECT_EQ(a.Field_Int_2, kSetFlagZeroRest | (5 << kSetExertionShift));
  const CWorkoutSet& b = routine.rows[1].set;
  EXPECT_EQ(b.Weight_Unit, -1);
  EXPECT_EQ(b.Field_Int_2, 0);  // no Rest: no zero-rest bit
  const CWorkoutSet& c = routine.rows[2].set;
  EXPECT_EQ(c.Sets, 2);
  EXPECT_EQ(c.Reps[0], 5);
  EXPECT_EQ(c.Weights[0], 10.0f);
  EXPECT_EQ(c.Reps[1], 4);
  EXPECT_EQ(c.Recovery.GetTotalSeconds(), 30);
  EXPECT_EQ(routine.rows[2].set.Set_Index, 2);

  // Neither list: an interval routine without rows.
  ASSERT_EQ(ReadRoutineDocument(RoutineDoc(""), routine).result, 1);
  EXPECT_FALSE(routine.strength);
  EXPECT_TRUE(routine.rows.empty());
}

TEST(ExchangeFile, FoodReaderCases) {
  const struct {
    const char* what;
    std::string items;
    const char* trace;  // null: reads
  } cases[] = {
      {"tablespoons", Item("<Serving Size=\"1\" Unit=\"Tablespoons\" Cal=\"1\" />"), nullptr},
      {"bowl", Item("<Serving Size=\"1\" Unit=\"bowl\" Cal=\"1\" />"),
       "ImportFood(): Food item 'Oat bar' has invalid serving unit"},
      {"empty unit", Item("<Serving Size=\"1\" Unit=\"\" Cal=\"1\" />"),
       "ImportFood(): Food item 'Oat bar' has no serving unit"},
      {"no serving", Item(""), "ImportFood(): Food item 'Oat bar' has no serving"},
      {"no size", Item("<Serving Unit=\"g\" Cal=\"1\" />"), "ImportFood(): Food item 'Oat bar' has no serving size"},
      {"no energy", Item("<Serving Size=\"1\" Unit=\"g\" cal=\"1\" />"),
       "ImportFood(): Food item 'Oat bar' has invalid energy"},
      {"no name", "<Item><Serving Size=\"1\" Unit=\"g\" Cal=\"1\" /></Item>", "ImportFood(): Food item has no name"},
      {"energy too large", Item("<Serving Size=\"1\" Unit=\"g\" Cal=\"70000\" />"),
       "ImportFood(): Food item 'Oat bar' has invalid energy"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SExchangeCategory category;
    const SExchangeReadResult result = ReadFoodDocument(FoodDoc(c.items), category);
    EXPECT_EQ(result.result, c.trace ? -2 : 1);
    EXPECT_EQ(result.trace, c.trace ? c.trace : "");
  }

  const struct {
    const char* serving;
    LONG data;
    LONG kcal;
  } values[] = {
      {"<Serving Size=\"1\" Unit=\"Tablespoons\" Cal=\"1\" />", 10 | (4 << 24), 1},
      {"<Serving Size=\"0.25\" Unit=\"g\" kj=\"1000\" />", 3 | (1 << 24), 239},
      {"<Serving Size=\"2\" Unit=\"fl oz\" Cal=\"250\" kj=\"1000\" />", 20 | (6 << 24), 250},
      {"<Serving Size=\"2\" Unit=\"L\" Kilojoules=\"100\" />", 20 | (5 << 24), 24},
  };
  for (const auto& v : values) {
    SCOPED_TRACE(v.serving);
    SExchangeCategory category;
    ASSERT_EQ(ReadFoodDocument(FoodDoc(Item(v.serving)), category).result, 1);
    ASSERT_EQ(category.foods.size(), 1u);
    EXPECT_EQ(category.foods[0].Name_Data, v.data);
    EXPECT_EQ(category.foods[0].Name_Data_Ex, v.kcal);
    EXPECT_TRUE(category.foods[0].Blob.empty());  // no Nutrients element
  }

  // An interrupted list ends; a file without Food holds the category alone.
  SExchangeCategory category;
  const std::string serving = "<Serving Size=\"1\" Unit=\"g\" Cal=\"1\" />";
  ASSERT_EQ(ReadFoodDocument(FoodDoc(Item(serving, "A") + "<Other />" + Item(serving, "B")), category).result, 1);
  ASSERT_EQ(category.foods.size(), 1u);
  EXPECT_EQ(category.foods[0].Name, "A");
  ASSERT_EQ(ReadFoodDocument("<Quorvel><Category Name=\"C\" /></Quorvel>", category).result, 1);
  EXPECT_TRUE(category.foods.empty());
  EXPECT_EQ(ReadFoodDocument("<Quorvel />", category).trace, "ImportFood(): no Category element");
  EXPECT_EQ(ReadFoodDocument("", category).trace, "ImportFood(): doc.LoadFile() failed");
}

TEST(ExchangeFile, TextIsUtf8AndLegacyBytesAreConverted) {
  SExchangeRoutine routine;
  ASSERT_EQ(ReadRoutineDocument(RoutineDoc("<Exercises><Exercise Name=\"M\xFCsli\" /></Exercises>"), routine)
                .result,
            1);
  EXPECT_EQ(routine.rows.at(0).name, "M\xC3\xBCsli");
  ASSERT_EQ(ReadRoutineDocument(RoutineDoc("<Exercises><Exercise Name=\"M\xC3\xBCsli\" /></Exercises>"), routine)
                .result,
            1);
  EXPECT_EQ(routine.rows.at(0).name, "M\xC3\xBCsli");

  // What we write, xmllint reads.
  SExchangeRoutine odd = UpperBody();
  odd.name = "A<B & \"C\" M\xC3\xBCsli";
  const std::string text = WriteRoutineDocument(odd, true);
  const std::string path = testing::TempDir() + "/exchange-lint.qxe";
  std::ofstream(path, std::ios::binary) << text;
  EXPECT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0);
  std::remove(path.c_str());
  ASSERT_EQ(ReadRoutineDocument(text, routine).result, 1);
  EXPECT_EQ(routine.name, odd.name);
}

TEST(ExchangeFile, MalformedDocumentsNeverReadOutsideTheirBytes) {
  const std::string routineText = kUpperBodyText;
  const std::string foodText = kSnacksText;
  for (std::size_t cut = 0; cut <= routineText.size(); ++cut) {
    SExchangeRoutine routine;
    const int result = ReadRoutineDocument(std::string_view(routineText).substr(0, cut), routine).result;
    ASSERT_TRUE(result == 1 || result == -2) << cut;
  }
  for (std::size_t cut = 0; cut <= foodText.size(); ++cut) {
    SExchangeCategory category;
    const int result = ReadFoodDocument(std::string_view(foodText).substr(0, cut), category).result;
    ASSERT_TRUE(result == 1 || result == -2) << cut;
  }

  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  SExchangeRoutine routine;
  const SExchangeReadResult result = ReadRoutineDocument(deep, routine);
  EXPECT_EQ(result.result, -2);
  EXPECT_EQ(result.trace, "ImportRoutine(): doc.LoadFile() failed");
  EXPECT_EQ(GetXmlNestingDepth("<a><!-- <b><c> --><d x=\"<e>\"/><f></f></a>", 100), 2);
}
