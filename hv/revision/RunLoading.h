#pragma once

class KaDbDatabase;
class KaHvRepositoryFile;

/// Loads, on the caller's thread, every lazy object of `database` whose resolver reads from `file` and
/// names a blob the file holds whole: the blobs are read in the order they lie in the file, neighbours
/// in one read, and each digest is looked up once. What it leaves lazy (a blob kept as a difference,
/// missing or damaged) is for the ordinary load, which reports it. Throws what a restore throws.
void kaHvLoadInRuns(KaDbDatabase& database, const KaHvRepositoryFile& file);
