// The named variables and calculator expressions the cockpit asks its host
// for, most of them every frame: what a driver of the host offers the module.
#pragma once

inline constexpr const char* cockpit_named_variables[] = {
    "airport_extpwr_connected", "airport_stairs_available", "forward_door_open", "gnd_spoilers_extract",
    "Turbine_EPR_1", "Turbine_EPR_2", "Turbine_N1_1", "Turbine_N1_2", "Turbine_N2_1", "Turbine_N2_2", "TRIM_CORR",
};

inline constexpr const char* cockpit_calculator_expressions[] = {
    "(A:Light cabin,bool)", "(A:TOTAL WEIGHT,kilogram)", "(A:ADF Radial:2,radians)", "(A:AUTO COORDINATION,bool)",
    "(A:Adf active frequency:1,Kilohertz)", "(A:Adf active frequency:2,Kilohertz)",
};
