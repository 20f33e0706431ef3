#include "attributes/ui/CapacityRangeDialogs.h"

#include "attributes/ui/TGetEmkostiDialog1.h"
#include "ground/TForm1.h"
#include "platform/ui/DialogRunner.h"

#include <QApplication>

bool CapacityRangeDialogs::GetEmkosti(const QString& startKod, QString& kod)
{
    if (!m_form.CommonDll)
        return false;
    QWidget* owner = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : m_owner;
    TGetEmkostiDialog1 dialog(*m_form.CommonDll, owner);
    dialog.SetParams(m_form.Install.PathNB, m_form.Install.TipNB, startKod, {}, 0, -1, m_form.GetIniFileName());
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    kod = dialog.GetKod();
    return true;
}
