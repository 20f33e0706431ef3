#pragma once
// The ports the open-base command cannot work without, handed to the
// install by the composition root once their providers have installed (the
// opening installs before the regions, the collections and the views): the
// wizard's region and zone steps and the opening of the chosen base.

#include "openbase/OpeningPorts.h"

class RayonChooser;

struct OpenBasePorts {
    RayonChooser& rayons; // the region and zone choosers of the wizard
    OpeningPorts opening;
};
