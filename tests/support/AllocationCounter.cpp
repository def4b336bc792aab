/*
 * Counts the heap calls a thread makes while it is armed and keeps the call stack of each distinct
 * one. The replaced operators and C functions at the end pass through note(), which writes to a
 * fixed table, and then reach the raw allocator. recordedSites() later turns the raw addresses
 * into modules, functions and source lines. The table has no lock, so at most one thread may be
 * armed at a time, and reading or resetting belongs after it has been disarmed.
 */
#include "AllocationCounter.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define CALVENDRIO_ALLOCATOR_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define CALVENDRIO_ALLOCATOR_SANITIZED 1
#endif
#ifndef CALVENDRIO_ALLOCATOR_SANITIZED
#define CALVENDRIO_ALLOCATOR_SANITIZED 0
#endif

namespace alloccount
{
// The enum has only four kinds, so calloc, realloc and the aligned C functions, which are noted as
// mallocCall, also appear as "malloc".
const char* nameOf (Call call)
{
    switch (call)
    {
        case Call::newCall:
            return "operator new";
        case Call::deleteCall:
            return "operator delete";
        case Call::mallocCall:
            return "malloc";
        case Call::freeCall:
            break;
    }
    return "free";
}
} // namespace alloccount

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>

#include <dlfcn.h>
#include <execinfo.h>

#if !CALVENDRIO_ALLOCATOR_SANITIZED
// The C allocation functions below are replaced too, so the raw allocator is
// reached by glibc's own names.
extern "C"
{
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);
    void* __libc_memalign (std::size_t, std::size_t);
    void __libc_free (void*);
}
#endif

namespace
{
using alloccount::Call;

#if CALVENDRIO_ALLOCATOR_SANITIZED
// With a sanitizer in charge, its own malloc and free must serve the memory, so these go through
// the standard names.
void* rawAllocate (std::size_t size)
{
    return std::malloc (size);
}
void* rawAllocateAligned (std::size_t alignment, std::size_t size)
{
    void* p = nullptr;
    // posix_memalign rejects alignments smaller than a pointer, hence the max; a request for 4 is
    // raised to sizeof (void*).
    return posix_memalign (&p, std::max (sizeof (void*), alignment), size) == 0 ? p : nullptr;
}
void rawFree (void* p)
{
    std::free (p);
}
#else
// Going through malloc here would enter the replacement below and count one operator new twice.
void* rawAllocate (std::size_t size)
{
    return __libc_malloc (size);
}
void* rawAllocateAligned (std::size_t alignment, std::size_t size)
{
    return __libc_memalign (alignment, size);
}
void rawFree (void* p)
{
    __libc_free (p);
}
#endif

constexpr int kMaxSites = 32;
constexpr int kFrames = 32;

// One distinct call stack and how often it occurred. Only the first depth entries of frames are
// valid.
struct RawSite
{
    Call call;
    long count;
    int depth;
    void* frames[kFrames];
};

// Constant-initialised, so they are usable before any constructor runs. Only
// the one armed thread writes the sites.
thread_local bool armed = false;
// Set while note() runs, so that a heap call made by backtrace itself returns at once instead of
// recursing.
thread_local bool inside = false;
std::atomic<long> calls{ 0 };
RawSite sites[kMaxSites];
int siteCount = 0;
// Calls, not stacks, that found the table full.
long unrecorded = 0;

// Runs inside the allocator, so it must not need the heap itself: the stack goes into a local
// array and then into the static table. Calls from unarmed threads leave after one test.
void note (Call call) noexcept
{
    if (!armed || inside)
        return;

    inside = true;
    calls.fetch_add (1, std::memory_order_relaxed);

    void* frames[kFrames];
    // Stops at 32 frames, so deeper stacks that agree in their innermost 32 count as one site.
    const int depth = backtrace (frames, kFrames);

    bool found = false;
    // The same stack reached through a different kind of call is a separate site. Depths are
    // compared first, so memcmp looks at valid entries only.
    for (int i = 0; i < siteCount && !found; ++i)
        if (sites[i].call == call && sites[i].depth == depth &&
            std::memcmp (sites[i].frames, frames, sizeof (void*) * (size_t) depth) == 0)
        {
            ++sites[i].count;
            found = true;
        }

    if (!found)
    {
        if (siteCount < kMaxSites)
        {
            auto& site = sites[siteCount++];
            site.call = call;
            site.count = 1;
            site.depth = depth;
            std::memcpy (site.frames, frames, sizeof (void*) * (size_t) depth);
        }
        else
        {
            // The 33rd distinct stack and later ones lose their frames but stay in the count.
            ++unrecorded;
        }
    }
    inside = false;
}

void* allocate (std::size_t size)
{
    note (Call::newCall);
    // operator new must return a non-null pointer even for size 0, while malloc (0) may return
    // null, which would look like a failure here.
    if (void* p = rawAllocate (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    note (Call::newCall);
    if (void* p = rawAllocateAligned (static_cast<std::size_t> (alignment), size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

// Serves the aligned deletes too, since memory from memalign or posix_memalign is given back with
// plain free. Deleting null is not counted, as it frees nothing.
void release (void* p) noexcept
{
    if (p != nullptr)
        note (Call::deleteCall);
    rawFree (p);
}

alloccount::Frame locate (void* address)
{
    // An address that belongs to no loaded module keeps the module "?", which name() skips.
    alloccount::Frame frame{ "?", 0, {}, {} };
    Dl_info info{};
    if (dladdr (address, &info) == 0 || info.dli_fname == nullptr)
        return frame;

    // A return address points just past its call; one byte back lands on it.
    frame.module = info.dli_fname;
    // Relative to where the module was loaded: address 0x5235 in a module based at 0x5000 gives
    // 0x234.
    frame.offset = static_cast<unsigned long> (reinterpret_cast<std::uintptr_t> (address) -
                                               reinterpret_cast<std::uintptr_t> (info.dli_fbase) - 1);
    return frame;
}

// Returns an empty string at the end of the output, so without addr2line the names simply stay
// empty.
std::string nextLine (std::FILE* pipe)
{
    std::string line;
    for (int c = std::fgetc (pipe); c != EOF && c != '\n'; c = std::fgetc (pipe))
        line += static_cast<char> (c);
    return line;
}

// Names the frames with addr2line where it is installed: one run per binary
// for all of its addresses, as each run reads the binary's symbols afresh.
void name (std::vector<alloccount::Site>& sites)
{
    // Holds pointers into the sites' frame vectors, so these must not grow or move until the names
    // are filled in.
    std::map<std::string, std::vector<alloccount::Frame*>> byModule;
    for (auto& site : sites)
        for (auto& frame : site.frames)
            if (frame.module != "?")
                byModule[frame.module].push_back (&frame);

    for (auto& [module, frames] : byModule)
    {
        std::string command = "addr2line -f -C -e '" + module + "'";
        for (const auto* frame : frames)
        {
            char address[32];
            std::snprintf (address, sizeof (address), " 0x%lx", frame->offset);
            command += address;
        }
        command += " 2>/dev/null";

        if (std::FILE* pipe = popen (command.c_str(), "r"))
        {
            for (auto* frame : frames)
            {
                // With -f, addr2line prints two lines per address, the function and then file and
                // line, in the order the addresses were given. Both reads are needed to stay in
                // step.
                frame->function = nextLine (pipe);
                frame->location = nextLine (pipe);
            }
            pclose (pipe);
        }
    }
}
} // namespace

namespace alloccount
{
bool countsCAllocations() noexcept
{
    return !CALVENDRIO_ALLOCATOR_SANITIZED;
}

// The first backtrace loads libgcc, which allocates. Calling this before arming keeps that work
// out of the measured stretch.
void warmUp()
{
    void* frames[4];
    backtrace (frames, 4);
}

void armThisThread (bool shouldCount) noexcept
{
    // Thread-local, so other threads stay as they were.
    armed = shouldCount;
}

long totalCalls() noexcept
{
    return calls.load();
}

void reset() noexcept
{
    calls.store (0);
    // The old entries may stay, as a new site overwrites its slot completely.
    siteCount = 0;
    unrecorded = 0;
}

// Allocates freely, so the calling thread must be disarmed, or these calls would be added to the
// table being read.
std::vector<Site> recordedSites()
{
    std::vector<Site> result;
    for (int i = 0; i < siteCount; ++i)
    {
        Site site{ sites[i].call, sites[i].count, {} };
        for (int f = 0; f < sites[i].depth; ++f)
            site.frames.push_back (locate (sites[i].frames[f]));
        result.push_back (std::move (site));
    }
    // Comes before the summary entry is added, because that entry's module is a message and not a
    // binary addr2line could open.
    name (result);
    if (unrecorded > 0)
        result.push_back (
            Site{ Call::newCall, unrecorded, { Frame{ "(further call stacks not kept)", 0, {}, {} } } });
    return result;
}
} // namespace alloccount

//==============================================================================
void* operator new (std::size_t size)
{
    return allocate (size);
}
void* operator new[] (std::size_t size)
{
    return allocate (size);
}
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    // Does not use allocate(), which throws: this form reports failure by returning null.
    note (Call::newCall);
    return rawAllocate (size == 0 ? 1 : size);
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    note (Call::newCall);
    return rawAllocate (size == 0 ? 1 : size);
}
void* operator new (std::size_t size, std::align_val_t alignment)
{
    return allocateAligned (size, alignment);
}
void* operator new[] (std::size_t size, std::align_val_t alignment)
{
    return allocateAligned (size, alignment);
}
void operator delete (void* p) noexcept
{
    release (p);
}
void operator delete[] (void* p) noexcept
{
    release (p);
}
void operator delete (void* p, std::size_t) noexcept
{
    release (p);
}
void operator delete[] (void* p, std::size_t) noexcept
{
    release (p);
}
void operator delete (void* p, std::align_val_t) noexcept
{
    release (p);
}
void operator delete[] (void* p, std::align_val_t) noexcept
{
    release (p);
}
void operator delete (void* p, std::size_t, std::align_val_t) noexcept
{
    release (p);
}
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept
{
    release (p);
}

#if !CALVENDRIO_ALLOCATOR_SANITIZED
extern "C"
{
    void* malloc (std::size_t size)
    {
        note (Call::mallocCall);
        return __libc_malloc (size);
    }

    void* calloc (std::size_t count, std::size_t size)
    {
        note (Call::mallocCall);
        return __libc_calloc (count, size);
    }

    void* realloc (void* p, std::size_t size)
    {
        // Noted once as an allocation, even when the old block is moved and freed along the way.
        note (Call::mallocCall);
        return __libc_realloc (p, size);
    }

    void* memalign (std::size_t alignment, std::size_t size)
    {
        note (Call::mallocCall);
        return __libc_memalign (alignment, size);
    }

    void* aligned_alloc (std::size_t alignment, std::size_t size)
    {
        note (Call::mallocCall);
        return __libc_memalign (alignment, size);
    }

    int posix_memalign (void** result, std::size_t alignment, std::size_t size)
    {
        note (Call::mallocCall);
        // Accepts powers of two no smaller than a pointer: 16 & 15 is 0 and passes, 24 & 23 is 16
        // and fails. On either error the caller's pointer is left untouched, and the call has
        // already been counted.
        if (alignment < sizeof (void*) || (alignment & (alignment - 1)) != 0)
            return EINVAL;
        void* p = __libc_memalign (alignment, size);
        if (p == nullptr)
            return ENOMEM;
        *result = p;
        return 0;
    }

    void free (void* p)
    {
        if (p != nullptr)
            note (Call::freeCall);
        __libc_free (p);
    }
}

#endif
