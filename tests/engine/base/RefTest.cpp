/*
 * Pins down who owns a counted object and when it dies, across strong and weak pointers, the
 * autorelease pool and the two containers. The tracked object adds to a test's counter on
 * destruction, so its end can be checked without touching it. An object made with new starts with
 * one reference, which has to be adopted, released or handed to the pool. Running the main loop
 * once ends a frame and drains that pool.
 */
#include "engine/app/Director.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/base/WeakPtr.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Tracked : Ref {
    explicit Tracked(int* destroyed)
        : destroyed(destroyed)
    {
    }
    ~Tracked() override { ++*destroyed; }
    // Points into the test's own frame, so the counter has to outlive the object.
    int* destroyed;
};

TEST(Ref, WeakReferenceReadsNullOnceTheObjectIsGone)
{
    int destroyed = 0;
    RefPtr<Tracked> strong = makeRef<Tracked>(&destroyed);
    WeakPtr<Tracked> weak(strong.get());
    const WeakPtr<Tracked> copy = weak;
    EXPECT_EQ(weak.get(), strong.get());
    {
        // A lock is a strong reference for the time of a call.
        RefPtr<Tracked> locked = weak.lock();
        // The lock is now the only owner, and the object goes when the inner block ends.
        strong = nullptr;
        EXPECT_EQ(destroyed, 0);
        EXPECT_TRUE(weak);
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_FALSE(weak.lock());
    // Tells a pointer whose object is gone from one that never had any; both read null.
    EXPECT_TRUE(weak.wasSet());
    EXPECT_FALSE(WeakPtr<Tracked>().wasSet());
}

TEST(Ref, AutoreleasedObjectLivesUntilTheFrameEnds)
{
    int destroyed = 0;
    auto* object = new Tracked(&destroyed);
    object->autorelease();
    // The pool has taken over the reference from new, so the test must not release the object
    // itself.
    EXPECT_TRUE(AutoreleasePool::current().contains(object));
    Director::get().mainLoop(1.0f / 60);
    EXPECT_EQ(destroyed, 1);
}

TEST(Ref, RetainedObjectSurvivesTheDrainAndGoesWithTheLastOwner)
{
    int destroyed = 0;
    auto* object = new Tracked(&destroyed);
    object->autorelease();
    // This constructor adds a reference, unlike adopt: two until the drain, one after it. The copy
    // makes it two again, and the last pointer to let go destroys the object.
    RefPtr<Tracked> owner(object);
    Director::get().mainLoop(1.0f / 60);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(object->referenceCount(), 1u);
    RefPtr<Tracked> copy = owner;
    owner.reset();
    EXPECT_EQ(destroyed, 0);
    copy = nullptr;
    EXPECT_EQ(destroyed, 1);
}

TEST(Values, ContainersHoldOneReferenceEach)
{
    int destroyed = 0;
    RefPtr<Array> array = RefPtr<Array>::adopt(new Array);
    RefPtr<Dictionary> dictionary = RefPtr<Dictionary>::adopt(new Dictionary);
    auto* object = new Tracked(&destroyed);
    array->addObject(object);
    dictionary->setObject(object, "k");
    // Gives up the reference from new. The count went 1, 2, 3 with the two containers and is now
    // 2, one for each.
    object->release();
    EXPECT_EQ(object->referenceCount(), 2u);
    array->removeObject(object);
    EXPECT_EQ(destroyed, 0);
    dictionary->removeObjectForKey("k");
    EXPECT_EQ(destroyed, 1);
}

TEST(Values, DictionaryKeepsOneValuePerKeyInKeyOrder)
{
    int destroyed = 0;
    RefPtr<Dictionary> row = RefPtr<Dictionary>::adopt(new Dictionary);
    for (const char* key : { "offSecond", "memo", "altimer", "weekon", "day", "sun", "sat", "mon", "year", "rowid" })
        row->setObject(Integer::create(1), key);
    auto* first = new Tracked(&destroyed);
    row->setObject(first, "memo");
    // Leaves the dictionary as sole owner, so replacing the value destroys it at once, without
    // waiting for a drain.
    first->release();
    row->setObject(String::create("second"), "memo");
    EXPECT_EQ(destroyed, 1) << "the replaced value is let go";
    row->removeObjectForKey("sun");
    // Removing a key that is not there changes nothing: ten keys less "sun" leave nine.
    row->removeObjectForKey("absent");
    EXPECT_EQ(row->allKeys(),
        (std::vector<std::string> { "altimer", "day", "memo", "mon", "offSecond", "rowid", "sat", "weekon", "year" }));
    EXPECT_EQ(row->stringForKey("memo"), "second");
    EXPECT_EQ(row->objectForKey("sun"), nullptr);
    EXPECT_EQ(row->intForKey("year"), 1);
    row->removeAllObjects();
    EXPECT_EQ(row->count(), 0u);
    // Drains the values that create left in the pool, so they do not carry over into the next
    // test.
    Director::get().mainLoop(0);
}

// The block fill must leave a dictionary just as key-by-key setting does, whether it starts
// empty (the appending path) or already holds keys (the searching path).
TEST(Values, DictionaryFilledUnderSortedKeysMatchesOneByOneSetting)
{
    // Seven names make six keys. "Zed" comes first because capitals sort before small letters byte
    // by byte.
    const Dictionary::KeyOrder order({ "sun", "memo", "altimer", "offSecond", "memo", "Zed", "year" });
    EXPECT_EQ(order.keys(), (std::vector<std::string> { "Zed", "altimer", "memo", "offSecond", "sun", "year" }))
        << "sorted byte by byte, the repeated key once";
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> before;
    } cases[] = {
        { "empty", {} },
        { "holding keys before, between and equal to the new ones", { { "year", 9 }, { "aaa", 1 }, { "mon", 2 }, { "zzz", 3 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int destroyed = 0;
        RefPtr<Dictionary> filled = RefPtr<Dictionary>::adopt(new Dictionary);
        RefPtr<Dictionary> expected = RefPtr<Dictionary>::adopt(new Dictionary);
        for (const auto& [key, number] : c.before) {
            // The same object goes into both dictionaries, so the comparison by pointer further
            // down also holds for keys that the fill leaves alone.
            Integer* value = Integer::create(number);
            filled->setObject(value, key);
            expected->setObject(value, key);
        }
        std::vector<RefPtr<Ref>> values;
        // Index 3 is "offSecond" in sorted order; its null checks that an absent value is skipped.
        // The other five are tracked.
        for (std::size_t i = 0; i < order.keys().size(); ++i)
            values.push_back(i == 3 ? nullptr : RefPtr<Ref>::adopt(new Tracked(&destroyed)));
        // The expected dictionary has to be filled first, because the block fill empties the
        // vector.
        for (std::size_t i = 0; i < order.keys().size(); ++i) {
            if (values[i])
                expected->setObject(values[i].get(), order.keys()[i]);
        }
        filled->setObjects(order, values);
        EXPECT_EQ(filled->allKeys(), expected->allKeys());
        for (const auto& [key, value] : expected->items())
            EXPECT_EQ(filled->objectForKey(key), value.get()) << key;
        for (const RefPtr<Ref>& value : values)
            EXPECT_EQ(value, nullptr) << "every reference is taken over";
        EXPECT_EQ(filled->objectForKey("offSecond"), nullptr) << "a null value sets nothing";
        // Released before the filled one: a count still at 0 shows that the fill kept references
        // of its own.
        expected = nullptr;
        EXPECT_EQ(destroyed, 0);
        filled = nullptr;
        EXPECT_EQ(destroyed, 5) << "the filled dictionary held the only references";
    }
    Director::get().mainLoop(0);
}

// Conversion works one way: the text "42" reads as the number 42, but a stored Integer read as
// text gives the fallback. An absent key gives the fallback too, or null when asked for as an
// object.
TEST(Values, DictionaryReadsTypedValuesWithFallbacks)
{
    RefPtr<Dictionary> row = RefPtr<Dictionary>::adopt(new Dictionary);
    row->setObject(String::create("memo text"), "memo");
    row->setObject(Integer::create(7), "day");
    row->setObject(String::create("42"), "number");
    EXPECT_EQ(row->stringForKey("memo"), "memo text");
    EXPECT_EQ(row->intForKey("day"), 7);
    EXPECT_EQ(row->intForKey("number"), 42);
    EXPECT_EQ(row->intForKey("absent", -5), -5);
    EXPECT_EQ(row->stringForKey("day", "none"), "none");
    EXPECT_EQ(row->objectForKey("absent"), nullptr);
    Director::get().mainLoop(0);
}

} // namespace
