# Debian's build flags, as dpkg-buildflags gives them to every package with all hardening on:
# optimisation and debug information, -fstack-protector-strong, _FORTIFY_SOURCE, format checks,
# and -z relro -z now. Run from the source folder, so that its -ffile-prefix-map makes the paths
# recorded in the binaries relative to it.
find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
foreach(kind CXXFLAGS CPPFLAGS LDFLAGS)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                ${DPKG_BUILDFLAGS} --get ${kind}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    set(debian_${kind} ${flags})
endforeach()
message(STATUS "Debian build flags: ${debian_CPPFLAGS} ${debian_CXXFLAGS}; ${debian_LDFLAGS}")
# The build folder, too, is recorded (as the folder each file was compiled in): mapped like the
# source folder, so that the package's bytes do not depend on where it was built.
add_compile_options(${debian_CPPFLAGS} ${debian_CXXFLAGS}
                    -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
add_link_options(${debian_LDFLAGS})
