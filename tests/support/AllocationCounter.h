#pragma once

#include <string>
#include <vector>

// Counts heap calls made on one thread while it is armed. A test program that
// links this file has its global operator new and delete and the C allocation
// functions (which JUCE's HeapBlock and the C++ runtime use underneath)
// replaced, so every allocation in the process passes through here, that of a
// hosted plug-in included: a shared library's calls into the allocator bind to
// these definitions.
//
// Each distinct call stack is kept with its count, so a report can say
// exactly where a heap call came from.
//
// Sanitizer builds bring their own allocator for the C functions; there only
// operator new and delete are counted (countsCAllocations() is false).
namespace alloccount
{
enum class Call
{
    newCall,    // operator new, any form
    deleteCall, // operator delete of a non-null pointer
    mallocCall, // malloc, calloc, realloc, memalign and friends
    freeCall    // free of a non-null pointer
};

const char* nameOf (Call call);

struct Frame
{
    std::string module;   // the binary the return address lies in
    unsigned long offset; // the call's offset inside it
    std::string function; // from addr2line where installed, else empty
    std::string location; // file and line from addr2line, "??:?" without debug info
};

struct Site
{
    Call call;
    long count;
    std::vector<Frame> frames; // innermost first
};

bool countsCAllocations() noexcept;

// Loads what stack capture needs, so that no first use happens while armed.
void warmUp();

// Arms or disarms counting for the calling thread. Only one thread may be
// armed at a time.
void armThisThread (bool armed) noexcept;

long totalCalls() noexcept;

// Forgets every call counted so far. No thread may be armed.
void reset() noexcept;

// Each distinct call stack seen while armed, with names resolved. Allocates;
// call once the counting is over.
std::vector<Site> recordedSites();
} // namespace alloccount
