/*
 * Counts instructions and cycles with two perf events opened as one group, led by the instruction
 * counter. Each control call goes to the leader with the group flag, so both counters clear, start
 * and stop together and cover the same stretch of code. If either event fails to open, the
 * controls do nothing and both counts read 0.
 */
#include "CpuCounters.h"

#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>

namespace peer_bench
{
namespace
{
int openCounter (std::uint64_t config, int group)
{
    perf_event_attr attr;
    std::memset (&attr, 0, sizeof (attr));
    attr.size = sizeof (attr);
    attr.type = PERF_TYPE_HARDWARE;
    attr.config = config;
    // Only the leader starts disabled. A member counts whenever its group does, so enabling the
    // leader is enough to start both.
    attr.disabled = group < 0 ? 1 : 0;
    attr.exclude_kernel = 1;
    attr.exclude_hv = 1;
    return (int) syscall (SYS_perf_event_open, &attr, 0, -1, group, 0);
}

std::uint64_t readCounter (int fd)
{
    std::uint64_t value = 0;
    // A counter that never opened or gives a short read counts as 0, which callers cannot tell
    // from a true zero; available() makes that distinction.
    if (fd < 0 || read (fd, &value, sizeof (value)) != (ssize_t) sizeof (value))
        return 0;
    return value;
}
} // namespace

CpuCounters::CpuCounters()
{
    instructionsFd = openCounter (PERF_COUNT_HW_INSTRUCTIONS, -1);
    if (instructionsFd >= 0)
        cyclesFd = openCounter (PERF_COUNT_HW_CPU_CYCLES, instructionsFd);
}

CpuCounters::~CpuCounters()
{
    if (cyclesFd >= 0)
        close (cyclesFd);
    if (instructionsFd >= 0)
        close (instructionsFd);
}

void CpuCounters::reset() noexcept
{
    if (available())
        ioctl (instructionsFd, PERF_EVENT_IOC_RESET, PERF_IOC_FLAG_GROUP);
}

void CpuCounters::resume() noexcept
{
    if (available())
        ioctl (instructionsFd, PERF_EVENT_IOC_ENABLE, PERF_IOC_FLAG_GROUP);
}

void CpuCounters::pause() noexcept
{
    if (available())
        ioctl (instructionsFd, PERF_EVENT_IOC_DISABLE, PERF_IOC_FLAG_GROUP);
}

std::uint64_t CpuCounters::instructions() const noexcept
{
    return readCounter (instructionsFd);
}

std::uint64_t CpuCounters::cycles() const noexcept
{
    return readCounter (cyclesFd);
}
} // namespace peer_bench
