/*
 * A small scene is built by hand and dumped as text, one line per label: the x and y of its centre
 * in the root's space, its opacity, a tab and its text. Labels that are hidden, empty or clipped
 * away must leave no line.
 */
#include "TextDump.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Node.h"
#include "engine/text/LabelTTF.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
LabelTTF* label(const char* text, float x, float y)
{
    // The font path is relative to the resource root, so the test sets that root before it makes a
    // label.
    LabelTTF* l = LabelTTF::create(text, "ccb/fonts/GodoM.ttf", 20);
    l->setAnchorPoint({ 0.5f, 0.5f });
    l->setPosition({ x, y });
    return l;
}
}

TEST(TextDump, ListsTheLabelsThatWouldBeDrawnWithTheirCentreAndOpacity)
{
    FileUtils::get().setResourceRoot(ZARVID_SOURCE_RESOURCES);
    RefPtr<Node> root = Node::create();
    Node* moved = Node::create();
    moved->setPosition({ 100, 50 });
    root->addChild(moved);
    moved->addChild(label("07:30", 10, 20));
    LabelTTF* faded = label("two\nlines", 300, 400);
    faded->setOpacity(70);
    root->addChild(faded);
    Node* hidden = Node::create();
    hidden->setVisible(false);
    hidden->addChild(label("behind a hidden parent", 0, 0));
    root->addChild(hidden);
    root->addChild(label("", 5, 5)); // nothing to read
    // A list's clipping container: a row scrolled out of its 200 x 100 view is not drawn.
    engine::ClippingNode* view = engine::ClippingNode::create(Node::create());
    view->setContentSize({ 200, 100 });
    // The view's offset adds to the label's own position, 400 + 100 and 0 + 50, which gives the
    // 500 50 expected below.
    view->setPosition({ 400, 0 });
    view->addChild(label("in view", 100, 50));
    view->addChild(label("scrolled away", 100, 150));
    root->addChild(view);

    EXPECT_EQ(shell::TextDump::of(root.get()),
        "110 70 255\t07:30\n"
        "300 400 70\ttwo\\nlines\n"
        "500 50 255\tin view\n");
    EXPECT_EQ(shell::TextDump::of(nullptr), "");
    EXPECT_FALSE(shell::TextDump::write(root.get(), "/proc/no-such-folder/texts.txt"));
    root = nullptr;
    AutoreleasePool::current().drain(); // no frame runs here to let the new nodes go
}
