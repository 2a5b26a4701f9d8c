#pragma once

#include <QProcessEnvironment>

namespace lb {

/// Has software drawing (the system's OpenGL without a graphics card) fill the window on at most eight
/// threads, unless the user chose a number (`LP_NUM_THREADS`). By itself it takes a thread for every core,
/// and a frame is mostly copies to and from memory: past eight threads the others only wait for it, at a
/// cost in processor time, and a frame at 1920x1080 comes no sooner. Call it once at the start, before the
/// first window; a graphics card's driver does not read it.
void limitSoftwareDrawingThreads();

/// Keeps software drawing's threads on the largest group of processors that share the last level of cache,
/// where the machine has more than one group: the threads draw into the same window and read the same
/// pictures, and the same drawing costs more processor time when they run on both sides of a boundary
/// between caches. Only those threads are kept there: the application's other threads, and the programs
/// that it starts, run wherever they may. Call it once the window's graphics have started, from any thread;
/// where the drawing has no such threads, it does nothing.
void keepSoftwareDrawingThreadsTogether();

/// The environment for the programs that the application starts: its own, without the limit above, which
/// is the application's and not theirs.
QProcessEnvironment environmentForPrograms();

} // namespace lb
