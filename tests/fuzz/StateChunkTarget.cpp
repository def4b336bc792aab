// A host hands back whatever its project file holds: a chunk from another
// version, another plug-in, a damaged disk. setStateInformation must survive
// any bytes and leave the processor able to play and to save itself again.

#include "FuzzTargets.h"
#include "ProcessorProbe.h"

namespace fuzztargets
{
std::string stateChunk (const std::uint8_t* data, std::size_t size)
{
    Calvendrio2AudioProcessor processor;
    processor.setStateInformation (data, static_cast<int> (size));

    auto finding = checkValuesInRange (processor);
    if (finding.empty())
        finding = checkSound (processor);
    if (finding.empty())
        finding = checkStateRoundTrip (processor);

    deliverPendingMessages();
    return finding;
}
} // namespace fuzztargets
