#include "living/piston.hpp"

void piston::Iskace() { ++pushes; }
