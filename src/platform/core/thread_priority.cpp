#include "platform/core/thread_priority.hpp"

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace engine {

bool lower_this_thread_priority() {
#if defined(__linux__)
    // On Linux the nice value belongs to each thread: this one's id leaves the others as they are.
    const auto tid = static_cast<id_t>(syscall(SYS_gettid));
    constexpr int background_nice = 10;
    const int current = getpriority(PRIO_PROCESS, tid);
    if (current >= background_nice) return true;
    return setpriority(PRIO_PROCESS, tid, background_nice) == 0;
#else
    return false;
#endif
}

}  // namespace engine
