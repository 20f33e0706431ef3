#include "openbase/TForm1BaseInfo.h"

#include "ground/TForm1.h"
#include "ground/TForm1View.h"
#include "openbase/NormBaseList.h"
#include "openbase/OpenBaseDialogPort.h"
#include "platform/dbf/DbfError.h"

void TForm1BaseInfo::NBInfo1Click(OpenBaseDialogPort& dialogs)
{
    const TForm1::stInstall& base = m_form.Install;
    const QString tipText = u' ' + NormBaseList::InfoKindName(base.TipNB) + QStringLiteral(": \"") + base.NameNB + u'"';
    dialogs.runNBInformationDialog(tipText, base.PathNB, m_form.CurRayon.Naim, m_form.ZonaState.Naim);
}

void TForm1BaseInfo::RedaktInfo1Click(OpenBaseDialogPort& dialogs)
{
    QByteArray red;
    dbf::Table* positions = m_form.O_POZ_Table.get();
    if (positions && positions->Active() && !positions->Eof()) {
        try {
            if (dbf::Field* field = positions->FindField("RED"))
                red = field->AsString();
        } catch (const dbf::DbfError&) {
            red.clear();
        }
    }
    // Choosing an edition counts as a change: closing the base stamps its date.
    if (dialogs.runRedaktInfoDialog(m_form.Install.PathNB, red, false, m_form.CurRayon.RAYON))
        ++m_form.ChangeCount;
}
