#pragma once

// The system's files of this process, under /proc. A game file is read through the link by which they name its open
// descriptor (descriptor.h), and the memory budget reads there what the process holds (memory.h); neither has another
// way that keeps its promises.
namespace vokuna {

// Whether /proc is the system's own view of this process: a file system of that kind, in which the link of an open
// descriptor leads to that descriptor's own file. Nothing mounted there, an empty folder, another kind of file system
// or the view of a PID namespace that the process is not in is not.
bool HasOwnProcessFiles();

}  // namespace vokuna
