# Helpers shared by every folder's CMakeLists.txt.

set(KALMORA_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)
if(KALMORA_WERROR)
  list(APPEND KALMORA_WARNINGS -Werror)
endif()

# The LLVM linker, when installed (scripts/setup.sh), links a test program in
# a third of the time of the GNU one.
find_program(KALMORA_LLD ld.lld)
if(KALMORA_LLD AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_link_options(-fuse-ld=lld)
endif()

# Debug information: "full" (-g) for a developer; "lines" (-g1: the file and
# line of every address, enough for a backtrace) where nobody debugs, as in
# CI (.ci/run): it compiles and links faster.
set(KALMORA_DEBUG_INFO full CACHE STRING "Debug information: full or lines")
set_property(CACHE KALMORA_DEBUG_INFO PROPERTY STRINGS full lines)
if(KALMORA_DEBUG_INFO STREQUAL "lines")
  foreach(flags CMAKE_CXX_FLAGS_RELWITHDEBINFO CMAKE_CXX_FLAGS_DEBUG CMAKE_C_FLAGS_RELWITHDEBINFO CMAKE_C_FLAGS_DEBUG)
    string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2" ${flags} "${${flags}}")
  endforeach()
elseif(KALMORA_LLD AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  # Every test program links the libraries it tests with their full debug
  # information; compressed, a build folder takes less than half the disk.
  add_link_options(-Wl,--compress-debug-sections=zlib)
endif()

# Precompiled headers of Qt Core, shared by every target that asks for them.
set(KALMORA_PCH_CORE <QtCore/QString> <QtCore/QByteArray> <QtCore/QList> <QtCore/QHash>
    <QtCore/QMap> <QtCore/QDir> <QtCore/QFile> <QtCore/QFileInfo> <QtCore/QObject>
    <vector> <map> <set> <string> <memory> <functional> <optional> <algorithm>)
set(KALMORA_PCH_WIDGETS ${KALMORA_PCH_CORE} <QtWidgets/QWidget> <QtWidgets/QDialog>
    <QtWidgets/QLabel> <QtWidgets/QPushButton> <QtWidgets/QLayout> <QtWidgets/QMessageBox>)

# One precompiled header per kind of target, built once by a host library and
# reused by every target of that kind (building one per target doubled the
# cold build time).
# A precompiled header is used only as the first thing a unit includes, so
# what every test unit needs first (the printers of Qt values) is part of it.
# Beside it, the headers most test files include that change seldom: the
# table engine and the code pages (none of the window's state, so that a
# change there still rebuilds only the tests that include it).
set(KALMORA_PCH_TEST_COMMON <gtest/gtest.h> "${CMAKE_SOURCE_DIR}/tests/support/QtPrinters.h" <QtCore/QDirIterator>
    <QtCore/QTemporaryDir> "${CMAKE_SOURCE_DIR}/src/platform/base/CodePage.h"
    "${CMAKE_SOURCE_DIR}/src/platform/dbf/Table.h")
set(KALMORA_PCH_TEST ${KALMORA_PCH_CORE} ${KALMORA_PCH_TEST_COMMON})
set(KALMORA_PCH_TEST_WIDGETS ${KALMORA_PCH_WIDGETS} <QtWidgets/QLineEdit> <QtWidgets/QCheckBox> <QtWidgets/QComboBox>
    <QtTest/QTest> ${KALMORA_PCH_TEST_COMMON})
file(WRITE "${CMAKE_BINARY_DIR}/pch_host.cpp" "// Host of a shared precompiled header.\n")
function(kalmora_pch_host name headers)
  add_library(${name} STATIC "${CMAKE_BINARY_DIR}/pch_host.cpp")
  target_link_libraries(${name} PRIVATE ${ARGN})
  target_compile_options(${name} PRIVATE ${KALMORA_WARNINGS})
  target_precompile_headers(${name} PRIVATE ${${headers}})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
endfunction()
kalmora_pch_host(k_pch_core KALMORA_PCH_CORE Qt6::Core)
kalmora_pch_host(k_pch_widgets KALMORA_PCH_WIDGETS Qt6::Widgets)

# Options of the libraries' and programs' code after the build type's own:
# empty for a developer; CI (.ci/run) optimizes less, since it runs the tests
# once and never the benchmarks.
set(KALMORA_CODE_OPTIONS "" CACHE STRING "Compile options of library and program code")
# Options of the windows' code (the widget libraries and programs) after
# those: empty for a developer; CI compiles the code the tests spend little
# time in with less optimization.
set(KALMORA_WIDGETS_CODE_OPTIONS "" CACHE STRING "Compile options of widget library and program code")
# Options of the other libraries' code after those, but for the libraries the
# tests spend their time in (KALMORA_HOT_LIBRARIES: the tables, the engine,
# the pricing of positions, the base generator): empty for a developer; CI
# compiles that code as it compiles the windows'.
set(KALMORA_COLD_CODE_OPTIONS "" CACHE STRING "Compile options of library code the tests spend little time in")
set(KALMORA_HOT_LIBRARIES k_platform_base k_platform_dbf k_core k_schema k_domain k_basefiles k_pricing k_calculation
    k_regions k_regions_model k_indices k_checks k_pricechecks k_transport k_positions k_basegen kalmora-mkbase)
target_compile_options(k_pch_core PRIVATE ${KALMORA_CODE_OPTIONS} ${KALMORA_COLD_CODE_OPTIONS})
target_compile_options(k_pch_widgets PRIVATE ${KALMORA_CODE_OPTIONS} ${KALMORA_WIDGETS_CODE_OPTIONS})
if(KALMORA_COLD_CODE_OPTIONS)
  kalmora_pch_host(k_pch_core_hot KALMORA_PCH_CORE Qt6::Core)
  target_compile_options(k_pch_core_hot PRIVATE ${KALMORA_CODE_OPTIONS})
endif()

# Test code is compiled without optimization: optimizing it costs most of the
# build (the test macros expand to much code) and gains a test run nothing,
# since the code under test comes optimized from the libraries.
set(KALMORA_TEST_OPTIONS -O0 CACHE STRING "Compile options of test code")
# The compiler of the test code (and of its precompiled headers), when it is
# another than the project's: CI (.ci/run) takes clang++, whose unoptimized
# code costs half of GCC's time. Empty: the project's compiler. The libraries
# under test are compiled by the project's compiler either way.
set(KALMORA_TEST_COMPILER "" CACHE STRING "C++ compiler of the test code (empty: the project's)")
if(KALMORA_TEST_COMPILER)
  find_program(KALMORA_TEST_COMPILER_PATH NAMES "${KALMORA_TEST_COMPILER}" REQUIRED)
endif()
function(kalmora_test_compiler target)
  if(KALMORA_TEST_COMPILER)
    set(cache none)
    if(CMAKE_CXX_COMPILER_LAUNCHER)
      set(cache "${CMAKE_CXX_COMPILER_LAUNCHER}")
    endif()
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
                          "${CMAKE_SOURCE_DIR}/cmake/test-compiler.sh;${KALMORA_TEST_COMPILER_PATH};${cache}")
  endif()
endfunction()

# Benchmarks are measured optimized. Where they are only compiled to see that
# they still build (CI: .ci/run sets -O0 and KALMORA_BENCH_COMPILE_ONLY), their
# own units skip the optimizer; the libraries they time are compiled as always.
set(KALMORA_BENCH_OPTIONS "" CACHE STRING "Compile options of benchmark code")

# moc runs only for the headers that declare Qt meta-objects: those the
# target lists and those beside its sources, as AUTOMOC finds them. With unity
# builds their code is compiled in the target's batches: AUTOMOC's own file of
# generated code is a unit apart, which loads the precompiled header once more
# (two thirds of a second a target), and its scan of the sources is a step of
# its own. A header that gets its first Q_OBJECT needs a new configure run.
function(kalmora_automoc target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(headers "")
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${dir}")
    if(source MATCHES "\\.cpp$")
      # The meta-object code of a class declared in a unit would need the
      # unit's own moc file, which the batches do not compile.
      if(EXISTS "${source}")
        file(STRINGS "${source}" hits REGEX "Q_OBJECT|Q_GADGET" LIMIT_COUNT 1)
        if(hits AND KALMORA_UNITY)
          message(FATAL_ERROR "${source}: declare its Qt meta-object classes in a header")
        endif()
      endif()
      string(REGEX REPLACE "\\.cpp$" ".h" source "${source}")
    endif()
    if(source MATCHES "\\.h$" AND EXISTS "${source}" AND NOT source IN_LIST headers)
      file(STRINGS "${source}" hits REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
      if(hits)
        list(APPEND headers "${source}")
      endif()
    endif()
  endforeach()
  if(NOT headers OR NOT KALMORA_UNITY)
    set(meta OFF)
    if(headers)
      set(meta ON)
    endif()
    set_target_properties(${target} PROPERTIES AUTOMOC ${meta})
    return()
  endif()
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${target}_moc")
  set(includes "$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>")
  set(defines "$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>")
  set(options "$<$<BOOL:${defines}>:-D$<JOIN:$<REMOVE_DUPLICATES:${defines}>,\n-D>\n>")
  string(APPEND options "$<$<BOOL:${includes}>:-I$<JOIN:$<REMOVE_DUPLICATES:${includes}>,\n-I>\n>")
  file(GENERATE OUTPUT "${out}/options" CONTENT "${options}")
  set(mocs "")
  foreach(header IN LISTS headers)
    get_filename_component(name "${header}" NAME_WE)
    # Two headers of one name in different folders of a target.
    string(MD5 tag "${header}")
    string(SUBSTRING "${tag}" 0 6 tag)
    set(moc "${out}/moc_${name}_${tag}.cpp")
    add_custom_command(OUTPUT "${moc}" COMMAND Qt6::moc "@${out}/options" -o "${moc}" "${header}"
                       DEPENDS "${header}" "${out}/options" Qt6::moc VERBATIM)
    list(APPEND mocs "${moc}")
  endforeach()
  set_source_files_properties(${mocs} PROPERTIES SKIP_AUTOMOC ON SKIP_AUTOUIC ON)
  target_sources(${target} PRIVATE ${mocs})
endfunction()

# Unity builds: the sources of a target are compiled in batches, which cuts
# the cost of parsing the same Qt headers again for every file and of loading
# the precompiled header (a third of a second a unit) and of emitting the same
# inline functions: batches of 16 cost a sixth less than batches of 8.
option(KALMORA_UNITY "Unity builds" ON)
set(KALMORA_UNITY_BATCH 16 CACHE STRING "Sources per unity batch")
# Targets whose files declare file-local names alike that a batch of 16 brings
# together: batches of 8.
set(KALMORA_SMALL_UNITY_TARGETS k_basegen)
# A test unit spends most of its time on what its files share (headers, the
# test framework's templates, the inline functions they emit), so a test
# program's files are compiled in larger batches.
set(KALMORA_TEST_UNITY_BATCH 32 CACHE STRING "Sources per unity batch of a test program")

function(kalmora_target_setup target)
  cmake_parse_arguments(A "WIDGETS;TEST;BENCH" "" "" ${ARGN})
  target_compile_options(${target} PRIVATE ${KALMORA_WARNINGS})
  if(A_TEST)
    target_compile_options(${target} PRIVATE ${KALMORA_TEST_OPTIONS})
  elseif(NOT A_BENCH)
    target_compile_options(${target} PRIVATE ${KALMORA_CODE_OPTIONS})
    if(A_WIDGETS)
      target_compile_options(${target} PRIVATE ${KALMORA_WIDGETS_CODE_OPTIONS})
    elseif(NOT target IN_LIST KALMORA_HOT_LIBRARIES)
      target_compile_options(${target} PRIVATE ${KALMORA_COLD_CODE_OPTIONS})
    endif()
  endif()
  # A precompiled header is used only with the options it was made with.
  set(bench_options ${KALMORA_BENCH_OPTIONS})
  set(bench_headers KALMORA_PCH_CORE)
  if(KALMORA_BENCH_COMPILE_ONLY)
    # Compiled only, the benchmarks spend their time on the headers most of
    # them include: parsed once here.
    set(KALMORA_PCH_BENCH ${KALMORA_PCH_CORE} <benchmark/benchmark.h> "${CMAKE_SOURCE_DIR}/bench/common/GeneratedBase.h"
        "${CMAKE_SOURCE_DIR}/src/platform/dbf/Table.h")
    set(bench_headers KALMORA_PCH_BENCH)
  endif()
  set(bench_pch OFF)
  if(A_BENCH AND (bench_options OR KALMORA_BENCH_COMPILE_ONLY))
    target_compile_options(${target} PRIVATE ${bench_options})
    set(bench_pch ON)
    if(KALMORA_BENCH_COMPILE_ONLY)
      # Only the front end (parsing, templates, its warnings), no code: a
      # third less than GCC's intermediate code (-flto), though an unused
      # file-local function goes unreported (a developer's build reports it).
      set(launcher "${CMAKE_SOURCE_DIR}/cmake/syntax-only.sh")
      if(KALMORA_TEST_COMPILER)
        # By the test code's compiler, with its header made there too: clang
        # reads the header in a tenth of a second where GCC takes 0.8 s, most
        # of a benchmark's check.
        list(APPEND launcher "${CMAKE_SOURCE_DIR}/cmake/test-compiler.sh" "${KALMORA_TEST_COMPILER_PATH}" none)
      endif()
      set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "${launcher}")
    endif()
    if(NOT TARGET k_pch_bench)
      kalmora_pch_host(k_pch_bench ${bench_headers} Qt6::Core)
      target_include_directories(k_pch_bench PRIVATE "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}/bench"
                                                     "${CMAKE_SOURCE_DIR}/tests" "${CMAKE_BINARY_DIR}/bench")
      target_compile_options(k_pch_bench PRIVATE ${bench_options})
      if(KALMORA_BENCH_COMPILE_ONLY)
        kalmora_test_compiler(k_pch_bench)
      endif()
    endif()
  endif()
  kalmora_automoc(${target})
  if(KALMORA_UNITY)
    set(batch ${KALMORA_UNITY_BATCH})
    if(A_TEST)
      set(batch ${KALMORA_TEST_UNITY_BATCH})
    elseif(target IN_LIST KALMORA_SMALL_UNITY_TARGETS AND batch GREATER 8)
      set(batch 8)
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
    # In a batch every source is an included file, so a fixture in an
    # anonymous namespace would count as a type of a header.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  if(A_TEST AND NOT TARGET k_pch_test)
    kalmora_pch_host(k_pch_test KALMORA_PCH_TEST Qt6::Core GTest::gtest)
    kalmora_pch_host(k_pch_test_widgets KALMORA_PCH_TEST_WIDGETS Qt6::Widgets GTest::gtest)
    target_include_directories(k_pch_test PRIVATE "${CMAKE_SOURCE_DIR}/src")
    target_include_directories(k_pch_test_widgets PRIVATE "${CMAKE_SOURCE_DIR}/src")
    target_compile_options(k_pch_test PRIVATE ${KALMORA_TEST_OPTIONS})
    target_compile_options(k_pch_test_widgets PRIVATE ${KALMORA_TEST_OPTIONS})
    kalmora_test_compiler(k_pch_test)
    kalmora_test_compiler(k_pch_test_widgets)
  endif()
  if(A_TEST)
    kalmora_test_compiler(${target})
  endif()
  if(A_TEST AND A_WIDGETS)
    target_precompile_headers(${target} REUSE_FROM k_pch_test_widgets)
  elseif(A_TEST)
    target_precompile_headers(${target} REUSE_FROM k_pch_test)
  elseif(bench_pch)
    target_precompile_headers(${target} REUSE_FROM k_pch_bench)
  elseif(A_WIDGETS)
    target_precompile_headers(${target} REUSE_FROM k_pch_widgets)
  elseif(KALMORA_COLD_CODE_OPTIONS AND target IN_LIST KALMORA_HOT_LIBRARIES)
    target_precompile_headers(${target} REUSE_FROM k_pch_core_hot)
  else()
    target_precompile_headers(${target} REUSE_FROM k_pch_core)
  endif()
endfunction()

# kalmora_library(<name> [WIDGETS] [SOURCES files...] [DEPS libs...])
# Without SOURCES the .cpp and .h files of the current folder are taken.
function(kalmora_library name)
  cmake_parse_arguments(A "WIDGETS;SHARED" "" "SOURCES;DEPS" ${ARGN})
  if(NOT A_SOURCES)
    file(GLOB A_SOURCES CONFIGURE_DEPENDS
         "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  endif()
  # A folder of headers only (ports, thin readers) is an interface library.
  list(FILTER A_SOURCES EXCLUDE REGEX "^$")
  set(compiled ${A_SOURCES})
  list(FILTER compiled INCLUDE REGEX "\\.cpp$")
  if(NOT compiled)
    add_library(${name} INTERFACE ${A_SOURCES})
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE Qt6::Core ${A_DEPS})
    return()
  endif()
  if(A_SHARED)
    add_library(${name} SHARED ${A_SOURCES})
  else()
    add_library(${name} STATIC ${A_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC Qt6::Core ${A_DEPS})
  if(A_WIDGETS)
    target_link_libraries(${name} PUBLIC Qt6::Widgets)
    kalmora_target_setup(${name} WIDGETS)
  else()
    kalmora_target_setup(${name})
  endif()
endfunction()

# The program's allocator (KALMORA_JEMALLOC) for an executable.
function(kalmora_link_allocator target)
  if(KALMORA_JEMALLOC)
    target_link_libraries(${target} PRIVATE "${KALMORA_JEMALLOC_LIBRARY}")
  endif()
endfunction()

# kalmora_test(<name> [WIDGETS] [SOURCES files...] [DEPS libs...])
# One executable per test folder; tests are discovered when ctest runs.
# WIDGETS tests get a QApplication on the offscreen platform.
function(kalmora_test name)
  cmake_parse_arguments(A "WIDGETS;NO_MAIN" "" "SOURCES;DEPS" ${ARGN})
  if(NOT A_SOURCES)
    file(GLOB A_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  endif()
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests" "${CMAKE_SOURCE_DIR}/src")
  # Where the sources and the runnable tree are (tests/support/TestUi.h: sourceDir(), stageDir()).
  target_compile_definitions(${name} PRIVATE KALMORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}" KALMORA_STAGE_DIR="${KALMORA_STAGE}")
  if(A_WIDGETS)
    target_link_libraries(${name} PRIVATE k_testsupport_ui ${A_DEPS} GTest::gtest)
    kalmora_target_setup(${name} WIDGETS TEST)
  elseif(A_NO_MAIN)
    target_link_libraries(${name} PRIVATE k_testsupport ${A_DEPS} GTest::gtest)
    kalmora_target_setup(${name} TEST)
  else()
    target_link_libraries(${name} PRIVATE k_testsupport ${A_DEPS} GTest::gtest_main)
    kalmora_target_setup(${name} TEST)
  endif()
  # Labelled by the folder, so the run reports where its test time goes.
  file(RELATIVE_PATH label "${CMAKE_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "${label}")
endfunction()
