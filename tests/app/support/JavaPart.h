#pragma once
// The Java part with its test double in place, for tests that run with the Java classes.

#include "engine/jni/JniHelper.h"
#include "support/TestJvm.h"

#include <gtest/gtest.h>

#include <jni.h>

#include <sstream>
#include <string>
#include <vector>

namespace javapart {

// Starts the JVM and lets the test double load the core (once per process).
// Returns the VM the core held just before the JVM loaded it.
inline JavaVM* install()
{
    static JavaVM* before = [] {
        testjvm::vm();
        JavaVM* held = engine::JniHelper::getJavaVM();
        testjvm::hostCall("install");
        return held;
    }();
    return before;
}

// The calls the double has recorded since the last reset, one per line.
inline std::vector<std::string> calls()
{
    std::vector<std::string> lines;
    std::istringstream text(testjvm::hostString("calls"));
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}

class Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { install(); }
    void SetUp() override { testjvm::hostCall("reset"); }
    void TearDown() override { testjvm::expectNoPendingException(); }
};

} // namespace javapart
