# ovra_add_test(<name> SOURCES <files...> LIBS <targets...>)
# One Qt Test executable registered with CTest; runs offscreen so it never needs a display,
# and is compiled with assertions on.

# A test's own asserts (assert and Q_ASSERT, in its code and in the headers it
# instantiates) check it even in a Release build, where NDEBUG and QT_NO_DEBUG hide
# them. Its own code is optimised at -Og: at -O3 most of a test's compile time went
# to optimising the test driver, while the code under test, in the libraries, keeps
# the build's level (-Og still runs the analyses -Wall's warnings rest on).
set(OVRA_TEST_COMPILE_OPTIONS -UNDEBUG -UQT_NO_DEBUG $<$<NOT:$<CONFIG:Debug>>:-Og>)
function(ovra_add_test name)
    if(NOT OVRA_BUILD_TESTS)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    qt_add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
    target_compile_options(${name} PRIVATE ${OVRA_TEST_COMPILE_OPTIONS})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    # The suites that drive the whole client against a real server run longest. CTest
    # starts the costliest first, but a fresh build has no timings of its own yet:
    # without a cost, the longest of them may start last and leave one job running
    # it alone at the end.
    if("ovra_pagedriver" IN_LIST ARG_LIBS)
        set_tests_properties(${name} PROPERTIES COST 100)
    endif()
endfunction()
