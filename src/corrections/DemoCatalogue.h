#pragma once
// The small corrections catalogue of the demo installation.

#include <QString>

namespace corrections {

// Two folders of type "G" and one of type "M", each with a section and its
// corrections, under the catalogue root of the installation whose program
// folder is programDir (its templates already written), replacing a catalogue
// there; MDS81-35 linked to its document NormDoc/МДС/mds81-35.htm (1251, with
// a doctype). False when a folder could not be made.
bool WriteDemoCatalogue(const QString& programDir);

} // namespace corrections
