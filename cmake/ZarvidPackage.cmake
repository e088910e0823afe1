# The Debian package: `cpack -G DEB` in the build folder (script/package) makes
# zarvid_<version>_<arch>.deb of what the install rules put under /usr.
#
# The dependencies are named by hand rather than by dpkg-shlibdeps: the program
# links the JVM's libjvm.so, which no package describes with shlibs, and the
# Java part needs a runtime and the SQLite JDBC driver that no ELF file names.
set(CPACK_PACKAGE_NAME zarvid)
set(CPACK_PACKAGE_VENDOR "Brellix")
set(CPACK_PACKAGE_CONTACT "Brellix <zarvid@brellix.com>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "alarms and countdown timers with a memo and a sound")
set(CPACK_PACKAGE_DESCRIPTION "Zarvid keeps alarms and countdown timers in one scrolling list.
Alarms ring once or repeat (yearly, monthly, on the last day of the month,
daily, hourly or on chosen weekdays); timers count down up to 999 days. Each
entry has a memo and its own sound, and a ringing screen snoozes or dismisses
it. Texts in Korean, English and Japanese.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${ZARVID_HOMEPAGE})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# CPack asks dpkg, which names the build machine's architecture: a cross build's package is the target's.
if(CMAKE_CROSSCOMPILING AND ZARVID_TARGET_DEB_ARCH)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${ZARVID_TARGET_DEB_ARCH})
endif()
# Debug information stays in the build.
set(CPACK_STRIP_FILES ON)
# The JVM is linked at its Debian place (the program's RUNPATH names it), so the
# runtime is OpenJDK 17's own package, not any Java runtime.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1, \
libsdl2-2.0-0, libsdl2-image-2.0-0, libsdl2-mixer-2.0-0, libfreetype6, libsqlite3-0, libcurl4, libpugixml1v5, libsystemd0, libical3, \
libgles2, libegl1, libegl-mesa0, libgl1-mesa-dri, \
openjdk-17-jre-headless, libxerial-sqlite-jdbc-java")
# Desktop notifications without a notification server on the session bus, the project's web page and the
# ringing volume go through these when present.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libnotify-bin, xdg-utils, pulseaudio-utils | wireplumber")
# Packaging takes what was built: cpack (and `make install`) do not build the
# whole project first, so the package test stays quick; script/package builds.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON CACHE BOOL "install and cpack take what was built" FORCE)
# Only the installed tree: no build-tree files, no tests.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/")
include(CPack)
