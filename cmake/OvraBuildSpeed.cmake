# How the build stays short on a small machine: a fast linker, and none of the
# generated steps whose output nothing uses. Included by the top-level CMakeLists
# before any target; ovra_trim_generated_steps runs after the last one.

# lld links the many test executables in a fraction of GNU ld's time. (Debian 12's
# mold 1.10 is faster still, but when a binary with thread-local data has its
# writable segment start on a page boundary, mold begins the RELRO segment on the
# unmapped page before it and the loader refuses the program: "cannot apply
# additional memory protection after relocation".) A build without lld
# (OVRA_LLD=OFF, or lld not installed) links with the compiler's default.
option(OVRA_LLD "Link with lld when it is installed" ON)
if(OVRA_LLD)
    include(CheckLinkerFlag)
    check_linker_flag(CXX -fuse-ld=lld OVRA_LINKER_TAKES_LLD)
    if(OVRA_LINKER_TAKES_LLD)
        add_link_options(-fuse-ld=lld)
    endif()
endif()

# There are no Qt Designer forms, so AUTOUIC would only scan every source for them.
set(CMAKE_AUTOUIC OFF)

# With Qt's shared libraries, qmlimportscanner runs for each executable only to
# write a deploy script for qt_generate_deploy_qml_app_script, which packaging does
# not use (the Debian packages depend on Qt's QML modules instead). Declaring the
# property inherited lets one directory setting skip the scan for every executable,
# the tests that a newcomer adds included.
define_property(TARGET PROPERTY QT_QML_MODULE_NO_IMPORT_SCAN INHERITED
    BRIEF_DOCS "Skip qmlimportscanner for this target"
    FULL_DOCS "Inherited from the directory, so that every executable of the project skips the scan.")
set_property(DIRECTORY PROPERTY QT_QML_MODULE_NO_IMPORT_SCAN TRUE)

# qt_add_qml_module and qt_add_resources create helper object libraries (the
# compiled resources, the qmlcache loader, the plugin's init object) that inherit
# AUTOMOC but hold only generated code without Q_OBJECT: each would cost one moc
# scan and one empty compile. Call once, after every add_subdirectory.
function(ovra_trim_generated_steps)
    set(dirs ${PROJECT_SOURCE_DIR})
    while(dirs)
        list(POP_FRONT dirs dir)
        get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
        list(APPEND dirs ${subdirs})
        get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS targets)
            if(target MATCHES "_resources_[0-9]+$|_qmlcache$|plugin_init$")
                get_target_property(type ${target} TYPE)
                if(type STREQUAL "OBJECT_LIBRARY")
                    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
                endif()
            endif()
        endforeach()
    endwhile()
endfunction()
