#pragma once

#include <QProcessEnvironment>

namespace lb {

/// Has software drawing (the system's OpenGL without a graphics card) fill the window on at most eight
/// threads, unless the user chose a number (`LP_NUM_THREADS`). By itself it takes a thread for every core,
/// and a frame is mostly copies to and from memory: past eight threads the others only wait for it, at a
/// cost in processor time, and a frame at 1920x1080 comes no sooner. Call it once at the start, before the
/// first window; a graphics card's driver does not read it.
void limitSoftwareDrawingThreads();

/// The environment for the programs that the application starts: its own, without the limit above, which
/// is the application's and not theirs.
QProcessEnvironment environmentForPrograms();

} // namespace lb
