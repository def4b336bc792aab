#pragma once

#include "params/ParameterIndex.h"
#include "params/vw_paramManager.h"

// The eighteen parameters of Calvendrio 2. The constructor defines every row at
// its default; both delay times start unsynced (502 ms) and become synced when
// the processor pushes Tempo Sync's default of On.
class ParameterManager : public vw_paramManager
{
public:
    ParameterManager();
    ~ParameterManager() override;

    // In single routing (Mode below 0.5) the two delay times read "Delay Time"
    // and "--", since the second only follows the first.
    std::string getLongName (int index) const override;
};
