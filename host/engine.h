/* The one boundary between the host program and the application library. Plain C. */
#ifndef LANTERNBAY_ENGINE_H
#define LANTERNBAY_ENGINE_H

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Raised whenever LbEmbedder changes, so that a host never calls into a library of another shape. */
#define LB_EMBEDDER_VERSION 1

/* What process_pending_work answers when nothing is scheduled. */
#define LB_NO_PENDING_WORK INT64_MAX

typedef struct LbEngine LbEngine;
typedef struct LbPluginRegistrar LbPluginRegistrar;
typedef struct LbView LbView;
typedef struct LbViewController LbViewController;

/* What an engine is built from. Texts are UTF-8; relative paths start at the executable's folder. */
typedef struct LbProject {
    const char* assets_path;
    const char* icu_data_path; /* Unused while Qt brings its own. */
    const char* app_library_path;
    const char* entry_point; /* "main" when null, or "subDisplay". */
    int argument_count;
    const char* const* arguments;
} LbProject;

/* The embedder's operations. All are called on the main thread. */
typedef struct LbEmbedder {
    int version;

    /* Creates an engine and its view. On failure writes one line to standard error and returns null. */
    LbViewController* (*create_view_controller)(int width, int height, const LbProject* project);
    /* Shuts the engine and its view down. */
    void (*destroy_view_controller)(LbViewController* controller);
    LbEngine* (*get_engine)(LbViewController* controller);
    LbView* (*get_view)(LbViewController* controller);
    uintptr_t (*get_native_window)(LbView* view);

    /* Offers a message of the host's window. True when it was handled, with *result set. */
    bool (*handle_top_level_message)(LbViewController* controller, uintptr_t window, uint32_t message,
                                     uintptr_t wparam, intptr_t lparam, intptr_t* result);

    /* Null for a name that is not a plugin. */
    LbPluginRegistrar* (*get_plugin_registrar)(LbEngine* engine, const char* plugin_name);
    /* Installs the registrar's platform service. */
    void (*register_plugin)(LbPluginRegistrar* registrar);

    /* For a host with a loop of its own. The first call runs the entry point.
       Returns the nanoseconds until more work is due, or LB_NO_PENDING_WORK. */
    int64_t (*process_pending_work)(LbEngine* engine);
    /* For a host without one: runs the entry point, and the loop until the window closes.
       Returns the exit code. */
    int (*run)(LbEngine* engine);

    void (*reload_system_fonts)(LbEngine* engine);
    uint32_t (*get_monitor_dpi)(uintptr_t monitor);
    /* To be called after the process's standard streams were reopened. */
    void (*resync_output_streams)(void);
} LbEmbedder;

/* The library's only export. */
const LbEmbedder* lb_get_embedder(void);

#ifdef __cplusplus
}
#endif

#endif
