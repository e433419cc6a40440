# Build conventions shared by every target of the project.

function(vb_add_subdirectories parent)
    file(GLOB children CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE "${PROJECT_SOURCE_DIR}/${parent}"
         "${PROJECT_SOURCE_DIR}/${parent}/*")
    list(SORT children)
    foreach(child IN LISTS children)
        if(child STREQUAL "support" AND parent STREQUAL "tests")
            continue()
        endif()
        if(EXISTS "${PROJECT_SOURCE_DIR}/${parent}/${child}/CMakeLists.txt")
            add_subdirectory("${parent}/${child}")
        endif()
    endforeach()
endfunction()

function(vb_warnings target)
    if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
                               $<IF:$<CXX_COMPILER_ID:GNU>,-Wshadow=local,-Wshadow>
                               -Wnon-virtual-dtor -Wimplicit-fallthrough
                               # GCC 12 reports false -Wrestrict hits inside std::string at -O3.
                               $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
        if(VB_WERROR)
            target_compile_options(${target} PRIVATE -Werror)
        endif()
    elseif(MSVC)
        target_compile_options(${target} PRIVATE /W4 /utf-8)
    endif()
    if(VB_FUZZ)
        target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer)
        target_link_options(${target} PRIVATE -fsanitize=address)
    endif()
endfunction()

# Sources of a library: the .cpp files of the calling folder (not its
# subfolders), main.cpp excepted.
function(vb_glob_sources out)
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# vb_core_library(vb_isis DEPS vb_foundation ...) — a Qt-free static library
# made of the .cpp files of the calling folder.
function(vb_core_library name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    vb_glob_sources(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    vb_warnings(${name})
endfunction()

# vb_ui_library(vb_career_ui DEPS vb_career ...) — a Qt Widgets static library
# made of the .cpp files of the calling folder (usually src/<subsystem>/ui).
function(vb_ui_library name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    vb_glob_sources(sources)
    add_library(${name} STATIC ${sources})
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON AUTOUIC ON)
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC Qt6::Widgets Qt6::PrintSupport Qt6::Svg ${ARG_DEPS})
    vb_warnings(${name})
endfunction()

# vb_test(isis_tests DEPS vb_isis ...) — one GoogleTest executable made of the
# .cpp files of the calling folder, registered with CTest. Tests find the
# shared reference data through VB_SHARED_DIR and always use the offscreen
# Qt platform.
function(vb_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE vb_test_support GTest::gtest_main GTest::gmock ${ARG_DEPS})
    if(VB_BUILD_UI)
        set_target_properties(${name} PROPERTIES AUTOMOC ON)
    endif()
    vb_warnings(${name})
    add_test(NAME ${name} COMMAND ${name})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 900)
    endif()
    set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VB_SHARED_DIR=${VB_SHARED_DIR};VB_BIN_DIR=${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
endfunction()

# vb_tool(vbisis main.cpp DEPS vb_isis) — a command-line tool in build/bin.
function(vb_tool name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    if(VB_BUILD_UI)
        set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
    endif()
    vb_warnings(${name})
endfunction()

# vb_benchmark(isis_bench bench.cpp DEPS vb_isis) — a Google Benchmark program.
function(vb_benchmark name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE benchmark::benchmark ${ARG_DEPS})
    vb_warnings(${name})
endfunction()

# vb_fuzzer(fuzz_record_reader fuzz.cpp DEPS vb_isis) — a libFuzzer target
# (configure a separate build with clang and -DVB_FUZZ=ON; see scripts/fuzz.sh).
function(vb_fuzzer name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address)
    vb_warnings(${name})
endfunction()

# Everything under resources/ is compiled into the vb_resources library and
# reached with vb::resources::find("strings/en-US.txt") (foundation/resources.h).
function(vb_resource_library)
    add_executable(vb_embedder "${PROJECT_SOURCE_DIR}/cmake/embedder.cpp")
    set_target_properties(vb_embedder PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/buildtools")
    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}/resources"
         "${PROJECT_SOURCE_DIR}/resources/*")
    list(FILTER files EXCLUDE REGEX "(^|/)\\.")
    list(SORT files)
    set(list_file "${CMAKE_BINARY_DIR}/generated/resource_files.txt")
    string(REPLACE ";" "\n" file_lines "${files}")
    file(CONFIGURE OUTPUT "${list_file}" CONTENT "${file_lines}\n")
    set(deps "")
    foreach(f IN LISTS files)
        list(APPEND deps "${PROJECT_SOURCE_DIR}/resources/${f}")
    endforeach()
    set(out "${CMAKE_BINARY_DIR}/generated/resources_data.cpp")
    add_custom_command(OUTPUT "${out}"
        COMMAND vb_embedder "${PROJECT_SOURCE_DIR}/resources" "${list_file}" "${out}"
        DEPENDS vb_embedder ${deps} "${list_file}"
        COMMENT "Embedding resources")
    add_library(vb_resources STATIC "${out}")
    target_include_directories(vb_resources PUBLIC "${PROJECT_SOURCE_DIR}/src")
endfunction()

# The tools under tools/ that are installed with the program: all but the
# ones the project's developers use themselves (pictures for the issues).
function(vb_installed_tools out)
    file(GLOB dirs LIST_DIRECTORIES true RELATIVE "${PROJECT_SOURCE_DIR}/tools" "${PROJECT_SOURCE_DIR}/tools/*")
    set(tools "")
    foreach(dir IN LISTS dirs)
        if(EXISTS "${PROJECT_SOURCE_DIR}/tools/${dir}/CMakeLists.txt" AND NOT dir STREQUAL "vbshots")
            list(APPEND tools ${dir})
        endif()
    endforeach()
    set(${out} ${tools} PARENT_SCOPE)
endfunction()
