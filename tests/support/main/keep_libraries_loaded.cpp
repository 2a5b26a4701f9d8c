// The graphics driver keeps a few blocks in its globals for as long as it is loaded. Once it has been
// unloaded the leak check takes them for lost, and cannot even name the library they came from.
extern "C" [[gnu::visibility("default")]] int dlclose(void*) {
    return 0;
}
