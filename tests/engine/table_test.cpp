#include "engine/table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_set>

namespace {

using engine::TranspositionTable;

// Bounds of a key's own, so that an entry found for another key shows.
TranspositionTable::Entry OwnEntry(std::uint64_t key) {
    const int lower = static_cast<int>(key % 13) - 6;
    return {lower, lower + 1 + static_cast<int>(key / 13 % 7), static_cast<int>(key % 7)};
}

void ExpectEntry(const TranspositionTable::Entry& found, const TranspositionTable::Entry& expected) {
    EXPECT_EQ(found.lower, expected.lower);
    EXPECT_EQ(found.upper, expected.upper);
    EXPECT_EQ(found.move, expected.move);
}

// Far more keys than slots, so that many share a bucket and are evicted:
// a key finds its own entry or none, never another key's.
TEST(TranspositionTable, NeverAnswersForAnotherKey) {
    std::mt19937_64 random(5);
    std::unordered_set<std::uint64_t> stored;
    TranspositionTable table;
    const TranspositionTable::Entry none{};
    for (int i = 0; i < 600'000; ++i) {
        // Keys of 49 bits, the widest a position has. A third share their low
        // 32 bits with others, and so, once mixed, the bits a slot keeps.
        std::uint64_t key = random() >> 15;
        if (i % 3 == 0) key = (key & ~0xFFFFFFFFull) | (static_cast<std::uint64_t>(i) & 0xFFFF);
        const TranspositionTable::Entry entry = OwnEntry(key);
        table.Store(key, i % 40, entry.lower, entry.upper, entry.move);
        ExpectEntry(table.Find(key), entry);  // the latest store is always kept
        stored.insert(key);
    }
    int found = 0;
    for (const std::uint64_t key : stored) {
        const TranspositionTable::Entry entry = table.Find(key);
        if (entry.upper == none.upper && entry.lower == none.lower) continue;
        ++found;
        ExpectEntry(entry, OwnEntry(key));
        if (HasFailure()) return;
    }
    EXPECT_GT(found, 100'000);
}

// An entry near the root outlives the deeper entries that share its bucket,
// but only within its generation: an analysis of another position gets the
// whole table.
TEST(TranspositionTable, NearRootEntriesGiveWayInTheNextGeneration) {
    const std::uint64_t root = 0x1234'5678'9ABCull;
    const TranspositionTable::Entry rootEntry = OwnEntry(root);
    std::mt19937_64 random(11);
    // Enough keys that every bucket sees several, all deeper than the root's.
    const auto fillDeeper = [&random](TranspositionTable& table) {
        for (int i = 0; i < 2'000'000; ++i) {
            const std::uint64_t key = random() >> 15;
            const TranspositionTable::Entry entry = OwnEntry(key);
            table.Store(key, 30, entry.lower, entry.upper, entry.move);
        }
    };
    TranspositionTable table;
    table.Store(root, 5, rootEntry.lower, rootEntry.upper, rootEntry.move);
    fillDeeper(table);
    ExpectEntry(table.Find(root), rootEntry);

    table.NextGeneration();
    ExpectEntry(table.Find(root), rootEntry);  // still valid until replaced
    fillDeeper(table);
    ExpectEntry(table.Find(root), TranspositionTable::Entry{});
}

}  // namespace
