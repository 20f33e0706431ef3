#pragma once
// The headless half of the position editor: what an opened base needs of it
// (the flag of the BUR bases, the calculation-parameter fields of bases G and
// M).

class Installation;

void InstallEditor(Installation& in);
