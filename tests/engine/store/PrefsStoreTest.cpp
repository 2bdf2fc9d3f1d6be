/*
 * Checks the typed key-value behaviour of PrefsStore through a MemoryStore, so no file is
 * involved. Values go in through the setters and come back through the getters or ForEach, which
 * also reveals stored types. The last tests follow the unsaved-changes flag through edits, a
 * successful save and a failed one.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/MemoryStore.h"

namespace engine {
namespace {

// Keeps the visiting order and the type of each entry, so one comparison covers order, types and
// the absence of extra keys.
std::vector<std::pair<std::string, PrefsType>> Dump(const PrefsStore& store) {
    std::vector<std::pair<std::string, PrefsType>> out;
    store.ForEach([&](const std::string& key, const PrefsValue& value) { out.emplace_back(key, value.Type()); });
    return out;
}

// A getter of another type does not convert: the int -42 read as a float gives the caller's
// default 7.5, not -42.
TEST(PrefsStore, EachTypeReadsBackOnlyAsItself) {
    MemoryStore store;
    store.SetInt("i", -42);
    store.SetFloat("f", 2.5f);
    store.SetString("s", "seed");

    EXPECT_EQ(store.GetInt("i", 7), -42);
    EXPECT_EQ(store.GetFloat("i", 7.5f), 7.5f);
    EXPECT_EQ(store.GetString("i", "d"), "d");

    EXPECT_EQ(store.GetFloat("f", 7.5f), 2.5f);
    EXPECT_EQ(store.GetInt("f", 7), 7);
    EXPECT_EQ(store.GetString("f"), "");

    EXPECT_EQ(store.GetString("s", "d"), "seed");
    EXPECT_EQ(store.GetInt("s"), 0);
    EXPECT_EQ(store.GetFloat("s", -1), -1);
}

TEST(PrefsStore, MissingKeysGiveTheDefault) {
    MemoryStore store;
    EXPECT_FALSE(store.HasKey("best"));
    EXPECT_EQ(store.GetInt("best"), 0);
    EXPECT_EQ(store.GetInt("best", 99), 99);
    EXPECT_EQ(store.GetFloat("best", 0.25f), 0.25f);
    EXPECT_EQ(store.GetString("best", "none"), "none");
}

TEST(PrefsStore, SettingAnotherTypeReplacesTheKey) {
    MemoryStore store;
    store.SetInt("k", 1);
    store.SetString("k", "now text");
    EXPECT_EQ(store.GetInt("k", 5), 5);
    EXPECT_EQ(store.GetString("k"), "now text");
    store.SetFloat("k", 3.0f);
    EXPECT_EQ(store.GetString("k", "gone"), "gone");
    // A key holds one value whatever its type, so three sets leave one entry. The extra
    // parentheses keep the macro from splitting its arguments at the commas.
    EXPECT_EQ((Dump(store)), (std::vector<std::pair<std::string, PrefsType>>{{"k", PrefsType::Float}}));
}

TEST(PrefsStore, DeleteKeyAndDeleteAll) {
    MemoryStore store;
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.DeleteKey("a");
    // Deleting an absent key has no effect.
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("b"), 2);
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_TRUE(Dump(store).empty());
}

TEST(PrefsStore, ForEachVisitsKeysInByteOrder) {
    MemoryStore store;
    store.SetInt("\xc3\xa9t\xc3\xa9", 1); // bytes above 0x7F sort after ASCII
    store.SetFloat("a", 1);
    store.SetString("B", "x");
    store.SetInt("", 2);
    store.SetInt("aa", 3);
    // Bytes compare as unsigned: B is 0x42, a is 0x61 and the accented key starts with 0xC3. The
    // empty key comes first, and "a" precedes "aa" as its prefix.
    const std::vector<std::pair<std::string, PrefsType>> expected{{"", PrefsType::Int},
                                                                  {"B", PrefsType::String},
                                                                  {"a", PrefsType::Float},
                                                                  {"aa", PrefsType::Int},
                                                                  {"\xc3\xa9t\xc3\xa9", PrefsType::Int}};
    EXPECT_EQ(Dump(store), expected);
}

TEST(PrefsStore, OnlyRealChangesNeedASave) {
    MemoryStore store;
    EXPECT_FALSE(store.HasUnsavedChanges());
    store.SetInt("coins", 3);
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.SaveCount(), 1);
    EXPECT_FALSE(store.HasUnsavedChanges());

    // Setting an equal value of the same type or deleting a missing key leaves the flag clear.
    store.SetInt("coins", 3);
    store.DeleteKey("missing");
    EXPECT_FALSE(store.HasUnsavedChanges());
    store.SetFloat("coins", 3.0f); // same number, other type: a change
    EXPECT_TRUE(store.HasUnsavedChanges());
}

TEST(PrefsStore, FailedSaveKeepsTheChangesPending) {
    LogCapture log;
    MemoryStore store;
    store.SetString("name", "pip");
    store.FailSaves(true);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_TRUE(log.Contains("save failed"));
    store.FailSaves(false);
    EXPECT_TRUE(store.Save());
    // The failed attempt is counted too, so the count is 2 after one failure and one success.
    EXPECT_EQ(store.SaveCount(), 2);
    EXPECT_EQ(store.GetString("name"), "pip");
}

} // namespace
} // namespace engine
