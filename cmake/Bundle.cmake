# The bundle is the host with data/app.so and data/assets beside it.
file(GLOB_RECURSE assets CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/*")

add_custom_command(
    OUTPUT assets.copied
    COMMAND "${CMAKE_COMMAND}" -E rm -rf "${LANTERNBAY_BUNDLE_DIR}/data/assets"
    COMMAND "${CMAKE_COMMAND}" -E copy_directory "${PROJECT_SOURCE_DIR}/assets" "${LANTERNBAY_BUNDLE_DIR}/data/assets"
    COMMAND "${CMAKE_COMMAND}" -E touch assets.copied
    DEPENDS ${assets}
    COMMENT "Copying the assets into the bundle"
    VERBATIM)

add_custom_target(bundle ALL DEPENDS assets.copied)
add_dependencies(bundle lanternbay app)
