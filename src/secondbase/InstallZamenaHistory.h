#pragma once
// The replacement-history tab without its widgets: it follows the card (a
// CardTab) and the notices of r_zamena.dbf and r_poz_c.dbf, and forgets the
// shown norm when a base opens or closes.

class Installation;

void InstallZamenaHistory(Installation& in);
