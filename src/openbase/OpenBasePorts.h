#pragma once
// The ports the open-base command cannot work without, handed to the
// install by the composition root once their providers have installed (the
// opening installs before the regions): the wizard's region and zone steps.

class RayonChooser;

struct OpenBasePorts {
    RayonChooser& rayons; // the region and zone choosers of the wizard
};
