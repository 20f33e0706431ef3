/*
 * Passes the machine and material values of an accepted editor to the price writer under the saved
 * key, each when it is set.
 */
#include "editor/TAddResursSave.h"

#include "basefiles/TForm1CenaWriter.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"

void TAddResursSave::writeCostPages(const Values& v)
{
    TForm1CenaWriter writer(m_form);
    if (v.mashine) {
        // A typed TRUD_4 enters the shared CurValues before the machine write, whose flag reports
        // it.
        if (v.trud4)
            PartOf<PositionState>(m_form).CurValues[9] = *v.trud4;
        writer.WriteMashineFields({SavedTip, Sbor, Tabl, Poz}, *v.mashine, v.trud4.has_value());
    }
    if (v.material)
        writer.WriteMaterialFields({SavedTip, Sbor, Tabl, Poz}, *v.material);
}
