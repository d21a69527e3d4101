// Why a write to the diary failed, when the disk said no.
#pragma once

#include <string>

class CZynDatabase;

// Why the last statement on the diary failed when the disk said no (the
// folder or file cannot be written, no space left): "<folder>\n\n<the
// system's text>"; "" for any other failure. Read it before a rollback,
// which clears SQLite's last error.
std::string DescribeDiaryWriteFailure(const CZynDatabase& database);
