# Makes the target "app", data/app.so, of the given sources. The embedder's table is its only export.
function(lanternbay_app_library)
    if(WIN32)
        # The Windows host imports from it; the Linux host opens it by name.
        add_library(app SHARED ${ARGN})
    else()
        add_library(app MODULE ${ARGN})
        target_link_options(app PRIVATE LINKER:--no-undefined LINKER:--as-needed)
    endif()
    target_link_options(app PRIVATE LINKER:--undefined=lb_get_embedder)
    set_target_properties(app PROPERTIES PREFIX "" SUFFIX ".so"
        LIBRARY_OUTPUT_DIRECTORY "${LANTERNBAY_BUNDLE_DIR}/data"
        RUNTIME_OUTPUT_DIRECTORY "${LANTERNBAY_BUNDLE_DIR}/data")
endfunction()
