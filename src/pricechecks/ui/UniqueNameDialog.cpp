/*
 * Shows the name-comparison options as check boxes and copies the ticks back into the caller's
 * options once the dialog is accepted.
 */
#include "pricechecks/ui/UniqueNameDialog.h"

#include "comparison/ui/TCompareNameResursDialog1.h"
#include "platform/ui/DialogRunner.h"

#include <QCheckBox>

bool UniqueNameDialog::runSravnitNormaName(UniqueNameOptions& options)
{
    TSravnitNormaNameDialog1 dialog(m_owner);
    // One table drives both copies, so an option paired here is filled and read back alike.
    const std::pair<QCheckBox*, bool*> boxes[] = {{dialog.RegisterCheckBox1, &options.bRegister},
                                                  {dialog.ProbelCheckBox1, &options.bProbel},
                                                  {dialog.CommaCheckBox1, &options.bComma},
                                                  {dialog.EngToRusCheckBox1, &options.bEngToRus},
                                                  {dialog.CompareEdIzmCheckBox1, &options.bCompareEdIzm}};
    for (const auto& [box, value] : boxes)
        box->setChecked(*value);
    // Any other outcome leaves options as the caller passed them.
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    for (const auto& [box, value] : boxes)
        *value = box->isChecked();
    return true;
}
