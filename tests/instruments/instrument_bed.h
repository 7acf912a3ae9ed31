// The flight instruments as a test sees them: a fixture with the electrical
// network installed and brought onto ground power, so the instruments' buses
// are live the way they are in the cockpit, and the instrument gauge names.
#pragma once

#include <string>

#include "tests/systems/power_hydraulics/electrical_bed.h"

namespace instrument_bed {

using electrical_bed::var;

inline const std::string ias = "vormelik ias_zt6k";
inline const std::string iasmini = "vormelik iasmini_zt6k";
inline const std::string hsi = "vormelik hsi_zt6k";
inline const std::string hsimini = "vormelik hsimini_zt6k";
inline const std::string alti = "vormelik alti_old_zt6k";
inline const std::string vor = "vormelik vor_zt6k";
inline const std::string adf = "vormelik adf_zt6k";
inline const std::string dme = "vormelik dmeinst_zt6k";
inline const std::string compass = "vormelik compass_zt6k";
inline const std::string vsi = "vormelik vsi_zt6k";
inline const std::string mach = "vormelik mach_zt6k";
inline const std::string turn = "vormelik turn_zt6k";
inline const std::string horizon = "vormelik horiz_sec_zt6k";
inline const std::string vmo = "vormelik vmo_zt6k";
inline const std::string accel = "vormelik acceler_zt6k";
inline const std::string ralt = "vormelik ralt_zt6k";
inline const std::string raltmini = "vormelik raltmini_zt6k";
inline const std::string montre = "vormelik montre_zt6k";

// Every electrical gauge installed on the ground, ground power on the bus and
// both engines turning their generators: DC, the converters' AC and the radio
// buses are live. Stopping the engines leaves DC on ground power and drops AC.
class PoweredCockpit : public electrical_bed::ElectricalBed {
protected:
    void SetUp() override {
        ElectricalBed::SetUp();
        ground_power_on();
        engines(95, 95);
        frames(3);
    }
    void lose_ac() {
        engines(0, 0);
        frames(2);
    }
    uint32_t last_event(uint32_t id) const {
        const auto log = host.key_events(id);
        return log.empty() ? 0xDEADBEEF : log.back().value;
    }
};

} // namespace instrument_bed
