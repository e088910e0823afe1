# Cross builds for 64-bit ARM Linux, the processor of the Linux phones, on a Debian build machine:
# crossbuild-essential-arm64's compilers and the :arm64 development packages of multiarch
# (dpkg --add-architecture arm64). script/cross-test arm64 installs them and builds with this file:
#   cmake -S . -B build-arm64 --toolchain cmake/toolchains/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
# Debian's names for the target: its multiarch folder and its package architecture.
set(ZARVID_TARGET_MULTIARCH aarch64-linux-gnu)
set(ZARVID_TARGET_DEB_ARCH arm64)

set(CMAKE_C_COMPILER ${ZARVID_TARGET_MULTIARCH}-gcc)
set(CMAKE_CXX_COMPILER ${ZARVID_TARGET_MULTIARCH}-g++)

# Multiarch keeps the target's libraries beside the build machine's under /usr rather than in a sysroot:
# find_library and find_package search /usr/lib/aarch64-linux-gnu by the library architecture, and
# Debian's pkg-config wrapper reads the target's .pc files only. Programs (python3, javac, oggenc) are
# the build machine's own, as in a native build.
set(CMAKE_LIBRARY_ARCHITECTURE ${ZARVID_TARGET_MULTIARCH})
set(PKG_CONFIG_EXECUTABLE ${ZARVID_TARGET_MULTIARCH}-pkg-config CACHE FILEPATH "pkg-config for the target")

# The Java part is bytecode, compiled by the build machine's JDK; the core links the target's JVM, whose
# JDK is another one (cmake/ZarvidJni.cmake takes jni.h and libjvm from here).
set(ZARVID_TARGET_JAVA_HOME /usr/lib/jvm/java-17-openjdk-${ZARVID_TARGET_DEB_ARCH})

# Target programs that the build runs (the packaged database's maker) and the tests run under qemu-user.
# Multiarch installs the target's own loader and C library (/lib/ld-linux-aarch64.so.1), so qemu needs
# no prefix; "-L /" also overrides a QEMU_LD_PREFIX from the environment. The cross compiler's copy in
# /usr/aarch64-linux-gnu is another build of the C library than the one the :arm64 packages are linked
# with, and a JVM started with that loader hangs before its first line.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /)
