// The profile store: creating, opening, renaming and deleting profiles, their
// keys and data folders, and the checks on names used as folder names.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "core/profile/UserProfile.h"
#include "platform/Clock.h"
#include "platform/Folders.h"
#include "platform/Registry.h"
#include "platform/Time.h"
#include "tests/core/ProfileTest.h"

namespace {

const std::string kProfiles = "Software\\Quorvel\\ZOLM\\Profiles";

std::string StoredName(int id) {
  HKEY key;
  std::string name;
  if (RegOpenKey(HKEY_CURRENT_USER, GetProfileKeyPath(id), key, false) != 0) return "<no key>";
  if (RegGetString(key, "Name", name) != RegRead::Ok) return "<no name>";
  return name;
}

int SubkeyCount(const std::string& path) {
  HKEY key;
  if (RegOpenKey(HKEY_CURRENT_USER, path, key, false) != 0) return -1;
  int count = 0;
  std::string name;
  while (RegEnumKey(key, static_cast<DWORD>(count), name) == 0) ++count;
  return count;
}

}  // namespace

class ProfileStore : public ProfileTest {
 protected:
  std::string Folder(const std::string& name) {
    return home().DocumentsDir() + "/Quorvel/" + name;
  }
};

TEST_F(ProfileStore, FirstRunCreatesNumberedProfilesWithTheirFolders) {
  EXPECT_FALSE(profile().OpenProfile(-1));
  EXPECT_EQ(-1, profile().Id);
  EXPECT_FALSE(profile().Key);

  ASSERT_TRUE(profile().CreateProfile("Ann"));
  EXPECT_EQ(1, profile().Id);
  EXPECT_EQ("Ann", profile().Name);
  EXPECT_TRUE(profile().Key);
  EXPECT_EQ(2u, ProfilesDword("NextID"));
  EXPECT_EQ("Ann", StoredName(1));
  EXPECT_TRUE(KeyExists(kProfiles + "\\0001"));
  EXPECT_TRUE(IsDirectory(Folder("Ann")));
  EXPECT_EQ(Folder("Ann"), profile().GetDataFolder());

  ASSERT_TRUE(profile().CreateProfile("Ben"));
  EXPECT_EQ(2, profile().Id);
  EXPECT_TRUE(KeyExists(kProfiles + "\\0002"));
  EXPECT_EQ(3u, ProfilesDword("NextID"));
  EXPECT_TRUE(IsDirectory(Folder("Ben")));
  // Creating a profile does not make it the one opened at start.
  EXPECT_FALSE(ProfilesDword("ProfileID"));
}

// The diary holds profile ids in 16 bits, and -1 is "no profile": a damaged
// "NextID" must not make one of those.
TEST_F(ProfileStore, NextIdOutsideTheDiarysRangeIsRefused) {
  ASSERT_TRUE(profile().CreateProfile("Ann"));
  HKEY profiles = OpenProfilesKey();
  for (DWORD next : {0u, 0xFFFFFFFFu, 32768u, 65537u}) {
    SCOPED_TRACE(next);
    ASSERT_EQ(0, RegSetDword(profiles, "NextID", next));
    EXPECT_FALSE(profile().CreateProfile("Ben"));
    EXPECT_EQ(1, profile().Id);  // still current
    EXPECT_EQ(next, ProfilesDword("NextID"));
  }
  EXPECT_EQ(1, SubkeyCount(kProfiles));
  ASSERT_EQ(0, RegSetDword(profiles, "NextID", 32767));
  EXPECT_TRUE(profile().CreateProfile("Ben"));
  EXPECT_TRUE(KeyExists(kProfiles + "\\32767"));
}

// Keys rebuilt without "NextID" (as a restore leaves them) keep their ids: a
// new profile takes the next free one instead of renaming an existing one.
TEST_F(ProfileStore, CreateSkipsIdsWhoseKeysExist) {
  HKEY key;
  ASSERT_EQ(0, RegCreateKey(HKEY_CURRENT_USER, kProfiles + "\\0001", key));
  ASSERT_EQ(0, RegSetString(key, "Name", "Old"));
  ASSERT_EQ(0, RegCreateKey(HKEY_CURRENT_USER, kProfiles + "\\0002", key));
  ASSERT_TRUE(profile().CreateProfile("New"));
  EXPECT_EQ(3, profile().Id);
  EXPECT_EQ("Old", StoredName(1));
  EXPECT_EQ("New", StoredName(3));
  EXPECT_EQ(4u, ProfilesDword("NextID"));
}

TEST_F(ProfileStore, OpenProfileByIdAndAsTheLastUsed) {
  ASSERT_TRUE(profile().CreateProfile("Ann"));
  ASSERT_TRUE(profile().CreateProfile("Ben"));
  profile().Gender = 1;
  profile().ActivityLevel = 3;

  ASSERT_TRUE(profile().OpenProfile(1));
  EXPECT_EQ(1, profile().Id);
  EXPECT_EQ("Ann", profile().Name);
  EXPECT_EQ(1u, ProfilesDword("ProfileID"));
  // The personal members are reset on opening.
  EXPECT_EQ(-1, profile().Gender);
  EXPECT_EQ(-1, profile().ActivityLevel);
  EXPECT_EQ(1, profile().PrefFirstWeekday);
  EXPECT_EQ(1, profile().PrefUnits);

  profile().CloseKey();
  EXPECT_EQ(-1, profile().Id);
  ASSERT_TRUE(profile().OpenProfile(-1));
  EXPECT_EQ(1, profile().Id);
  EXPECT_EQ("Ann", profile().Name);
}

TEST_F(ProfileStore, OpenProfileOfAMissingSubkeyKeepsTheId) {
  EXPECT_FALSE(profile().OpenProfile(9));
  EXPECT_EQ(9, profile().Id);
  EXPECT_FALSE(profile().Key);
  EXPECT_EQ("", profile().Name);
  EXPECT_EQ(9u, ProfilesDword("ProfileID"));
  EXPECT_FALSE(KeyExists(kProfiles + "\\0009"));
}

// GetProfileName reads back names of at most 31 bytes of UTF-8: a longer one
// is refused wherever a name is typed, with one message.
TEST_F(ProfileStore, NamesLongerThanTheNameLookupReadsAreRefused) {
  ASSERT_TRUE(profile().CreateProfile("Ann"));
  const std::string e = "\xc3\xa9";       // 2 bytes
  const std::string euro = "\xe2\x82\xac";  // 3 bytes
  const std::string clef = "\xf0\x9d\x84\x9e";  // 4 bytes
  auto times = [](const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
  };
  struct Case {
    std::string name;
    bool fits;
  };
  const Case cases[] = {
      {std::string(31, 'y'), true},
      {std::string(32, 'y'), false},
      {times(e, 15) + "x", true},    // 16 characters, 31 bytes
      {times(e, 16), false},         // 16 characters, 32 bytes
      {times(euro, 10) + "x", true},
      {times(euro, 10) + e, false},  // 11 characters
      {times(clef, 7) + "xyz", true},
      {times(clef, 8), false},       // 8 characters
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name.size() << " bytes: " << c.name);
    EXPECT_EQ(c.fits, IsValidProfileName(c.name));
    EXPECT_EQ(c.fits ? "" : "The name is too long. Please enter a shorter name.",
              DescribeProfileNameProblem(c.name));
    EXPECT_EQ(c.fits, bool(profile().RenameProfile(c.name, 1)));
    std::string name;
    EXPECT_TRUE(GetProfileName(1, name));  // the stored name always reads back
    EXPECT_EQ(c.fits ? c.name : profile().Name, name);
  }
  const std::string hive = ReadWholeFile(home().UserHive());
  EXPECT_FALSE(profile().CreateProfile(std::string(32, 'z')));
  EXPECT_EQ(hive, ReadWholeFile(home().UserHive()));  // nothing written
  // A name that is both too long and no folder name is told as the latter.
  EXPECT_EQ(DescribeProfileNameProblem("a/b"),
            DescribeProfileNameProblem("a/" + std::string(40, 'b')));
}

// A longer name stored by an older program still opens, with its folder,
// but does not fit the name lookup.
TEST_F(ProfileStore, LongStoredNamesOpenButDoNotFitTheNameLookup) {
  ASSERT_TRUE(profile().CreateProfile("Ann"));
  const std::string forty(40, 'x');
  HKEY key;
  ASSERT_EQ(0, RegOpenKey(HKEY_CURRENT_USER, GetProfileKeyPath(1), key, true));
  ASSERT_EQ(0, RegSetString(key, "Name", forty));
  profile().CloseKey();
  ASSERT_TRUE(profile().OpenProfile(1));
  EXPECT_EQ(forty, profile().Name);
  EXPECT_EQ(Folder(forty), profile().GetDataFolder());
  EXPECT_TRUE(IsDirectory(Folder(forty)));

  std::string name = "old";
  EXPECT_FALSE(GetProfileName(1, name));
  EXPECT_EQ("", name);

  // 31 bytes and the terminator fill the 32-byte buffer exactly.
  ASSERT_TRUE(profile().RenameProfile(std::string(31, 'y'), 1));
  EXPECT_TRUE(GetProfileName(1, name));
  EXPECT_EQ(std::string(31, 'y'), name);

  EXPECT_FALSE(GetProfileName(5, name));  // no such profile
}

TEST_F(ProfileStore, RenameChangesTheCurrentNameOnlyForTheCurrentProfile) {
  ASSERT_TRUE(profile().CreateProfile("Ann"));
  ASSERT_TRUE(profile().CreateProfile("Ben"));  // current: 2

  ASSERT_TRUE(profile().RenameProfile("Anna", 1));
  EXPECT_EQ("Anna", StoredName(1));
  EXPECT_EQ("Ben", profile().Name);

  ASSERT_TRUE(profile().RenameProfile("Benno", 2));
  EXPECT_EQ("Benno", StoredName(2));
  EXPECT_EQ("Benno", profile().Name);
  // The data folder is not moved.
  EXPECT_TRUE(IsDirectory(Folder("Ben")));

  EXPECT_FALSE(profile().RenameProfile("Nobody", 7));
  EXPECT_FALSE(KeyExists(kProfiles + "\\0007"));
}

// A name the store could not write is no rename: the caller hears of it,
// and the current profile keeps its name.
TEST_F(ProfileStore, RenameReportsAFailedWrite) {
  ASSERT_TRUE(profile().CreateProfile("Ann"));
  ASSERT_EQ(0, ::mkdir((home().UserHive() + ".tmp").c_str(), 0700));  // the hive cannot be written
  EXPECT_FALSE(profile().RenameProfile("Anna", 1));
  EXPECT_EQ("Ann", StoredName(1));
  EXPECT_EQ("Ann", profile().Name);
}

TEST_F(ProfileStore, DeleteRemovesTheKeyWithItsSubtreeButNotTheFolder) {
  ASSERT_TRUE(profile().CreateProfile("Ann"));
  ASSERT_TRUE(profile().CreateProfile("Ben"));
  SetDword(2, "Profile", "Gender", 1);
  SetDword(2, "Reports\\Saved", "Count", 3);

  ASSERT_TRUE(profile().DeleteProfile(1));  // not the current one
  EXPECT_EQ(2, profile().Id);
  EXPECT_FALSE(KeyExists(kProfiles + "\\0001"));

  ASSERT_TRUE(profile().DeleteProfile(2));
  EXPECT_EQ(-1, profile().Id);
  EXPECT_FALSE(profile().Key);
  EXPECT_FALSE(KeyExists(kProfiles + "\\0002"));
  EXPECT_EQ(0, SubkeyCount(kProfiles));
  EXPECT_TRUE(IsDirectory(Folder("Ann")));
  EXPECT_TRUE(IsDirectory(Folder("Ben")));

  EXPECT_FALSE(profile().DeleteProfile(2));  // gone already
}

// A name is the last component of the data folder: one that could leave
// "Quorvel", reach another profile's folder or name "Quorvel" itself is
// refused before anything is written.
TEST_F(ProfileStore, NamesThatAreNoFolderNamesAreRefused) {
  ASSERT_TRUE(profile().CreateProfile("Ann"));
  const std::string hive = ReadWholeFile(home().UserHive());
  const char* const bad[] = {"", ".", "..", "../Ann", "a/b", "a\\b", "/", "\\"};
  for (const char* name : bad) {
    SCOPED_TRACE(std::string("name: '") + name + "'");
    EXPECT_FALSE(IsValidProfileName(name));
    EXPECT_FALSE(profile().CreateProfile(name));
    EXPECT_FALSE(profile().RenameProfile(name, 1));
    EXPECT_EQ(1, profile().Id);
    EXPECT_EQ("Ann", profile().Name);
  }
  EXPECT_FALSE(IsValidProfileName(std::string("a\0b", 3)));
  EXPECT_EQ(hive, ReadWholeFile(home().UserHive()));  // nothing written
  for (const char* good : {"Ann", "...", ".a", "Ann B.", "Zoë"})
    EXPECT_TRUE(IsValidProfileName(good)) << good;
}

TEST_F(ProfileStore, AStoredBadNameGivesNoDataFolder) {
  ASSERT_TRUE(profile().CreateProfile("Ann"));
  const char* const stored[] = {"", "..", "../Ben", "x/y"};
  for (const char* name : stored) {
    SCOPED_TRACE(std::string("stored: '") + name + "'");
    HKEY key;
    ASSERT_EQ(0, RegOpenKey(HKEY_CURRENT_USER, GetProfileKeyPath(1), key, true));
    ASSERT_EQ(0, RegSetString(key, "Name", name));
    EXPECT_FALSE(profile().OpenProfile(1));  // opened, but without a folder
    EXPECT_EQ(1, profile().Id);
    EXPECT_EQ(name, profile().Name);
    EXPECT_FALSE(profile().EnsureDataFolder());
    EXPECT_EQ("", profile().GetDataFolder());
  }
  EXPECT_FALSE(PathExists(home().DocumentsDir() + "/Ben"));
}

TEST_F(ProfileStore, GetKeyCreatesTheCurrentProfilesKeyButNeverOneForNoProfile) {
  EXPECT_FALSE(profile().GetKey());
  EXPECT_FALSE(KeyExists(kProfiles + "\\-001"));

  profile().Id = 4;
  const HKEY key = profile().GetKey();
  ASSERT_TRUE(key);
  EXPECT_EQ(profile().Key.Path(), key.Path());
  EXPECT_TRUE(KeyExists(kProfiles + "\\0004"));

  profile().CloseKey();
  EXPECT_EQ(-1, profile().Id);
  EXPECT_FALSE(profile().GetKey());
  profile().SaveSettings();
  EXPECT_FALSE(KeyExists(kProfiles + "\\-001"));
}

TEST_F(ProfileStore, GetStringReadsThroughTheHeldKey) {
  ASSERT_TRUE(profile().CreateProfile("Ann"));
  HKEY hrm;
  ASSERT_EQ(0, RegCreateKey(profile().Key, "HRM", hrm));
  ASSERT_EQ(0, RegSetString(hrm, "Port", "/dev/ttyUSB0"));
  EXPECT_EQ("/dev/ttyUSB0", profile().GetString("Port", "HRM"));
  profile().CloseKey();
  EXPECT_EQ("", profile().GetString("Port", "HRM"));
}

TEST_F(ProfileStore, MaximumHeartRate) {
  SetClockForTest(CTime(2010, 6, 15, 12, 0, 0).GetTime());
  struct Case {
    int stored, year, expected;
  } const cases[] = {
      {180, 1970, 180}, {30, 1970, 30},    {240, 0, 240},     // stored within 30-240
      {0, 1970, 180},   {250, 1970, 180},  {29, 1980, 190},   // else 220 - age
      {0, 1901, 111},   {0, 2009, 219},                        //
      {0, 1900, 185},   {0, 0, 185},       {0, 2010, 185},    // unknown or not yet born
      {0, 2011, 185},
  };
  for (const Case& c : cases) {
    profile().MaxHR = c.stored;
    profile().Year = c.year;
    EXPECT_EQ(c.expected, profile().GetMaxHeartRate()) << c.stored << " " << c.year;
  }
}

TEST_F(ProfileStore, BodyDataNeedsSexHeightWeightAndBirthYear) {
  profile().Gender = 0;
  profile().Height = 170;
  profile().Weight = 60;
  profile().Year = 1980;
  EXPECT_TRUE(profile().HasBodyData());
  CUserProfile p = profile();
  p.Gender = -1;
  EXPECT_FALSE(p.HasBodyData());
  p = profile();
  p.Height = 0;
  EXPECT_FALSE(p.HasBodyData());
  p = profile();
  p.Weight = 0;
  EXPECT_FALSE(p.HasBodyData());
  p = profile();
  p.Year = 0;
  EXPECT_FALSE(p.HasBodyData());
}
