// What every store promises, run against the in-memory store and the SQLite store alike.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "support/TempDir.h"

namespace {
using roadside::testing::TempDir;

namespace fs = std::filesystem;

// Each kind of store under test: how to make one, and how to get "the same store" again
// (a reopen for the file store; the very same object for the memory store).
struct MemoryKind {
    std::unique_ptr<engine::MemoryStore> store = std::make_unique<engine::MemoryStore>();
    engine::Store& Get() { return *store; }
    engine::Store& Reopen() { return *store; }
};

struct SqliteKind {
    // Declared before store on purpose: members are built in order and destroyed in reverse, so
    // the directory exists when Open runs and outlasts the store that uses it.
    TempDir dir{"roadside-store-"};
    std::unique_ptr<engine::SqliteStore> store = engine::SqliteStore::Open(dir.path());
    engine::Store& Get() { return *store; }
    engine::Store& Reopen() {
        // The old store is closed first, as a plain assignment would open the new one beside it.
        // References from an earlier Get() or Reopen() are dead after this.
        store.reset();
        store = engine::SqliteStore::Open(dir.path());
        return *store;
    }
};

template <class Kind>
class StoreContract : public ::testing::Test {
  protected:
    // gtest builds a new fixture for each test, so each one starts with an empty store of its own.
    Kind kind;
};

using Kinds = ::testing::Types<MemoryKind, SqliteKind>;
// Runs each test of this suite once per kind. The bodies write this->kind because the base class
// depends on the type parameter.
TYPED_TEST_SUITE(StoreContract, Kinds);

// The values sit where a store could slip: both ends of int, a zero and an empty string that must
// still count as present, quotes, line breaks, multi-byte characters, and digits that must stay
// text.
TYPED_TEST(StoreContract, ValuesComeBackExactlyAsStored) {
    const std::vector<std::pair<std::string, int>> ints{
        {"Coins", 500}, {"Rp", 0}, {"Debt", -1}, {"Min", INT_MIN}, {"Max", INT_MAX}};
    const std::vector<std::pair<std::string, std::string>> texts{{"Name", "Roadside"},
                                                                 {"Empty", ""},
                                                                 {"Quoted", "it's \"fine\"; --"},
                                                                 {"Lines", "a\nb\tc"},
                                                                 {"Unicode", "Tankstelle \xE2\x9B\xBD"},
                                                                 {"Digits", "42"}};
    for (auto& [k, v] : ints) this->kind.Get().SetInt(k, v);
    for (auto& [k, v] : texts) this->kind.Get().SetString(k, v);

    engine::Store& s = this->kind.Reopen();
    // The defaults used for reading, 7 and "default", are not among the stored values, so a lost
    // value cannot pass for a stored one.
    for (auto& [k, v] : ints) {
        EXPECT_TRUE(s.HasKey(k)) << k;
        EXPECT_EQ(s.GetInt(k, 7), v) << k;
    }
    for (auto& [k, v] : texts) {
        EXPECT_TRUE(s.HasKey(k)) << k;
        EXPECT_EQ(s.GetString(k, "default"), v) << k;
    }
    EXPECT_EQ(s.GetInt("Digits", -5), -5) << "text that looks like a number is still text";
}

// A key holds one value of one kind, and reading it as the other kind gives the caller's default,
// not a conversion: once Slot is "three", GetInt returns -1.
TYPED_TEST(StoreContract, MissingKeysAndOtherKindsGiveTheDefault) {
    engine::Store& s = this->kind.Get();
    EXPECT_FALSE(s.HasKey("Coins"));
    EXPECT_EQ(s.GetInt("Coins", 75), 75);
    EXPECT_EQ(s.GetString("Coins", "none"), "none");

    s.SetInt("Slot", 3);
    s.SetString("Slot", "three");  // the last write decides the kind
    engine::Store& r = this->kind.Reopen();
    EXPECT_EQ(r.GetString("Slot"), "three");
    EXPECT_EQ(r.GetInt("Slot", -1), -1);
    r.SetInt("Slot", 4);
    // For the file store this destroys the object behind r, so from here on the test goes through
    // kind again.
    EXPECT_EQ(this->kind.Reopen().GetInt("Slot", -1), 4);
    EXPECT_EQ(this->kind.Get().GetString("Slot", "gone"), "gone");
}

TYPED_TEST(StoreContract, KeysAreStoredLiterally) {
    // Keys can come from scripts and files: none of them may act as SQL, a pattern or a
    // case-insensitive match for another.
    const std::vector<std::string> keys{
        "Coins",
        "coins",
        "Coin%",
        "Coin_",
        "'; DROP TABLE prefs; --",
        "Robert\"); DELETE FROM prefs; --",
        "key' OR '1'='1",
        "?1",
        "",
        " Coins ",
        "Fuel/Stock\\n",
    };
    // Each key gets a number of its own, from 100 for "Coins" and 101 for "coins" up to 110. If
    // two keys were taken for one, the later write would replace the earlier and the read below
    // would show the wrong number.
    for (size_t i = 0; i < keys.size(); ++i) this->kind.Get().SetInt(keys[i], static_cast<int>(i) + 100);
    this->kind.Get().SetString("note", "'); DROP TABLE prefs; --");

    engine::Store& s = this->kind.Reopen();
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(s.GetInt(keys[i], -1), static_cast<int>(i) + 100) << keys[i];
    EXPECT_EQ(s.GetString("note"), "'); DROP TABLE prefs; --");
    // Neither key was stored: the first would turn up under a case-insensitive match, the second
    // under a prefix match.
    EXPECT_FALSE(s.HasKey("COINS"));
    EXPECT_FALSE(s.HasKey("Coin"));
}

// Values of both kinds must go and stay gone after a reopen. The write at the end shows that the
// emptied store still works.
TYPED_TEST(StoreContract, DeleteAllForgetsEverything) {
    this->kind.Get().SetInt("Coins", 10);
    this->kind.Get().SetString("SceneToLoad", "GamePlay");
    this->kind.Get().DeleteAll();
    engine::Store& s = this->kind.Reopen();
    EXPECT_FALSE(s.HasKey("Coins"));
    EXPECT_FALSE(s.HasKey("SceneToLoad"));
    s.SetInt("Coins", 11);
    EXPECT_EQ(this->kind.Reopen().GetInt("Coins"), 11);
}

}  // namespace
