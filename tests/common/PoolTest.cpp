/*
 * Checks that pooled objects and lists are reused, and that misuse is reported: a double release,
 * or too many objects alive at once. ListPool is reached through static calls, so its state
 * outlives a test; PooledList borrows from it for the length of a scope. The type names are tested
 * here too, because the pool's leak message contains one.
 */
#include "common/ListPool.h"
#include "common/ObjectPool.h"
#include "common/TypeName.h"

#include "support/ErrorText.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using common::ListPool;
using common::ObjectPool;
using common::PooledList;
using testing_support::ErrorText;

namespace {

struct Probe {
    int uses = 0;
};

// Element types of their own, so that no other test's lists share these pools.
struct PathStep {
    int x, y;
};
struct ShopSlot {
    int price;
};

} // namespace

TEST(TypeName, ReadsLikeTheSource) {
    // Being a static_assert, this also requires that the name can be computed at compile time.
    static_assert(common::TypeName<int>() == "int");
    EXPECT_EQ(common::TypeName<std::vector<int>>(), "std::vector<int>");
    EXPECT_EQ(common::TypeName<ObjectPool<int>>(), "common::ObjectPool<int>");
}

TEST(ObjectPool, ReusesReleasedObjectsAndCallsTheActions) {
    std::vector<std::string> calls;
    // The text takes the count before it is raised, so a first Get logs "get 0" and leaves uses at
    // 1. The later "release 1" and "get 1" show that the pool hands an object back with its state
    // untouched; any reset is up to the actions.
    ObjectPool<Probe> pool([&](Probe& p) { calls.push_back("get " + std::to_string(p.uses++)); },
                           [&](Probe& p) { calls.push_back("release " + std::to_string(p.uses)); });
    Probe* a = pool.Get();
    Probe* b = pool.Get();
    EXPECT_NE(a, b);
    pool.Release(a);
    pool.Release(nullptr); // ignored: no action, no error
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(pool.CountAll(), 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"get 0", "get 0", "release 1", "get 1"}));
    pool.Release(b);
}

TEST(ObjectPool, ReleasingTheSameObjectTwiceInARowFails) {
    ObjectPool<Probe> pool;
    Probe* a = pool.Get();
    pool.Release(a);
    EXPECT_EQ(ErrorText([&] { pool.Release(a); }), "ERROR-7784");
}

TEST(ObjectPool, TheThirteenthLiveObjectIsALeak) {
    ObjectPool<std::vector<int>> pool;
    // Twelve objects may be out at once. The next Get throws, and its message already counts the
    // thirteenth.
    for (int i = 0; i < 12; ++i)
        pool.Get();
    try {
        pool.Get();
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "ObjectPool<std::vector<int>>.CountAll=13 Forgot to call Release() after Get() ?!");
    }
}

TEST(ListPool, ReleasedListsComeBackEmpty) {
    std::vector<PathStep>* list = ListPool<PathStep>::Get();
    list->push_back({1, 2});
    list->push_back({3, 4});
    ListPool<PathStep>::Release(list);
    // The list pool reports this with the same error as ObjectPool above.
    EXPECT_EQ(ErrorText([&] { ListPool<PathStep>::Release(list); }), "ERROR-7784"); // twice in a row
    std::vector<PathStep>* again = ListPool<PathStep>::Get();
    EXPECT_EQ(again, list);
    EXPECT_TRUE(again->empty());
    EXPECT_GE(again->capacity(), 2u); // the point of pooling: the memory stays
    // The pool is shared by all users of this element type, so a list kept here would still count
    // as live after the test.
    ListPool<PathStep>::Release(again);
}

TEST(PooledList, GivesItsListBackAlsoWhenAnErrorInterrupts) {
    std::vector<ShopSlot>* used = nullptr;
    try {
        PooledList<ShopSlot> slots;
        slots->push_back({100});
        // The address of the vector itself, not of its elements. It is only compared later, never
        // read through.
        used = &*slots;
        // Unwinding destroys slots before the handler runs, and that destructor is what gives the
        // list back.
        throw std::runtime_error("interrupted");
    } catch (const std::runtime_error&) {
    }
    // Released and emptied: the next list is the same one, and no new list was made.
    PooledList<ShopSlot> next;
    EXPECT_EQ(&next.List(), used);
    EXPECT_TRUE(next->empty());
    // CountAll counts the lists ever made, not those free now; a list lost to the exception would
    // have made it 2.
    EXPECT_EQ(ListPool<ShopSlot>::Pool().CountAll(), 1);
}
