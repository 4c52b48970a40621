#pragma once

namespace SQLite {
class Database;
}

namespace gateway {

// The store's schema for the whole domain. Amounts are decimal texts (grams to four places, yuan to
// two), times are seconds since the Unix epoch on the simulated clock, ids are texts.
constexpr int kSchemaVersion = 6;

// Creates every table that is missing and stamps the schema version.
void createSchema(SQLite::Database& db);
// The earliest version a store may have to be brought up to this one.
int oldestMigratableVersion();
// Brings a store of an earlier version (from oldestMigratableVersion() on) up to this one, in one
// transaction, keeping its data.
void migrateSchema(SQLite::Database& db, int from);
// Drops every table of the schema.
void dropSchema(SQLite::Database& db);
// The version stamped in the file (0 for a new, empty database).
int storedSchemaVersion(SQLite::Database& db);

} // namespace gateway
