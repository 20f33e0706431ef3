/*
 * Answers whether a norm and a resource are paired in the equipment table by looking up one
 * eight-part key, the norm's four parts before the resource's four.
 */
#include "calculation/TForm1Oborud.h"

#include "domain/KeyParts.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"

bool TForm1Oborud::IsOborudResurs(dbf::Table* table, const PositionKey& norm, const PositionKey& resurs)
{
    if (!table || !table->Active())
        return false;
    try {
        // The key below is matched against this tag, so it is set first.
        TagScope tag(*table, QStringLiteral("TSTP_R_IND"));
        return table->FindKey({norm.tip, KeyPart3(norm.sbor), KeyPart3(norm.tabl), KeyPart3(norm.poz),
                               UpperLetter(resurs.tip), KeyPart3(resurs.sbor), KeyPart3(resurs.tabl),
                               KeyPart3(resurs.poz)});
    } catch (const dbf::DbfError&) {
        return false;
    }
}
