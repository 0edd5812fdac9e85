# What the browser build takes from elsewhere: SQLite compiled from its amalgamation
# (scripts/web.sh fetches it into SNIPER_SQLITE_DIR), nlohmann/json's headers from the
# host, and no threads (the page runs on the browser's main thread).
enable_language(C)
# Routines hand over to one another by tail call (symmetric transfer). clang 14 warns of
# the experimental coroutine header it needs, and takes a routine that starts itself anew
# for endless recursion.
# Only those required tail calls: clang 14 also turns ordinary calls in tail position into
# tail calls, and one passing a struct by value (a Vector3) hands over copies in the
# caller's frame, which the hand-over frees: the callee then reads other values (a ray
# cast down from the feet found the ground where it is not, so the player kept falling
# and the scope kept closing).
add_compile_options(-fexceptions -mtail-call -fno-optimize-sibling-calls
                    -Wno-deprecated-experimental-coroutine -Wno-infinite-recursion)
add_link_options(-fexceptions -mtail-call)

set(SNIPER_SQLITE_DIR "${CMAKE_SOURCE_DIR}/build/web-deps/sqlite" CACHE PATH
    "Folder with sqlite3.c and sqlite3.h")
if(NOT EXISTS "${SNIPER_SQLITE_DIR}/sqlite3.c")
    message(FATAL_ERROR "no sqlite3.c in ${SNIPER_SQLITE_DIR}: run scripts/web.sh, which fetches it")
endif()
add_library(sqlite3_wasm STATIC "${SNIPER_SQLITE_DIR}/sqlite3.c")
target_include_directories(sqlite3_wasm SYSTEM PUBLIC "${SNIPER_SQLITE_DIR}")
# One thread, no extensions loaded from files, no double-quoted string literals; no
# write-ahead log, so the store is one file for the page to copy into the browser's storage.
target_compile_definitions(sqlite3_wasm PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
                           SQLITE_DQS=0 SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_OMIT_WAL)
target_compile_options(sqlite3_wasm PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS sqlite3_wasm)

# The toolchain searches only its own sysroot; the one header folder is linked in from the
# host, not the whole /usr/include (whose C library headers would shadow the sysroot's).
find_path(SNIPER_NLOHMANN_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH)
if(NOT SNIPER_NLOHMANN_DIR)
    message(FATAL_ERROR "nlohmann/json.hpp not found (Debian: nlohmann-json3-dev)")
endif()
set(host_include "${CMAKE_BINARY_DIR}/host-include")
file(MAKE_DIRECTORY "${host_include}")
file(CREATE_LINK "${SNIPER_NLOHMANN_DIR}/nlohmann" "${host_include}/nlohmann" SYMBOLIC)
add_library(sniper_nlohmann INTERFACE)
target_include_directories(sniper_nlohmann SYSTEM INTERFACE "${host_include}")
add_library(nlohmann_json::nlohmann_json ALIAS sniper_nlohmann)
add_library(Threads::Threads INTERFACE IMPORTED)
