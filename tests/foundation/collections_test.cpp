#include "foundation/collections.h"
#include "foundation/variant.h"

#include <gtest/gtest.h>

#include <string>

namespace vb::foundation {
namespace {

TEST(CMapTest, InsertionOrderExactKeysAndReadThatAdds) {
    CMap<Variant, Variant> map;
    EXPECT_TRUE(map.Add(std::int64_t{1}, std::string("number one")));
    EXPECT_TRUE(map.Add(std::string("1"), std::string("text one")));
    EXPECT_FALSE(map.Add(std::int64_t{1}, std::string("again")));
    EXPECT_EQ(map.Count(), 2u);

    CMap<std::string, int> words;
    words.Add("b", 2);
    words.Add("a", 1);
    EXPECT_FALSE(words.Exists("B"));
    EXPECT_FALSE(words.Exists("missing"));
    EXPECT_EQ(words.Item("missing"), 0);
    EXPECT_TRUE(words.Exists("missing"));
    EXPECT_EQ(words.Keys(), (std::vector<std::string>{"b", "a", "missing"}));
}

TEST(CMapTest, RenameRemoveAndSubsets) {
    CMap<std::string, int> map;
    map.Add("x", 1);
    map.Add("y", 2);
    map.Add("z", 3);
    EXPECT_TRUE(map.Key("y", "w"));
    EXPECT_FALSE(map.Key("y", "v"));
    EXPECT_FALSE(map.Key("x", "z"));
    EXPECT_EQ(map.Keys(), (std::vector<std::string>{"x", "w", "z"}));

    EXPECT_TRUE(map.Remove("x"));
    EXPECT_EQ(map.Item("z"), 3);  // positions after a removal still right
    EXPECT_EQ(map.Keys2Values({"z", "nope", "w"}), (std::vector<int>{3, 2}));
    EXPECT_TRUE(map.Keys2Values({"nope"}).empty());

    auto sub = map.subMap({"z", "nope"});
    ASSERT_TRUE(sub.has_value());
    EXPECT_EQ(sub->Keys(), (std::vector<std::string>{"z"}));
    EXPECT_FALSE(map.subMap({}).has_value());
    EXPECT_FALSE((CMap<std::string, int>().subMap({"z"}).has_value()));

    map.RemoveAll();
    EXPECT_TRUE(map.IsMapEmpty());
    EXPECT_TRUE(map.Items().empty());
}

TEST(CSetAndMultiMap, ItemsInInsertionOrderWithoutDuplicates) {
    CSet<std::string> set;
    set.Add("b");
    set.Add("a");
    set.Add("b");
    EXPECT_EQ(set.Items(), (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(set.Remove("b"));
    EXPECT_FALSE(set.Exists("b"));

    CMultiMap<int, std::string> placeholders;
    placeholders.Add(1, "f10");
    placeholders.Add(1, "f20");
    placeholders.Add(1, "f10");
    placeholders.Add(2, "f30");
    EXPECT_EQ(placeholders.Count(), 2u);
    EXPECT_EQ(placeholders.Item(1).Items(), (std::vector<std::string>{"f10", "f20"}));
    EXPECT_EQ(placeholders.Find(3), nullptr);
}

TEST(CMemoMapTest, TrimsToTheNewestTenthAtTheLimit) {
    CMemoMap<std::string, int> memo(10);
    for (int i = 1; i <= 9; ++i) memo.Add("k" + std::to_string(i), i);
    EXPECT_EQ(memo.Count(), 9u);
    memo.Add("k10", 10);
    EXPECT_EQ(memo.Count(), 1u);
    EXPECT_TRUE(memo.Exists("k10"));
    EXPECT_FALSE(memo.Exists("k9"));

    CMemoMap<std::string, int> big(40);
    for (int i = 1; i <= 40; ++i) big.Add("k" + std::to_string(i), i);
    EXPECT_EQ(big.Count(), 4u);
    for (int i = 37; i <= 40; ++i) EXPECT_EQ(big.Item("k" + std::to_string(i)), i);
}

TEST(CMemoMapTest, RepeatedKeyKeepsValueButIsQueued) {
    CMemoMap<std::string, int> memo(3);
    memo.Add("a", 1);
    memo.Add("a", 2);
    EXPECT_EQ(memo.Item("a"), 1);
    EXPECT_EQ(memo.Item("missing"), 0);
    EXPECT_FALSE(memo.Exists("missing"));
    memo.Add("b", 3);  // the queue holds a, a, b: trimmed to one key
    EXPECT_EQ(memo.Count(), 1u);
    EXPECT_TRUE(memo.Exists("b"));
}

TEST(PairsAndMaps, GPairAndGMapSkipFailingElements) {
    auto pair = GPair(std::string("k"), 5);
    EXPECT_EQ(pair.first, "k");
    EXPECT_EQ(pair.second, 5);

    auto map = GMap<std::string, int>({"a", "b", "a", "c"}, {1, 2, 3});
    EXPECT_EQ(map.Keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(map.Item("a"), 1);
}

TEST(VariantKeys, ObjectReferencesAreShared) {
    auto object = std::make_shared<int>(7);
    CMap<std::string, Variant> map;
    map.Add("obj", std::shared_ptr<void>(object));
    *object = 8;
    auto stored = std::static_pointer_cast<int>(std::get<std::shared_ptr<void>>(map.Item("obj")));
    EXPECT_EQ(*stored, 8);
}

}  // namespace
}  // namespace vb::foundation
