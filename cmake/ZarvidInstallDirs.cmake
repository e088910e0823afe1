# Where an installed Zarvid keeps its parts, relative to the install prefix, and
# the app id that names its desktop files, icon and window class. The program
# finds each part relative to its own folder (shell/desktop/AppPaths), so the
# same relative paths serve every prefix and the Debian package.
include(GNUInstallDirs)

set(ZARVID_APP_ID com.brellix.zarvid)
set(ZARVID_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
# A private library: only the program and the Java part's loader look for it.
set(ZARVID_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR}/zarvid)
set(ZARVID_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/zarvid)
set(ZARVID_INSTALL_JAR ${ZARVID_INSTALL_DATADIR}/zarvid.jar)
set(ZARVID_INSTALL_RESOURCES ${ZARVID_INSTALL_DATADIR}/resources)
set(ZARVID_INSTALL_ICONDIR ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
# The icon the window shows, from the theme's sizes.
set(ZARVID_WINDOW_ICON_SIZE 64x64)
# The build tree's icons, made by tools/icons (packaging/).
set(ZARVID_BUILD_ICONDIR ${CMAKE_BINARY_DIR}/packaging/icons/hicolor)
