// The exchange tables checked before a load writes anything: a damaged table or
// one without a field its step reads fails the load with nothing written,
// rather than load shifted records or empty the collection's rows.

#include "import/CcImport.h"

#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"

#include <QFileInfo>

namespace ImpEx {

namespace {

// The fields a step reads from its exchange table. "A B": both, named "A или B"
// when one is missing (as the steps name them); "A|B": one of them.
QStringList requiredFields(char letter, bool correspondence)
{
    switch (letter) {
    case 'N':
        return {"KOD_NAIM", "ROST"};
    case 'E':
        return {"KEI", "ED_IZ|ED_IZ_W"};
    case 'R':
        return {"KOD", "TABL POZ", "RASH|RASH_1|RASH_6"};
    case 'K':
    case 'S':
        return {"TABL ROST"};
    case 'X':
    case 'Q':
        if (correspondence)
            return {"TABL POZ", "TIP_R", "SBOR_R", "TABL_R", "POZ_R"};
        break;
    case 'Y':
        if (correspondence)
            return {"TABL POZ", "KOD_R"};
        break;
    default:
        break;
    }
    return {"TABL POZ"};
}

// A missing exchange table fails these steps: the load stops there, so the
// tables after it are not looked at.
bool requiredTable(char letter)
{
    return QByteArrayView("NEORZKS").contains(letter);
}

bool hasFields(dbf::Table& table, const QString& requirement)
{
    if (requirement.contains(u'|')) {
        for (const QString& name : requirement.split(u'|'))
            if (table.FindField(name))
                return true;
        return false;
    }
    for (const QString& name : requirement.split(u' '))
        if (!table.FindField(name))
            return false;
    return true;
}

QString shownFields(const QString& requirement)
{
    if (requirement.contains(u'|'))
        return requirement.section(u'|', 0, 0);
    return requirement.split(u' ').join(QStringLiteral(" или "));
}

} // namespace

char CcImport::DamagedExchangeTable()
{
    for (const Step& step : Steps()) {
        const char letter = step.letter;
        if ((letter == 'P' || letter == 'M') && MToG())
            continue; // not read
        const QString path = ExchangePath(letter);
        if (!QFileInfo::exists(path)) {
            if (requiredTable(letter))
                return 0; // the step says so
            continue;
        }
        try {
            dbf::Table table;
            table.SetTableName(path);
            table.Open();
            for (const QString& requirement : requiredFields(letter, !m_correspondenceFile.isEmpty()))
                if (!hasFields(table, requirement)) {
                    MessageOrLog(QStringLiteral("Не найдено поле %1 в таблице %2").arg(shownFields(requirement), path),
                                 QString(), MbOk, true);
                    return letter;
                }
            // Every record read: a damaged one the opening did not look at is refused here.
            for (table.First(); !table.Eof(); table.Next()) {
            }
        } catch (const dbf::DbfError& e) {
            MessageOrLog(QStringLiteral("Ошибка при чтении файла: ") + path, e.Message(), MbOk, true);
            return letter;
        }
    }
    return 0;
}

} // namespace ImpEx
