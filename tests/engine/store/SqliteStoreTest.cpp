/*
 * Checks the SQLite-backed key/value store against real files in a temporary directory: reopening,
 * process death, damaged files, stores kept aside and nested transactions. Most tests bring the
 * directory into some state, open the store on it, then check both the values it gives back and
 * the files it leaves. Sudden death is played by a forked child that opens its own store and ends
 * by _exit or SIGKILL, so no destructor closes the database. The parent waits for that child
 * before it touches the directory, so the files have settled and the child's locks are gone.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/StoreTransaction.h"
#include "support/LogLines.h"
#include "support/TempDir.h"

namespace {
using roadside::testing::LogLines;
using roadside::testing::TempDir;

namespace fs = std::filesystem;
using engine::SqliteStore;

// Binary mode and stream iterators return the bytes unchanged, zero bytes and line ends included.
// A file that cannot be opened gives an empty string, not an error.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The unnamed stream is destroyed at the end of the statement, which flushes and closes it, so the
// bytes are in the file when the function returns. Former content is cut off first.
void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Counts damaged stores, not files: a copy's -wal and -shm companions are skipped, so one store
// moved aside gives one entry. The order is that of the directory iterator, which is unspecified,
// so callers must not read age into it.
std::vector<std::string> DamagedCopies(const TempDir& dir) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir.path())) {
        const std::string name = e.path().filename().string();
        // rfind with start position 0 can match at the very beginning only, which makes this a
        // prefix test; what follows the last dash is left open.
        if (name.rfind("store.sqlite.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            out.push_back(e.path().string());
    }
    return out;
}

// Talks to SQLite directly, past SqliteStore, so a test can put tables of its own choosing in the
// file. A failed open returns from here only; the damage test notices it through HasFatalFailure.
void RunSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    // SQLite allocated the message, so SQLite frees it. After a success err is still null, which
    // sqlite3_free accepts.
    sqlite3_free(err);
    sqlite3_close(db);
}

// The first store is destroyed at the end of the inner scope, so the later reads come from the
// file and not from the object that wrote them. Coins is written twice, 500 then 520, to show that
// the second write replaces the first, and INT_MIN is the lowest value an int can hold.
TEST(SqliteStore, KeepsValuesInItsFileAcrossOpens) {
    TempDir dir{"roadside-sqlite-"};
    {
        auto store = SqliteStore::Open(dir.path());
        ASSERT_TRUE(store);
        store->SetInt("Coins", 500);
        store->SetInt("Coins", 520);
        store->SetInt("Min", INT_MIN);
        store->SetString("SceneToLoad", "GamePlay");
        EXPECT_EQ(store->path(), dir.File("store.sqlite"));
    }
    EXPECT_TRUE(fs::exists(dir.File("store.sqlite")));
    auto store = SqliteStore::Open(dir.path());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Coins"), 520);
    EXPECT_EQ(store->GetInt("Min"), INT_MIN);
    EXPECT_EQ(store->GetString("SceneToLoad"), "GamePlay");
}

// The child writes and dies without closing anything; whatever it stored must be there.
struct KillCase {
    const char* name;
    // Ends the child and is not meant to return. If it did, the _exit(4) behind it would fail the
    // status check of either case.
    std::function<void()> die;
    // Chooses how the wait status is read: true expects death by SIGKILL, false expects exit code
    // 0.
    bool signalled;
};

// _exit runs no destructors or exit handlers, and SIGKILL cannot be caught, so in both cases the
// store gets no chance to flush or close. Whatever the parent reads afterwards must have been
// stored by the SetInt and SetString calls themselves.
TEST(SqliteStore, WriteSurvivesTheProcessDyingRightAfter) {
    const std::vector<KillCase> cases{
        {"_exit", [] { _exit(0); }, false},
        {"SIGKILL", [] { kill(getpid(), SIGKILL); }, true},
    };
    for (const KillCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir{"roadside-sqlite-"};
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Opened after the fork, inside the child, because an SQLite connection must not be
            // carried across a fork.
            auto store = SqliteStore::Open(dir.path());
            // Code 3 stands for a store that did not open, 4 for a die() that came back, so a
            // failed status tells the two apart.
            if (!store) _exit(3);
            store->SetInt("Coins", 1234);
            store->SetString("LastScene", "Garage");
            c.die();
            _exit(4);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (c.signalled) {
            ASSERT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(WTERMSIG(status), SIGKILL);
        } else {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0);
        }
        // No clean close happened: the writes sit in the journal, not yet in the main file.
        EXPECT_TRUE(fs::exists(dir.File("store.sqlite-wal")));

        // This open finds the journal beside the main file, and SQLite takes the committed writes
        // from it.
        auto store = SqliteStore::Open(dir.path());
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetInt("Coins"), 1234);
        EXPECT_EQ(store->GetString("LastScene"), "Garage");
    }
}

struct DamageCase {
    const char* name;
    // Gets an empty directory and must leave something at store.sqlite that the store cannot use.
    std::function<void(const TempDir&)> spoil;
    bool keepsBytes;  // the moved-aside file holds exactly what was there
};

// All cases share one set of checks: the open still succeeds, one copy lies aside, one error line
// names it, and the new store keeps a value over another open without being moved aside in turn.
TEST(SqliteStore, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
    const std::vector<DamageCase> cases{
        {"garbage bytes",
         [](const TempDir& d) {
             std::string junk;
             // 131 is odd, so the sequence runs through all 256 byte values before it repeats,
             // starting 7, 138, 13. The junk is the same on each run, so a failure can be
             // repeated.
             for (int i = 0; i < 5000; ++i) junk += static_cast<char>((i * 131 + 7) % 256);
             WriteAll(d.File("store.sqlite"), junk);
         },
         true},
        {"text file", [](const TempDir& d) { WriteAll(d.File("store.sqlite"), "Coins=500\n"); }, true},
        {"another program's database",
         [](const TempDir& d) {
             // A sound SQLite file, but with a foreign table: being readable as a database is not
             // enough to be taken for a store.
             RunSql(d.File("store.sqlite"), "CREATE TABLE scores (name TEXT, points INT);");
         },
         true},
        {"table of the wrong shape",
         [](const TempDir& d) {
             // Here the table is called prefs but has other columns, so a check of the table name
             // alone would let it pass.
             RunSql(d.File("store.sqlite"), "CREATE TABLE prefs (k TEXT, v INT, extra);");
         },
         true},
        {"corrupt pages",
         [](const TempDir& d) {
             {
                 // The scope matters: s must be closed before the raw bytes are read, since
                 // closing the last connection moves the journal into the main file. 400 values of
                 // 300 characters come to 120,000 bytes, well above the 16,384 asked for below.
                 auto s = SqliteStore::Open(d.path());
                 for (int i = 0; i < 400; ++i) s->SetString("key" + std::to_string(i), std::string(300, 'v'));
             }
             std::string bytes = ReadAll(d.File("store.sqlite"));
             // Makes sure there are pages behind the first 4096 bytes to wreck; with a smaller
             // file the loop could change nothing and the case would prove nothing.
             ASSERT_GT(bytes.size(), 16384u);
             // Keep the header page; wreck the b-tree pages behind it.
             for (size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xA5 ^ i);
             WriteAll(d.File("store.sqlite"), bytes);
         },
         true},
        {"a directory in its place", [](const TempDir& d) { fs::create_directory(d.File("store.sqlite")); },
         false},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir{"roadside-sqlite-"};
        c.spoil(dir);
        // An ASSERT inside spoil leaves only that function or lambda, so the test has to look for
        // the failure itself and stop.
        if (::testing::Test::HasFatalFailure()) return;
        // Read before the open, because the open moves the file away. The directory case has no
        // bytes to compare and keeps an empty string.
        const std::string before = c.keepsBytes ? ReadAll(dir.File("store.sqlite")) : std::string();

        // Must exist before the open to catch the line logged during it. A new one for each case
        // starts the count again from zero.
        LogLines errors(engine::LogLevel::Error);
        auto store = SqliteStore::Open(dir.path());
        ASSERT_TRUE(store);
        // key1 is among the 400 keys of the corrupt-pages case, so its absence shows that the new
        // store starts empty instead of with salvaged values.
        EXPECT_FALSE(store->HasKey("key1"));

        auto copies = DamagedCopies(dir);
        ASSERT_EQ(copies.size(), 1u);
        if (c.keepsBytes) {
            // Compared inside EXPECT_TRUE, so a mismatch prints the short message and not the
            // whole binary content.
            EXPECT_TRUE(ReadAll(copies[0]) == before) << "moved aside untouched";
        }
        ASSERT_EQ(errors.lines.size(), 1u);
        EXPECT_NE(errors.lines[0].find("damaged"), std::string::npos) << errors.lines[0];
        // The full path of the copy has to be in the log, so that the old data can be found again.
        EXPECT_NE(errors.lines[0].find(copies[0]), std::string::npos) << errors.lines[0];

        store->SetInt("Coins", 77);
        // Closed explicitly first. The assignment alone would open the second store while the old
        // one was still alive.
        store.reset();
        store = SqliteStore::Open(dir.path());
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetInt("Coins"), 77);
        EXPECT_EQ(DamagedCopies(dir).size(), 1u) << "the fresh store is sound and stays";
    }
}

// The child leaves Coins = 900 in the journal, then the main file is deleted. If the new database
// took up that journal, 900 would come back from a store that was removed on purpose. The orphan
// is worth one error line, but it does not stop the open.
TEST(SqliteStore, JournalLeftWithoutItsFileIsNotReplayedIntoAFreshStore) {
    TempDir dir{"roadside-sqlite-"};
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = SqliteStore::Open(dir.path());
        if (store) store->SetInt("Coins", 900);
        // _exit skips the destructor of store, which would otherwise close the database and remove
        // the journal this test needs.
        _exit(store ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(fs::exists(dir.File("store.sqlite-wal")));
    fs::remove(dir.File("store.sqlite"));  // a player resetting progress by hand

    LogLines errors(engine::LogLevel::Error);
    auto store = SqliteStore::Open(dir.path());
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->HasKey("Coins"));
    EXPECT_EQ(errors.lines.size(), 1u);
    // A write and another open show that the old journal does not come back later and that the new
    // store works normally.
    store->SetInt("Rp", 5);
    store.reset();
    store = SqliteStore::Open(dir.path());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Rp"), 5);
    EXPECT_FALSE(store->HasKey("Coins"));
}

// Both opens normally fall within one second, so a copy's name built from the time in seconds
// alone would clash. The two files hold different letters, so two copies with different content
// prove that neither replaced the other.
TEST(SqliteStore, SecondDamageInTheSameSecondKeepsBothCopies) {
    TempDir dir{"roadside-sqlite-"};
    WriteAll(dir.File("store.sqlite"), std::string(2048, 'x'));
    // The returned store is a temporary that dies with this statement, so the file is closed
    // before the next line overwrites it.
    ASSERT_TRUE(SqliteStore::Open(dir.path()));
    WriteAll(dir.File("store.sqlite"), std::string(2048, 'y'));
    ASSERT_TRUE(SqliteStore::Open(dir.path()));
    auto copies = DamagedCopies(dir);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_NE(ReadAll(copies[0]), ReadAll(copies[1]));
}

// Failure is reported by an empty result plus a message in the second argument, and the message
// must name the folder that could not be used.
TEST(SqliteStore, UnusableDirectoryIsAnErrorNotACrash) {
    TempDir dir{"roadside-sqlite-"};
    std::string error;
    auto store = SqliteStore::Open(dir.File("no/such/folder"), &error);
    EXPECT_FALSE(store);
    EXPECT_NE(error.find("no/such/folder"), std::string::npos) << error;
}

// The suffix goes behind the file name, and the journal follows as store.sqlite.before-fresh-wal.
// Left behind, it would be a journal without its file, which the next open reports as an error;
// here the log must stay empty.
TEST(SqliteStore, MoveAsideTakesTheJournalAlong) {
    TempDir dir{"roadside-sqlite-"};
    // A run that died leaves its last writes in the journal only.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = SqliteStore::Open(dir.path());
        if (store) store->SetInt("Coins", 900);
        _exit(store ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Unlike a mere wait, this also rules out exit code 3, where the child never had a store and
    // wrote nothing.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(fs::exists(dir.File("store.sqlite-wal")));

    std::string movedTo, error;
    ASSERT_TRUE(SqliteStore::MoveAside(dir.path(), ".before-fresh", &movedTo, &error)) << error;
    EXPECT_EQ(movedTo, dir.File("store.sqlite.before-fresh"));
    EXPECT_FALSE(fs::exists(dir.File("store.sqlite-wal")));

    LogLines errors(engine::LogLevel::Error);
    auto fresh = SqliteStore::Open(dir.path());
    ASSERT_TRUE(fresh);
    EXPECT_FALSE(fresh->HasKey("Coins"));
    EXPECT_TRUE(errors.lines.empty());

    // The kept copy is still a whole store under its own name.
    TempDir old;
    // SQLite looks for the journal under the database's own path plus -wal, so both files must get
    // matching names before the open. Without the second rename the 900 would be missing.
    fs::rename(dir.File("store.sqlite.before-fresh"), old.File("store.sqlite"));
    fs::rename(dir.File("store.sqlite.before-fresh-wal"), old.File("store.sqlite-wal"));
    auto kept = SqliteStore::Open(old.path());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->GetInt("Coins"), 900);
}

// Runs `body` in a child that then dies by SIGKILL; `body` kills it itself while it still
// holds what it opened, so nothing is closed cleanly.
void InKilledChild(const std::function<void()>& body) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        body();
        // For a body that returns: its local store has then been destroyed already, so that close
        // was a clean one.
        kill(getpid(), SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A body that leaves through _exit, such as with 3 for a store that did not open, fails here
    // because it did not die by a signal.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

// The store starts with Coins 100 and Gas 10, and the child changes them to 160 and 4. Killed
// inside the transaction, both old values must be back; killed after it, both new ones must be
// there. A mix such as 100 and 4 would be half a sale.
TEST(SqliteStore, TransactionReachesTheDiskWholeOrNotAtAll) {
    struct Case {
        const char* name;
        bool commit;  // the child leaves the transaction before it dies
        int coins, gas;
    };
    for (const Case& c : {Case{"killed inside", false, 100, 10}, Case{"killed after", true, 160, 4}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        {
            // Opened and closed before the fork, so the child inherits no SQLite connection from
            // the parent.
            auto store = SqliteStore::Open(dir.path());
            ASSERT_TRUE(store);
            store->SetInt("Coins", 100);
            store->SetInt("Gas", 10);
        }
        InKilledChild([&] {
            auto store = SqliteStore::Open(dir.path());
            if (!store) _exit(3);
            {
                // No commit is called anywhere: it happens when sale goes out of scope. In the
                // second case the closing brace does it, before the last kill.
                engine::StoreTransaction sale(*store);
                store->SetInt("Gas", 4);
                {
                    // The end of inner must not commit by itself. In the first case the child dies
                    // after this scope has closed, and Coins must still be 100 afterwards.
                    engine::StoreTransaction inner(*store);  // joins the outer one
                    store->SetInt("Coins", 160);
                }
                // Reads see the new values before the commit.
                if (store->GetInt("Coins") != 160) _exit(5);
                // Dies with sale still alive, so its destructor never runs and nothing is
                // committed.
                if (!c.commit) kill(getpid(), SIGKILL);
            }
            kill(getpid(), SIGKILL);
        });
        auto store = SqliteStore::Open(dir.path());
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetInt("Coins"), c.coins);
        EXPECT_EQ(store->GetInt("Gas"), c.gas);
    }
}

// Three rounds of write, die and keep aside give the names .before-fresh, .before-fresh-2 and
// .before-fresh-3. The second loop then checks that copy n still holds Run = n, so no round has
// overwritten an earlier one.
TEST(SqliteStore, FreshStartsKeepEveryEarlierStoreWhole) {
    TempDir dir;
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        // Each run dies with its last write in the journal only.
        InKilledChild([&] {
            auto store = SqliteStore::Open(dir.path());
            if (store) store->SetInt("Run", run);
            kill(getpid(), SIGKILL);
        });
        ASSERT_TRUE(fs::exists(dir.File("store.sqlite-wal")));
        std::string movedTo, error;
        // Differs from the MoveAside test in its result: there the journal lay beside the copy as
        // a second file, here the copy must be complete alone.
        ASSERT_TRUE(SqliteStore::KeepAsideForFresh(dir.path(), &movedTo, &error)) << error;
        EXPECT_EQ(movedTo, dir.File(run == 1 ? "store.sqlite.before-fresh"
                                             : "store.sqlite.before-fresh-" + std::to_string(run)));
        // The journal went into the copy's file: nothing is left to part from it.
        EXPECT_FALSE(fs::exists(movedTo + "-wal"));
        EXPECT_FALSE(fs::exists(dir.File("store.sqlite")));
        EXPECT_FALSE(fs::exists(dir.File("store.sqlite-wal")));
    }
    for (int run = 1; run <= 3; ++run) {
        TempDir one;
        // Just the main file is copied, so a Run value still sitting in a journal would be missed
        // here.
        fs::copy_file(dir.File(run == 1 ? "store.sqlite.before-fresh"
                                        : "store.sqlite.before-fresh-" + std::to_string(run)),
                      one.File("store.sqlite"));
        auto kept = SqliteStore::Open(one.path());
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->GetInt("Run"), run);
    }
}

// A file of zero bytes is not treated as damage: the store uses it and logs a warning that says so
// and names the path.
TEST(SqliteStore, EmptyFileIsReusedWithAWordInTheLog) {
    TempDir dir;
    WriteAll(dir.File("store.sqlite"), "");
    std::vector<std::string> warnings;
    // The callback is handed the level with each line, so other levels are filtered out here and
    // the count below is of warnings alone.
    int id = engine::Log::Subscribe([&](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Warning) warnings.push_back(line);
    });
    auto store = SqliteStore::Open(dir.path());
    // Done before the first ASSERT, which may return early: the callback refers to the local
    // warnings vector and must not outlive it.
    engine::Log::Unsubscribe(id);
    ASSERT_TRUE(store);
    store->SetInt("Coins", 3);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("empty"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(dir.File("store.sqlite")), std::string::npos) << warnings[0];
}

}  // namespace
