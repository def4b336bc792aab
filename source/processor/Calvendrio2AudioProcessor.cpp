#include "processor/Calvendrio2AudioProcessor.h"

#include "processor/engine/EchoTail.h"
#include "processor/HostParameter.h"

#include <cmath>

namespace
{
constexpr int kTextLength = 12;

bool isParameterIndex (int index) noexcept
{
    return index >= 0 && index < Calvendrio2AudioProcessor::kNumParameters;
}
} // namespace

Calvendrio2AudioProcessor::Calvendrio2AudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    , paramManager (std::make_unique<ParameterManager>())
{
    for (int index = 0; index < kNumParameters; ++index)
    {
        auto parameter = std::make_unique<HostParameter> (*this, index);
        hostParameters.push_back (parameter.get());
        addParameter (parameter.release());
    }

    // Every index once, in order, so that all derived state and the links
    // (Tempo Sync makes both delay times synced) start from the defaults.
    for (int index = 0; index < kNumParameters; ++index)
        setParameterNotifyingHost (index, paramManager->getNormalizedValue (index));

    // No host listens yet; nothing of the initial pass needs reporting.
    pendingHostNotifications.store (0, std::memory_order_relaxed);
    parameterNamesChanged.store (false, std::memory_order_relaxed);
    announcedTail = getTailLengthSeconds();
    linkedChangeNotifier = std::make_unique<LinkedChangeNotifier> (*this);
}

Calvendrio2AudioProcessor::~Calvendrio2AudioProcessor()
{
    linkedChangeNotifier.reset();
}

const juce::String Calvendrio2AudioProcessor::getName() const
{
    return JucePlugin_Name;
}

//==============================================================================
namespace
{
bool isUsableSampleRate (double rate) noexcept
{
    return std::isfinite (rate) && rate > 0.0;
}

// What the signal path hears at a block start, read from the parameters in the
// units of the sound. Each delay time comes with the sync state it was derived
// under, from one atomic read, so Tempo Sync switched on another thread can
// never make a block read beats as milliseconds.
SignalControls readSignalControls (const vw_paramManager& m, std::optional<double> hostBpm) noexcept
{
    SignalControls c;
    c.inputDriveDb = m.getRealValue (ParamIndex::inputDrive);
    c.highCutHz = m.getRealValue (ParamIndex::highCut);
    c.lowCutHz = m.getRealValue (ParamIndex::lowCut);
    c.saturation = m.getProcessValue (ParamIndex::saturation);
    c.lfoRateHz = m.getRealValue (ParamIndex::lfoRate);
    c.lfoDepth = m.getProcessValue (ParamIndex::lfoDepth);
    c.delayTime1.value = m.getProcessValueWithSync (ParamIndex::delayTime1, c.delayTime1.synced);
    c.delayTime2.value = m.getProcessValueWithSync (ParamIndex::delayTime2, c.delayTime2.synced);
    c.feedbackDb = m.getRealValue (ParamIndex::feedback);
    c.mixPercent = m.getRealValue (ParamIndex::mix);
    c.outputLevelDb = m.getRealValue (ParamIndex::outputLevel);
    c.x2Time = m.getRealValue (ParamIndex::x2Time) > 0.5f;
    c.loop = m.getRealValue (ParamIndex::loop) > 0.5f;
    c.reverse = m.getRealValue (ParamIndex::reverse) > 0.5f;
    c.pingPong = m.getRealValue (ParamIndex::pingPong) != 0.0f;
    c.width = m.getProcessValue (ParamIndex::width);
    c.hostBpm = hostBpm;
    return c;
}
} // namespace

void Calvendrio2AudioProcessor::prepareToPlay (double sampleRate, int)
{
    // Resizing here keeps allocation off the audio thread for hosts that
    // announce a rate change properly; processBlock still checks for the rest.
    if (isUsableSampleRate (sampleRate) && signalPath.sampleRateDiffers (sampleRate))
        takeUpSampleRate (sampleRate);

    signalPath.resetForPlayback();
}

void Calvendrio2AudioProcessor::releaseResources()
{
    signalPath.clearLines();
}

void Calvendrio2AudioProcessor::takeUpSampleRate (double rate)
{
    signalPath.applySampleRate (rate, paramManager->getRealValue (ParamIndex::lowCut));
    setParameter (ParamIndex::x2Time, paramManager->getNormalizedValue (ParamIndex::x2Time));
}

void Calvendrio2AudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // A decaying tail must never cost more than a loud one, and no subnormal
    // number should reach the host.
    juce::ScopedNoDenormals noDenormals;

    const auto rate = getSampleRate();
    if (isUsableSampleRate (rate) && signalPath.sampleRateDiffers (rate))
        takeUpSampleRate (rate);

    std::optional<double> hostBpm;
    if (auto* hostPlayHead = getPlayHead())
        if (const auto position = hostPlayHead->getPosition())
            if (const auto bpm = position->getBpm())
                hostBpm = *bpm;

    if (hostBpm.has_value() && std::isfinite (*hostBpm) && *hostBpm > 0.0)
        hostTempo.store (*hostBpm, std::memory_order_relaxed);

    signalPath.beginBlock (readSignalControls (*paramManager, hostBpm));

    const auto numChannels = buffer.getNumChannels();
    const auto numSamples = buffer.getNumSamples();
    if (numChannels < 1 || numSamples < 1)
        return;

    // Left is the first channel, right the last: mono feeds both lines from
    // one channel, and a mono output keeps the right-hand result.
    const auto numIn = juce::jlimit (1, numChannels, getMainBusNumInputChannels());
    const auto numOut = juce::jlimit (1, numChannels, getMainBusNumOutputChannels());
    signalPath.process (buffer.getReadPointer (0), buffer.getReadPointer (numIn - 1),
                        buffer.getWritePointer (0), buffer.getWritePointer (numOut - 1), numSamples);
}

bool Calvendrio2AudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto in = layouts.getMainInputChannelSet();
    const auto out = layouts.getMainOutputChannelSet();
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();

    return (in == mono && out == mono) || (in == mono && out == stereo) || (in == stereo && out == stereo);
}

//==============================================================================
float Calvendrio2AudioProcessor::getParameter (int index)
{
    return paramManager->getNormalizedValue (index);
}

void Calvendrio2AudioProcessor::setParameter (int index, float normalisedValue)
{
    writeParameter (index, normalisedValue, Links::apply);
}

const juce::String Calvendrio2AudioProcessor::getParameterName (int index)
{
    return juce::String (paramManager->getLongName (index));
}

const juce::String Calvendrio2AudioProcessor::getParameterText (int index)
{
    return getParameterTextForValue (index, paramManager->getNormalizedValue (index));
}

juce::String Calvendrio2AudioProcessor::getParameterTextForValue (int index, float normalisedValue) const
{
    if (!isParameterIndex (index))
        return {};

    // Value and unit run together with no separator: " 502msec", "  50% Wet".
    char value[kTextLength + 1] = {};
    char unit[kTextLength + 1] = {};
    paramManager->formatValue (index, value, paramManager->toRealValue (index, normalisedValue), kTextLength);
    paramManager->getUnitText (index, unit, kTextLength);
    return juce::String (value) + juce::String (unit);
}

void Calvendrio2AudioProcessor::setParameterNotifyingHost (int index, float normalisedValue)
{
    if (isParameterIndex (index))
        hostParameters[(size_t) index]->setValueNotifyingHost (normalisedValue);
    else
        setParameter (index, normalisedValue);
}

//==============================================================================
void Calvendrio2AudioProcessor::writeParameter (int index, float normalisedValue, Links links)
{
    if (!isParameterIndex (index))
    {
        editorNeedsRefresh.store (true, std::memory_order_relaxed);
        return;
    }

    auto& manager = *paramManager;
    manager.setNormalizedValue (index, normalisedValue);
    const auto realValue = manager.getRealValue (index);

    switch (index)
    {
        case ParamIndex::delayTime1:
            // In Single mode Delay Time 2 follows Delay Time 1.
            if (links == Links::apply && manager.getProcessValue (ParamIndex::mode) < 0.5f)
                writeLinkedParameter (ParamIndex::delayTime2, normalisedValue);
            break;

        case ParamIndex::tempoSync:
        {
            // Only the meaning of the two delay times changes, not their values,
            // so this link runs during a state restore too.
            const bool synced = realValue > 0.5f;
            manager.setSynced (ParamIndex::delayTime1, synced);
            manager.setSynced (ParamIndex::delayTime2, synced);
            break;
        }

        case ParamIndex::mode:
        {
            // Switching to Single copies Delay Time 1 into Delay Time 2.
            if (links == Links::apply && normalisedValue < 0.5f)
                writeLinkedParameter (ParamIndex::delayTime2,
                                      manager.getNormalizedValue (ParamIndex::delayTime1));

            // The two delay times are named after the routing ("Delay Time" and
            // "--" in Single); hosts that keep parameter names are told to read
            // them again, from the message thread.
            const bool dual = manager.getProcessValue (ParamIndex::mode) >= 0.5f;
            if (modeShownAsDual.exchange (dual, std::memory_order_relaxed) != dual)
                parameterNamesChanged.store (true, std::memory_order_relaxed);
            break;
        }

        default:
            break;
    }

    editorNeedsRefresh.store (true, std::memory_order_relaxed);
}

void Calvendrio2AudioProcessor::writeLinkedParameter (int index, float normalisedValue)
{
    writeParameter (index, normalisedValue, Links::apply);
    pendingHostNotifications.fetch_or (1u << index, std::memory_order_relaxed);
}

double Calvendrio2AudioProcessor::getTailLengthSeconds() const
{
    return echoTailSeconds (
        EchoTailControls::from (*paramManager, hostTempo.load (std::memory_order_relaxed)));
}

void Calvendrio2AudioProcessor::deliverPendingHostNotifications()
{
    if (parameterNamesChanged.exchange (false, std::memory_order_relaxed))
        updateHostDisplay (ChangeDetails().withParameterInfoChanged (true));

    // JUCE tells hosts of a changed tail the way it tells them of a changed
    // latency: VST2 hosts hear audioMasterIOChanged and read both again.
    // (JUCE's VST3 wrapper passes the change on only when the latency itself
    // changed, and LV2 has no tail; their hosts read the tail when they need it.)
    if (const auto tail = getTailLengthSeconds(); tail != announcedTail)
    {
        announcedTail = tail;
        updateHostDisplay (ChangeDetails().withLatencyChanged (true));
    }

    auto pending = pendingHostNotifications.exchange (0, std::memory_order_relaxed);

    for (int index = 0; pending != 0; ++index, pending >>= 1)
        if ((pending & 1u) != 0)
            hostParameters[(size_t) index]->sendValueChangedMessageToListeners (getParameter (index));
}
