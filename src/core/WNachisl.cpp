#include "core/WNachisl.h"

#include "core/Oemutils.h"
#include "core/TaskModalBox.h"
#include "core/WDbfFile.h"
#include "platform/dbf/DbfError.h"

WNachisl::WNachisl() : Description(QStringLiteral("Класс для работы с начислениями")) {}

bool WNachisl::Load(const QString& path)
{
    WDbfFile dbf;
    WDbfFile::TablePtr table;
    if (!dbf.Open(table, path, 1))
        return false;
    QList<Nachisl1> rows;
    try {
        dbf::Field& code = table->FieldByName("H_");
        dbf::Field& name = table->FieldByName("NAIM");
        dbf::Field& type = table->FieldByName("TYPE_VALUE");
        for (table->First(); !table->Eof(); table->Next()) {
            QByteArray upper = code.AsString().trimmed();
            for (char& c : upper)
                c = char(OemUpCase(uchar(c)));
            rows.append({OemToAnsi(upper), name.AsText().trimmed(), type.AsText().trimmed()});
        }
    } catch (const dbf::DbfError& e) {
        showTaskModalBox(e.Message(), Description);
        dbf.Close(table);
        return false;
    }
    dbf.Close(table);
    Nachisl = rows;
    return true;
}

bool WNachisl::matches(const Nachisl1& accrual, QStringView code)
{
    const QStringView rest = code.isEmpty() ? code : code.mid(1);
    return accrual.Kod.size() == rest.size() + 1 && (accrual.Kod[0] == u'Н' || accrual.Kod[0] == u'H') &&
           QStringView(accrual.Kod).mid(1) == rest;
}

bool WNachisl::GetName(const QString& code, QString& name) const
{
    name.clear();
    for (const Nachisl1& a : Nachisl) {
        if (matches(a, code)) {
            name = a.Naim;
            return true;
        }
    }
    return false;
}

bool WNachisl::isType(const QString& code, QStringView type) const
{
    for (const Nachisl1& a : Nachisl) {
        if (matches(a, code) && a.Type == type)
            return true;
    }
    return false;
}

bool WNachisl::IsTypePercent(const QString& code) const
{
    return isType(code, u"%");
}

bool WNachisl::IsTypeK(const QString& code) const
{
    return isType(code, u"K");
}

bool WNachisl::IsTypeR(const QString& code) const
{
    return isType(code, u"R");
}
