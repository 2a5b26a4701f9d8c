# Fails when a file of ROOT/FOLDER includes a layer that comes after its own in LAYERS.
file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/${FOLDER}/*.cpp" "${ROOT}/${FOLDER}/*.h")

foreach(file IN LISTS files)
    set(forbidden "\\.\\.")
    set(above FALSE)
    foreach(layer IN LISTS LAYERS)
        if(above)
            string(APPEND forbidden "|${layer}")
        elseif(file MATCHES "^${layer}/")
            set(above TRUE)
        endif()
    endforeach()

    # However it is spaced, and also through a "..": "data/../ui/x.h" is "ui/x.h".
    file(STRINGS "${ROOT}/${file}" wrong REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](${forbidden}|[^\">]*/\\.\\.)/")
    if(wrong)
        message(FATAL_ERROR "src/${file} reaches into a higher layer: ${wrong}")
    endif()
endforeach()

file(TOUCH "${STAMP}")
