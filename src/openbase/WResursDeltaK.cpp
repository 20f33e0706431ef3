#include "openbase/WResursDeltaK.h"

#include "platform/dbf/TagScope.h"

#include "platform/dbf/Table.h"

void WResursDeltaK::DeleteResurs(const QList<QByteArray>& norm, const QList<QByteArray>& resurs)
{
    dbf::Table* t = m_table.get();
    if (!t || !t->Active())
        return;
    TagScope tag(*t, QStringLiteral("TSTP_R_IND"));
    const QList<QByteArray> key = norm + resurs;
    t->SetRange(key, key);
    for (t->First(); !t->Eof();)
        t->Delete();
    t->CancelRange();
}
