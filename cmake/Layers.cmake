# The layers, lowest first. A file may include its own layer and those before it.
set(LANTERNBAY_LAYERS
    base platform models data i18n audio input library online ui/themes ui/widgets ui/screens app)

set(LANTERNBAY_COMMON_HEADERS
    <algorithm> <chrono> <functional> <map> <memory> <optional> <vector>
    <QCoroTask> <QDateTime> <QDir> <QFile> <QFileInfo> <QFuture> <QHash> <QJsonArray> <QJsonDocument>
    <QJsonObject> <QObject> <QPointer> <QRegularExpression> <QSet> <QStringList> <QUrl> <QVariant>)

# Makes a target that only compiles the remaining arguments, for others to reuse as their precompiled header.
function(lanternbay_precompile target)
    file(CONFIGURE OUTPUT empty.cpp CONTENT "")
    add_library(${target} OBJECT "${CMAKE_CURRENT_BINARY_DIR}/empty.cpp")
    target_link_libraries(${target} PRIVATE Qt6::Core QCoro6::Core)
    target_precompile_headers(${target} PRIVATE ${LANTERNBAY_COMMON_HEADERS} ${ARGN})
    # GCC never writes the same precompiled header twice, so ccache is told what is in it instead.
    file(GENERATE OUTPUT "CMakeFiles/${target}.dir/cmake_pch.hxx.gch.sum"
        CONTENT "${LANTERNBAY_COMMON_HEADERS} ${ARGN} ${Qt6_VERSION} ${QCoro6_VERSION} ${GTest_VERSION}")
endfunction()

lanternbay_precompile(common_headers)

# Lists the C++ files below a folder, less those written for the other operating system.
function(lanternbay_sources variable folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp" "${folder}/*.h")
    if(WIN32)
        list(FILTER sources EXCLUDE REGEX "_linux\\.(cpp|h)$")
    else()
        list(FILTER sources EXCLUDE REGEX "_win32\\.(cpp|h)$")
    endif()
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# Makes the library lb_<name> of every C++ file in src/<name>, linked to the remaining arguments.
function(lanternbay_layer name)
    lanternbay_sources(sources "${PROJECT_SOURCE_DIR}/src/${name}")
    set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${name}_includes.checked")
    add_custom_command(
        OUTPUT "${stamp}"
        COMMAND "${CMAKE_COMMAND}" "-DROOT=${PROJECT_SOURCE_DIR}/src" "-DFOLDER=${name}"
                "-DLAYERS=${LANTERNBAY_LAYERS}" "-DSTAMP=${stamp}"
                -P "${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake"
        DEPENDS ${sources} "${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake"
        COMMENT "Checking the includes of ${name}"
        VERBATIM)

    add_library(lb_${name} STATIC ${sources} "${stamp}")
    set_target_properties(lb_${name} PROPERTIES AUTOMOC ON AUTOGEN_ORIGIN_DEPENDS OFF OPTIMIZE_DEPENDENCIES ON)

    # AUTOMOC runs again only when a file that it knows has changed, and would miss a new header.
    if(NOT sources STREQUAL "${LANTERNBAY_SOURCES_OF_${name}}")
        file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/lb_${name}_autogen/timestamp")
        set(LANTERNBAY_SOURCES_OF_${name} "${sources}" CACHE INTERNAL "")
    endif()

    target_include_directories(lb_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(lb_${name} PUBLIC ${ARGN})
    target_precompile_headers(lb_${name} REUSE_FROM common_headers)
endfunction()
