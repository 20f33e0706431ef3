/*
 * Picks the first tag whose expression, upper-cased and without blanks, begins with the position
 * key, so longer keys qualify too; TSTP_IND wins wherever it stands.
 */
#include "basefiles/PositionKeyTag.h"

#include "platform/dbf/Table.h"

QString PositionKeyTag(dbf::Table& t)
{
    QString found;
    for (const dbf::IndexDef& d : t.IndexDefs()) {
        if (!d.expression.toUpper().remove(u' ').startsWith(u"TIP+SBOR+TABL+POZ"))
            continue;
        if (d.name.compare(u"TSTP_IND", Qt::CaseInsensitive) == 0)
            return d.name;
        if (found.isEmpty())
            found = d.name;
    }
    return found;
}
