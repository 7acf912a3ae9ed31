// The host's engines: what the simulator computes for each engine and the
// cockpit only reads.
//
// Reads the host starter, fuel lever, fuel valve, tank selector, engine
// failure and throttle fraction of each engine, and the tank the selector
// feeds from. Writes N2, N1, exhaust temperature, fuel flow, oil pressure and
// oil temperature, publishes "Turbine_EPR_n", "Turbine_N1_n" and
// "Turbine_N2_n" (EPR as a ratio, N1 and N2 as fractions of 100 %), and
// drains the selected tank and the total fuel weight by the fuel flow.
//
// An engine is the model's from the first frame its host starter is engaged
// (it starts from the N2 the host shows then) until it has run down to a
// standstill again; an engine that is not the model's keeps whatever a test
// or scenario set. Writes go through sim_set, so a pinned variable keeps its
// value. The model runs at the end of each frame and is on in every host;
// tests that script engine values exactly switch it off.
#pragma once

namespace zt6k {

class Host;

// The Host constructor calls this: the model is on from then.
void attach_engine_model(Host& host);
// Off: nothing is written any more, and each engine is handed back to
// whoever sets its values; on again, an engine becomes the model's at its
// next start.
void set_engine_model(Host& host, bool on);
bool engine_model_on(const Host& host);

// The host's own constants, for the tests that time a start.
namespace engine_model {
constexpr double light_off_n2_pct = 20.0;
constexpr double idle_n2_pct = 58.0;
} // namespace engine_model

} // namespace zt6k
