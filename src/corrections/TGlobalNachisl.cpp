#include "corrections/TGlobalNachisl.h"

#include "core/WH00_File.h"
#include "platform/dbf/Table.h"
#include "platform/ui/MessageService.h"

#include <QDebug>

TGlobalNachisl::TGlobalNachisl() : Description(QStringLiteral("Класс для работы с глобальными начислениями"))
{
    Close();
}

TGlobalNachisl::~TGlobalNachisl()
{
    Close();
}

void TGlobalNachisl::Close()
{
    if (m_table)
        WDbfFile().Close(m_table);
    List.clear();
    Count = 0;
}

bool TGlobalNachisl::Open(const QString& dictionariesFolder, const QString& baseType, const QString& baseFolder)
{
    m_path = WH00_File().GetFileName(dictionariesFolder, baseType, baseFolder);
    if (m_table)
        WDbfFile().Close(m_table);
    if (!WDbfFile().Open(m_table, m_path, 1))
        return false;
    if (!m_table->FindField("TYPE_VALUE"))
        ui::messageBox(QStringLiteral("Шаблон с глобальными начислениями:\n") + m_path +
                           QStringLiteral("\nимеет устаревший формат. Обновите его."),
                       Description, ui::MsgButtons::Ok, ui::MsgIcon::Warning);
    return true;
}

bool TGlobalNachisl::Read()
{
    List.clear();
    Count = 0;
    if (!m_table)
        return true;
    dbf::Table& t = *m_table;
    const dbf::Field* shortNaim = t.FindField("SHORT_NAIM");
    const dbf::Field* typeValue = t.FindField("TYPE_VALUE");
    for (t.First(); !t.Eof(); t.Next()) {
        ++Count;
        const QString h = t.FieldByName("H_").AsText().trimmed();
        bool number = false;
        const int n = h.mid(1).toInt(&number);
        if (!number) {
            qWarning().noquote() << m_path << ": H_" << h << "has no accrual number; the record is passed over";
            continue;
        }
        HV2 v;
        v.H = n;
        v.Naim = t.FieldByName("NAIM").AsText().trimmed();
        v.ShortNaim = shortNaim ? t.FieldByName("SHORT_NAIM").AsText().trimmed() : QString();
        v.TypeValue = typeValue ? t.FieldByName("TYPE_VALUE").AsText() : QStringLiteral("0");
        v.DaNet = t.FieldByName("DA_NET").AsText() == u"*";
        List << v;
    }
    return true;
}
