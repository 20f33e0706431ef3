/*
 * Seeks one position under a temporary tag; the fifth key part, growth::Letter(0), narrows the
 * search to the main row among the position's rows.
 */
#include "basefiles/PositionUnit.h"

#include "core/ContinuedName.h"
#include "domain/KeyParts.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"

QByteArray GetKeiPoz(const OpenBase& base, OpenBase::Slot slot, const PositionKey& key)
{
    dbf::Table* t = base.Table(slot);
    if (!t || !t->Active())
        return {};
    TagScope tag(*t, QStringLiteral("TSTPR_IND"));
    if (!t->FindKey({UpperLetter(key.tip), key.sbor, key.tabl, key.poz, growth::Letter(0)}) || !t->FindField("KEI"))
        return {};
    return t->FieldByName("KEI").AsString();
}
