// The one JVM launcher of the program and the tests: its options, and a refused second VM.

#include "shell/desktop/JvmLauncher.h"
#include "support/TestJvm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(JvmLauncherTest, PathsComeFirstThenTheOptionsInTheirOrder)
{
    desktop::JvmLauncher launcher;
    launcher.addOption("-Dzarvid.home=/home/u/.local/share/zarvid");
    launcher.addOptions("  -Xcheck:jni   -Xmx64m ");
    launcher.addOption("");
    launcher.addOptions("");
    launcher.setClassPath("/opt/zarvid/zarvid.jar");
    launcher.setLibraryPath("/opt/zarvid/lib");
    EXPECT_EQ(launcher.options(),
        (std::vector<std::string> { "-Djava.class.path=/opt/zarvid/zarvid.jar", "-Djava.library.path=/opt/zarvid/lib",
            "-Dzarvid.home=/home/u/.local/share/zarvid", "-Xcheck:jni", "-Xmx64m" }));
}

TEST(JvmLauncherTest, ASecondVmInTheProcessIsRefusedWithAReason)
{
    ASSERT_NE(testjvm::vm(), nullptr); // this process's VM, started through the same launcher
    desktop::JvmLauncher launcher;
    std::string error;
    EXPECT_EQ(launcher.start(&error), nullptr);
    EXPECT_EQ(error, "a Java VM already runs in this process");
}
