#pragma once
// The where-used subsystem's headless install: it provides the index's
// collection types (NormResTypes) by the code ranges of TNormResBase.

class Installation;

void InstallWhereUsed(Installation& in);
