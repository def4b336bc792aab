#pragma once

#include "processor/engine/Saturation.h"

// The inputs of a delay line over a stretch, elementwise:
//
//   out[k] = clip (dry[k] + shape (gain * fed[k]))   (with dry)
//   out[k] = clip (shape (gain * fed[k]))            (without: Ping-Pong's line 2)
//
// with exactly the operations of saturation::clip and FeedbackShaper. On
// SSE2 four samples at a time, lane by lane the same operations; elsewhere,
// and with CALVENDRIO_SCALAR_ENGINE defined, one at a time.
namespace lineInputs
{
void withDry (const saturation::FeedbackShaper& shape, float gain, const float* fed, const float* dry,
              float* out, int n) noexcept;
void withoutDry (const saturation::FeedbackShaper& shape, float gain, const float* fed, float* out,
                 int n) noexcept;
} // namespace lineInputs
