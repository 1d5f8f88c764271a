# libdeflate, the archive writer's compressor, as the target Libdeflate::Libdeflate: a static
# library compiled here from Debian's source of the version the project was measured with
# (scripts/fetch-libdeflate, once for all build folders), for Linux and Windows alike.
#
# Built rather than taken from the system's shared library: the same code on both platforms (no
# Windows package exists), and compiled as the library's own makefile compiles it, the compressor
# runs about a sixth faster on documents than Debian's packaged build (measured: level 5 on a mail
# store, 0.96 s against 1.12 s per 90 MB), which is most of an archive's time.
set(TARNWICK_SOURCES_DIR ${PROJECT_SOURCE_DIR}/build/sources CACHE PATH
    "Where downloaded third-party sources are kept, shared by all build folders")
execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/fetch-libdeflate ${TARNWICK_SOURCES_DIR}
                OUTPUT_VARIABLE _libdeflate_dir OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "Could not fetch the libdeflate source (scripts/fetch-libdeflate)")
endif()
file(GLOB _libdeflate_sources ${_libdeflate_dir}/lib/*.c ${_libdeflate_dir}/lib/x86/*.c)
add_library(libdeflate_static STATIC ${_libdeflate_sources})
# Its own flags, whatever the build type or sanitizers of the project: the compressor is never
# what a debug build or the sanitizers look into, and unoptimised it would slow every test.
set_property(TARGET libdeflate_static PROPERTY COMPILE_OPTIONS -O2 -fomit-frame-pointer)
set_target_properties(libdeflate_static PROPERTIES C_STANDARD 99 C_EXTENSIONS OFF)
target_include_directories(libdeflate_static SYSTEM PUBLIC ${_libdeflate_dir})
add_library(Libdeflate::Libdeflate ALIAS libdeflate_static)
