// An entry node whose dictionary comes from a source: made when asked for, given back with what was written into it.
#include "WidgetFixture.h"

#include "NodeCustom.h"

#include <map>
#include <string>

using namespace engine;

namespace {

using NodeCustomTest = WidgetFixture;

// Keeps one "value" per key, as a list's record table does.
class CountingSource final : public NodeCustom::DictSource {
public:
    Dictionary* makeDict(int key) override
    {
        // Counted before the key is tested, so a request answered with null counts as well.
        ++made;
        if (key < 0)
            return nullptr;
        // Returned with the reference it was created with, which passes to the caller; the first
        // test relies on this when it expects a count of 1.
        auto* dict = new Dictionary;
        // A key not seen before is entered in the map with the value 0.
        dict->setObject(Integer::create(values[key]), "value");
        return dict;
    }
    void takeBack(int key, const Dictionary& dict) override
    {
        ++takenBack;
        // Copies the value out, since the dictionary itself does not stay with the source.
        values[key] = dict.intForKey("value");
    }
    std::map<int, int> values;
    int made = 0;
    int takenBack = 0;
};

TEST_F(NodeCustomTest, ADictionaryIsMadeWhenFirstAskedForAndMadeAgainWithWhatWasWrittenOnceGivenBack)
{
    RefPtr<CountingSource> source = makeRef<CountingSource>();
    source->values[7] = 1;
    RefPtr<NodeCustom> node = NodeCustom::create();
    node->setDictSource(source.get(), 7);
    EXPECT_FALSE(node->holdsDict());
    EXPECT_EQ(source->made, 0) << "nothing is made before it is asked for";
    Dictionary* first = node->getDict();
    ASSERT_NE(first, nullptr);
    // Asking again returns the same object, so the source is not called a second time.
    EXPECT_EQ(node->getDict(), first);
    EXPECT_EQ(source->made, 1);
    EXPECT_EQ(first->referenceCount(), 1u) << "the node is its only holder";

    // The write goes to the dictionary alone; values[7] changes from 1 to 5 only when it is given
    // back, and the next getDict() builds a second dictionary from that 5.
    first->setObject(Integer::create(5), "value");
    EXPECT_TRUE(node->giveBackDict());
    EXPECT_FALSE(node->holdsDict());
    EXPECT_EQ(source->values[7], 5);
    EXPECT_EQ(node->getDict()->intForKey("value"), 5);
    EXPECT_EQ(source->made, 2);
}

TEST_F(NodeCustomTest, ADictionaryAnotherHolderHasTooIsKept)
{
    RefPtr<CountingSource> source = makeRef<CountingSource>();
    RefPtr<NodeCustom> node = NodeCustom::create();
    node->setDictSource(source.get(), 1);
    // This second reference is what makes giveBackDict() refuse and leave the dictionary with the
    // node.
    RefPtr<Dictionary> held = node->getDict();
    EXPECT_FALSE(node->giveBackDict());
    // What the other holder writes now still reaches the entry.
    held->setObject(Integer::create(9), "value");
    // The node is the only holder again, so giving back now works and carries the 9. The refused
    // attempt did not reach takeBack, hence a count of 1.
    held = nullptr;
    EXPECT_TRUE(node->giveBackDict());
    EXPECT_EQ(source->values[1], 9);
    EXPECT_EQ(source->takenBack, 1);
}

TEST_F(NodeCustomTest, AGivenDictionaryReplacesTheSourceAndIsNeverGivenBack)
{
    RefPtr<CountingSource> source = makeRef<CountingSource>();
    RefPtr<NodeCustom> node = NodeCustom::create();
    EXPECT_FALSE(node->giveBackDict()) << "nothing to give back without a source";
    // The source answers negative keys with null, and the node passes that on.
    node->setDictSource(source.get(), -1);
    EXPECT_EQ(node->getDict(), nullptr) << "a source with nothing for the key";
    auto* own = new Dictionary;
    node->setDict(own);
    EXPECT_FALSE(node->giveBackDict());
    EXPECT_EQ(node->getDict(), own);
    EXPECT_EQ(source->takenBack, 0);
    // Only the test's own reference remains, so setDict() also dropped the node's hold on the
    // source.
    EXPECT_EQ(source->referenceCount(), 1u) << "the node let the source go";
}

} // namespace
