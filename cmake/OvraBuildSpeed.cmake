# How the build stays short on a small machine: a fast linker, none of the
# generated steps whose output nothing uses, the common headers precompiled and
# the larger libraries compiled in batches. Included by the top-level CMakeLists
# before any target; ovra_trim_generated_steps, ovra_precompile_headers and
# ovra_unity_build run after the last one.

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

# Precompiled headers: the Qt, QCoro and standard headers most of the code includes
# are parsed once per kind of target instead of once per source file. Four host
# targets hold them: the server's (QtCore, QtSql, QtNetwork) and the client's
# (QtGui, QtQml, QtQuick, QCoro as well), each in the build's own flags and in the
# tests' (asserts kept on). ovra_precompile_headers hands every other C++ target of
# the project the host that fits it, so a new library or test needs nothing.
#
# A compiler takes a reused header only when the macros it depends on are defined
# the same way: a host therefore defines no more than every target has (QtCore's
# and the project's), and the lists leave out QtTest, whose headers test
# QT_TESTCASE_BUILDDIR and the QT_*_LIB macros that differ per target. A target
# whose own definitions still clash (GCC reports "-Winvalid-pch: not used because
# ...") sets its property OVRA_PCH to OFF. -DOVRA_PCH=OFF turns the scheme off.
option(OVRA_PCH "Precompile the common Qt headers" ON)
# avahi's pkg-config flags define _REENTRANT, which glibc's headers test; defined
# for every target, it no longer splits them (it means nothing beside _GNU_SOURCE,
# which g++ and clang++ always define).
if(OVRA_PCH)
    add_compile_definitions(_REENTRANT)
endif()
define_property(TARGET PROPERTY OVRA_PCH
    BRIEF_DOCS "OFF: this target takes no precompiled header")

set(OVRA_PCH_SERVER_HEADERS
    <algorithm> <functional> <memory> <optional> <utility> <vector>
    <QtCore/QByteArray> <QtCore/QDateTime> <QtCore/QDir> <QtCore/QFile> <QtCore/QHash>
    <QtCore/QJsonArray> <QtCore/QJsonDocument> <QtCore/QJsonObject> <QtCore/QList>
    <QtCore/QLoggingCategory> <QtCore/QMutex> <QtCore/QObject> <QtCore/QRegularExpression>
    <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant>
    <QtNetwork/QHostAddress> <QtSql/QSqlDatabase> <QtSql/QSqlError> <QtSql/QSqlQuery>)
set(OVRA_PCH_CLIENT_HEADERS
    <algorithm> <functional> <memory> <optional> <utility> <vector>
    <QtCore/QByteArray> <QtCore/QDateTime> <QtCore/QDir> <QtCore/QFile> <QtCore/QHash>
    <QtCore/QJsonArray> <QtCore/QJsonDocument> <QtCore/QJsonObject> <QtCore/QJsonValue>
    <QtCore/QList> <QtCore/QLoggingCategory> <QtCore/QObject> <QtCore/QPointer>
    <QtCore/QRegularExpression> <QtCore/QString> <QtCore/QStringList> <QtCore/QUrl>
    <QtCore/QVariant> <QtCore/QAbstractListModel> <QtCore/QTemporaryDir>
    <QtConcurrent/QtConcurrentRun> <QtNetwork/QNetworkReply> <QtGui/QColor>
    <QtQml/qqmlregistration.h> <QtQml/QQmlEngine> <QtQuick/QQuickItem> <QtQuick/QQuickWindow>
    <QCoro/QCoroTask> <QCoro/QCoroQmlTask> <QCoro/QCoroFuture>)

# Where each host finds its headers: the modules' include folders without their
# definitions (see above).
set(OVRA_PCH_SERVER_MODULES Qt6::Core Qt6::Network Qt6::Sql)
set(OVRA_PCH_CLIENT_MODULES Qt6::Core Qt6::Gui Qt6::Qml Qt6::QmlIntegration Qt6::Quick Qt6::QmlModels
    Qt6::Network Qt6::Concurrent QCoro6::Core QCoro6::Network QCoro6::Qml)

function(_ovra_pch_host name kind test)
    set(source ${PROJECT_BINARY_DIR}/pch/${name}.cpp)
    if(NOT EXISTS ${source})
        file(WRITE ${source} "// Compiles ${name}'s precompiled header.\n")
    endif()
    add_library(${name} OBJECT ${source})
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
    target_link_libraries(${name} PRIVATE Qt6::Core)
    foreach(module IN LISTS OVRA_PCH_${kind}_MODULES)
        target_include_directories(${name} SYSTEM PRIVATE $<TARGET_PROPERTY:${module},INTERFACE_INCLUDE_DIRECTORIES>)
    endforeach()
    if(test)
        target_compile_options(${name} PRIVATE ${OVRA_TEST_COMPILE_OPTIONS})
    endif()
    target_precompile_headers(${name} PRIVATE ${OVRA_PCH_${kind}_HEADERS})
endfunction()

# Whether a target's link closure reaches QtGui or QCoro (then it is client code).
function(_ovra_is_client target out)
    set(todo ${target})
    set(seen "")
    set(found FALSE)
    while(todo)
        list(POP_FRONT todo t)
        if(t IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${t})
        if(t STREQUAL "Qt6::Gui" OR t STREQUAL "QCoro6::Core")
            set(found TRUE)
            break()
        endif()
        get_target_property(imported ${t} IMPORTED)
        if(imported)
            continue()
        endif()
        get_target_property(type ${t} TYPE)
        set(links "")
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(links ${t} LINK_LIBRARIES)
        endif()
        get_target_property(ilinks ${t} INTERFACE_LINK_LIBRARIES)
        foreach(l IN LISTS links ilinks)
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" l "${l}")
            if(TARGET "${l}")
                list(APPEND todo ${l})
            endif()
        endforeach()
    endwhile()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# Call once, after every add_subdirectory.
function(ovra_precompile_headers)
    if(NOT OVRA_PCH)
        return()
    endif()
    _ovra_pch_host(ovra_pch_server SERVER FALSE)
    _ovra_pch_host(ovra_pch_server_test SERVER TRUE)
    _ovra_pch_host(ovra_pch_client CLIENT FALSE)
    _ovra_pch_host(ovra_pch_client_test CLIENT TRUE)
    set(dirs ${PROJECT_SOURCE_DIR})
    while(dirs)
        list(POP_FRONT dirs dir)
        get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
        list(APPEND dirs ${subdirs})
        get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS targets)
            # Compiled resources are byte arrays that include nothing.
            get_target_property(type ${target} TYPE)
            if(NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$"
                    OR target MATCHES "^ovra_pch_|_resources_[0-9]+$")
                continue()
            endif()
            get_target_property(mode ${target} OVRA_PCH)
            if(mode STREQUAL "OFF")
                continue()
            endif()
            _ovra_is_client(${target} client)
            set(host ovra_pch_server)
            if(client)
                set(host ovra_pch_client)
            endif()
            # A test (its options hold every one of the tests' options) takes the tests' host.
            get_target_property(options ${target} COMPILE_OPTIONS)
            set(test TRUE)
            foreach(option IN LISTS OVRA_TEST_COMPILE_OPTIONS)
                if(NOT option IN_LIST options)
                    set(test FALSE)
                endif()
            endforeach()
            if(test)
                string(APPEND host _test)
            endif()
            if(type STREQUAL "EXECUTABLE")
                # A test's moc output is included by its source, which leaves the
                # target's mocs_compilation.cpp empty: loading the header would cost
                # more than the file.
                get_target_property(bindir ${target} BINARY_DIR)
                set_source_files_properties(${bindir}/${target}_autogen/mocs_compilation.cpp
                    TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
            endif()
            set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM ${host})
        endforeach()
    endwhile()
endfunction()

# Unity builds: the libraries below compile their sources (QML compiled to C++
# included) in batches of OVRA_UNITY_BATCH files, one translation unit each, which
# spares parsing the same headers once per file. A library opts in here, by name.
#
# The files of one batch share one scope, so a file in these libraries must not
# define at file scope (in an anonymous namespace, static, or a using-declaration)
# a name that another file of the library also defines there: two helpers
# `namespace { QString label(...) }` in one batch are a redefinition. Name such a
# helper after what its file does, or keep it a member. A file that cannot follow
# this takes set_source_files_properties(file.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# in its folder's CMakeLists. Which files share a batch shifts as files are added;
# -DOVRA_UNITY_BATCH=0 puts each library in one batch and so shows every clash at
# once. -DOVRA_UNITY=OFF builds every file alone. ovra_model and ovra_server_api
# stay out: their files repeat file-local names by design (each record's `fields`,
# each route file's `requireHead`).
option(OVRA_UNITY "Compile the listed libraries in batches" ON)
set(OVRA_UNITY_BATCH 8 CACHE STRING "Source files per translation unit in a unity build")
set(OVRA_UNITY_TARGETS
    ovra_server_db ovra_server_domain ovra_server_auth ovra_server_app
    ovra_net ovra_storage ovra_kit ovra_session ovra_shop ovra_org ovra_stock ovra_sales
    ovra_analytics ovra_settings ovra_shell ovra_app ovra_calendar ovra_credit)

# Call once, after every add_subdirectory.
function(ovra_unity_build)
    if(NOT OVRA_UNITY)
        return()
    endif()
    foreach(target IN LISTS OVRA_UNITY_TARGETS)
        if(TARGET ${target})
            set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${OVRA_UNITY_BATCH})
            # GCC 12 takes a coroutine's frame for a class and, in a file that is not
            # the main one (each file of a batch is an include), warns that it holds a
            # type of the anonymous namespace: a frame is never defined twice.
            target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
        endif()
    endforeach()
endfunction()
