# Finds the JDK (javac, jar, jni.h, libjvm) for the including folder; the results
# are cached, so every folder that needs them includes this. Debian's JDK has no
# default-java link unless default-jdk is installed, so JAVA_HOME is taken from the
# javac on the PATH.

find_package(Java 17 REQUIRED COMPONENTS Development)
if(NOT JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
  get_filename_component(_zarvid_javac "${Java_JAVAC_EXECUTABLE}" REALPATH)
  get_filename_component(_zarvid_jdk_bin "${_zarvid_javac}" DIRECTORY)
  get_filename_component(JAVA_HOME "${_zarvid_jdk_bin}" DIRECTORY)
  set(JAVA_HOME "${JAVA_HOME}" CACHE PATH "JDK the project builds and runs the Java part with")
endif()
# A cross build compiles the Java part with the build machine's JDK but links the target's JVM: jni.h
# and libjvm come from the target's JDK (the toolchain file names it). Only the JVM: a headless JDK has
# no AWT library (libjawt comes with the full runtime), and nothing here draws with AWT.
if(CMAKE_CROSSCOMPILING AND ZARVID_TARGET_JAVA_HOME)
  set(JAVA_HOME ${ZARVID_TARGET_JAVA_HOME})
endif()
find_package(JNI REQUIRED COMPONENTS JVM)
# The java that runs the tests whose JVM loads the core (libzarvid.so): in a cross build the target's,
# under the emulator, as the build machine's JVM cannot load the target's library.
if(CMAKE_CROSSCOMPILING AND ZARVID_TARGET_JAVA_HOME)
  set(ZARVID_CORE_JAVA ${CMAKE_CROSSCOMPILING_EMULATOR} ${ZARVID_TARGET_JAVA_HOME}/bin/java)
else()
  set(ZARVID_CORE_JAVA ${Java_JAVA_EXECUTABLE})
endif()
include(UseJava)

# The one launcher through which the desktop program and the tests start their JVM.
if(NOT TARGET jvm_launcher)
  add_library(jvm_launcher STATIC ${PROJECT_SOURCE_DIR}/shell/desktop/JvmLauncher.cpp)
  target_include_directories(jvm_launcher PUBLIC ${PROJECT_SOURCE_DIR} ${JNI_INCLUDE_DIRS})
endif()

# zarvid_link_jvm(<target>): links libjvm and the launcher for programs that start a JVM in-process.
function(zarvid_link_jvm target)
  get_filename_component(_jvm_dir "${JAVA_JVM_LIBRARY}" DIRECTORY)
  target_link_libraries(${target} PRIVATE jvm_launcher ${JAVA_JVM_LIBRARY})
  set_property(TARGET ${target} APPEND PROPERTY BUILD_RPATH "${_jvm_dir}")
endfunction()
