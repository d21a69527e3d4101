// The INSERT statements (printf formats; '?' marks a bound text or blob) that
// the diary's own writes and the conversion of the old database share.
#pragma once

// A float field's value for a REAL column of these statements: the shortest
// decimal that reads back as the same float, which is the decimal the user
// typed. Widened as it is, 69.6f is 69.59999847 and "%f" stores 69.599998;
// this gives 69.6.
double TypedDecimal(float value);

inline constexpr char kHealthInsert[] =
    "INSERT INTO Health (ProfileID,Date,Health_Data,Sleep,Sleep_Hours,Activity_Level,Mood,"
    "Polar_OwnIndex,BPM,Weight,Body_Fat,Calorie_Intake,BP_Systolic,BP_Diastolic,Field_Int_1,"
    "Field_Double_1,Field_Int_2,Field_Double_2,Field_Int_3,Field_Double_3,Field_Int_4,"
    "Field_Double_4,Notes,Blood_Markers,Body_Measurements,Palm_Rec_ID,Palm_Rec_Attrib,"
    "Last_Modified) VALUES (%u,%f,%d,%d,%d,%d,%d,%d,%u,%f,%f,%u,%u,%u,%d,%f,%d,%f,%d,%f,%d,%f,"
    "?,?,?,%d,%d,%u)";

inline constexpr char kWorkoutInsert[] =
    "INSERT INTO Workout (ProfileID,Date,Workout_Data,Template,Activity,Duration,Calories,Fat,"
    "Distance,Distance_Unit,Ascent,Pace,Pace_Unit,Course,Duration_Warmup,Duration_Cooldown,HR,"
    "HR_Min,HR_Max,Zone,Pct,Workout_Set_Count,Exertion,Rating,Weather,Gear_ID_1,Gear_ID_2,"
    "Gear_ID_3,Gear_ID_4,Field_Int_1,Field_Double_1,Field_Int_2,Field_Double_2,Field_Int_3,"
    "Field_Double_3,Field_Int_4,Field_Double_4,Notes,Palm_Rec_ID,Palm_Rec_Attrib,"
    "Last_Modified) VALUES (%u,%f,%u,%d,%d,%u,%u,%f,%f,%d,%d,%f,%d,%d,%u,%u,%u,%u,%u,%u,%f,%u,"
    "%d,%d,%d,%d,%d,%d,%d,%d,%f,%d,%f,%d,%f,%d,%f,?,%d,%d,%u)";

inline constexpr char kMealItemInsert[] =
    "INSERT INTO Meal_Item (ProfileID,Date,Item_Index,DBN_No,Serv_Qty,Serv_Unit,Food_Grp_Serv,"
    "Calories,Food_Grp,Cals_From_Carbs,Cals_From_Prot,Cals_From_Fat,Nutrients,Palm_Rec_ID,"
    "Palm_Rec_Attrib,Last_Modified) VALUES (%u,%f,%d,%d,%f,%d,%f,%d,%d,%d,%d,%d,?,%d,%d,%u)";
