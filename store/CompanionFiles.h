#pragma once
// The files SQLite keeps beside a database (-journal, -wal, -shm), and whether each was written for that database.

#include <string>

namespace store {

inline constexpr const char* companionSuffixes[] = { "-journal", "-wal", "-shm" };

// Why the companion `databasePath + suffix` must not be read along with the
// database, "" when it may (or is not there). SQLite rolls whatever journal
// lies at the database's name into it, and cannot tell one copied from another
// database's interrupted write. A rollback journal fits when its page size is
// the database's and its copy of page 1 holds the database's change counter
// (or the one just before it, when the interrupted write had reached page 1).
// A -wal or -shm beside a database in rollback mode is never its own, since the
// app never turns the write-ahead log on. Anything that is not a regular file
// fits nowhere: reading a FIFO would wait for ever. Reads the headers only,
// never opens the database with SQLite; a database that is not an SQLite file
// has no companion judged (the whole lot is set aside with it).
[[nodiscard]] std::string foreignCompanion(const std::string& databasePath, const char* suffix);

} // namespace store
