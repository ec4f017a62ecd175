#pragma once
// Background work that must not slow the frame: on a single core the scheduler then gives the
// main thread the time it asks for, and the worker what is left between frames.

namespace engine {

// Lowers the calling thread's scheduling priority (Linux: a nice value of 10 for this thread
// alone). Returns false where it could not be changed; the thread then runs as before.
bool lower_this_thread_priority();

}  // namespace engine
