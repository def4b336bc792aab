#pragma once

#include <atomic>

// A filter cutoff asked for on one thread and taken up on the audio thread.
// The cutoff is a single float handed over whole; the audio thread turns it
// into coefficients itself at a block start, so no thread ever sees half of a
// coefficient set. Any number of threads may request; one audio thread takes.
//
//   setParameter (any thread):  lowCutRequest.request (hz);
//   block start (audio thread): if (lowCutRequest.takeChange (hz)) lowCut.setHighPass (hz);
class CutoffRequest
{
public:
    // Any thread.
    void request (float hz) noexcept { requestedHz.store (hz, std::memory_order_relaxed); }

    // Any thread: the cutoff asked for last.
    float requested() const noexcept { return requestedHz.load (std::memory_order_relaxed); }

    // Audio thread: true (with the cutoff in hz) when the request differs from the
    // one taken last time; the first call after construction always reports it.
    bool takeChange (float& hz) noexcept
    {
        const float wanted = requested();

        if (hasTaken && wanted == takenHz)
            return false;

        hasTaken = true;
        takenHz = wanted;
        hz = wanted;
        return true;
    }

private:
    std::atomic<float> requestedHz{ 0.0f };
    float takenHz = 0.0f; // audio thread only
    bool hasTaken = false;
};
