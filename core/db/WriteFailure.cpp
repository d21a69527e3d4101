#include "core/db/WriteFailure.h"

#include <sqlite3.h>

#include <cerrno>
#include <filesystem>

#include "core/db/ZynDatabase.h"
#include "core/system/SystemError.h"

std::string DescribeDiaryWriteFailure(const CZynDatabase& database) {
  sqlite3* db = database.GetHandle();
  if (!db) return "";
  const int code = sqlite3_extended_errcode(db) & 0xFF;
  int error = sqlite3_system_errno(db);
  if (code == SQLITE_FULL && error == 0) error = ENOSPC;
  const bool diskSaidNo = error == ENOSPC || error == EDQUOT || error == EROFS ||
                          error == EACCES || error == EPERM;
  if (!diskSaidNo && code != SQLITE_READONLY) return "";
  const std::string folder = std::filesystem::path(database.GetPath()).parent_path().string();
  return folder + "\n\n" +
         (diskSaidNo ? SystemErrorText(error) : std::string("The diary file is read-only."));
}
