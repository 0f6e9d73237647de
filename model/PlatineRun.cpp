#include "Platine.h"

// The run of a circuit.

void TPlatine::PrepareRun() {}
void TPlatine::BuildRunLists() {}
void TPlatine::NumberNets() {}
void TPlatine::JoinMacroNets(int) {}
void TPlatine::ResolveDrivers() {}
void TPlatine::BindInputs() {}
void TPlatine::CheckOutputs() {}
const TSignal* TPlatine::FindDriver(int) { return nullptr; }
void TPlatine::Step() {}
void TPlatine::Tick() {}
void TPlatine::RedrawState() {}
void TPlatine::StopRun() {}
void TPlatine::SetZustandsanzeige(bool) {}
