# What keeps the build short on a two-core machine, without changing what is built or tested.
# Nearly all of a file's compile time here is spent parsing Qt's and the standard library's
# headers (150,000 to 200,000 lines for a file that uses widgets), so:
#
# - each library of several files is compiled as a few unity files, which parse those headers once
#   for several files;
# - the tests' own files are compiled at -O1 without debug information (the code under test keeps
#   the build type's flags): a test file's code generation and debug information cost a third of
#   its time;
# - the gold linker links the many test programs in half the time of the default one.
#
# Not for the sanitizers' build, which wants its debug information and its own flags. A precompiled
# header of Qt's headers was tried and measured slower: GCC reads the whole 190–390 MB file for
# every file that uses it, which costs a small file more than its parsing.
include(CheckLinkerFlag)

set(MELVORIN_CONSTRUCTION_RAPIDE OFF)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT MELVORIN_SANITIZE)
    set(MELVORIN_CONSTRUCTION_RAPIDE ON)
endif()

if(MELVORIN_CONSTRUCTION_RAPIDE AND UNIX)
    check_linker_flag(CXX "-fuse-ld=gold" MELVORIN_LIEUR_GOLD)
    if(MELVORIN_LIEUR_GOLD)
        add_link_options(-fuse-ld=gold)
    endif()
endif()

# A library of ours compiled as unity files of a few sources each.
function(melvorin_compilation_unifiee cible)
    if(MELVORIN_CONSTRUCTION_RAPIDE)
        set_target_properties(${cible} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    endif()
endfunction()

# A test program: its own files at -O1 without debug information.
function(melvorin_compilation_de_test cible)
    if(MELVORIN_CONSTRUCTION_RAPIDE)
        target_compile_options(${cible} PRIVATE -O1 -g0)
    endif()
endfunction()
