/*
 * Hands the question to the index calculation's command, with dialogs created for that one call.
 */
#include "checks/ui/NrSpFileQuestion.h"

#include "indices/TForm1CalcTekIndexCommand.h"
#include "indices/ui/IndexesDialogs.h"

QString NrSpFileQuestion::SelectFileNR_SP(TForm1& form)
{
    IndexesDialogs dialogs(form, m_owner);
    return TForm1CalcTekIndexCommand(form).SelectFileNR_SP(dialogs, &m_variants);
}
