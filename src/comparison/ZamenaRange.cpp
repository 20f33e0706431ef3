#include "comparison/ZamenaRange.h"

#include "core/WIniFile.h"
#include "core/WResurs.h"
#include "indices/IsSbornikChecked.h"
#include "platform/base/CodePage.h"

namespace zamena {

Range RangeOfStored(int stored)
{
    return stored == Current || stored == All || stored == Categories ? Range(stored) : Chosen;
}

bool GetCategoryFlag(const QString& flags, int index)
{
    return index >= 0 && index < flags.size() && flags.at(index).digitValue() > 0;
}

void SetCategoryFlag(QString& flags, int index, bool ticked)
{
    if (flags.size() < 10)
        flags = QString(10 - flags.size(), u'0') + flags;
    if (index >= 0 && index < flags.size())
        flags[index] = ticked ? u'1' : u'0';
}

const std::vector<QString>& CategoryItems()
{
    static const std::vector<QString> items{
        QStringLiteral("Строительные работы"),
        QStringLiteral("Ремонтно-строительные работы"),
        QStringLiteral("Монтаж оборудования"),
        QStringLiteral("Ремонт оборудования"),
        QStringLiteral("Пусконаладочные работы"),
        QStringLiteral("Реставрационные работы"),
        QStringLiteral("Техническое обслуживание и ремонт"),
        QStringLiteral("Укрупненные нормативы"),
        QStringLiteral("Техническая эксплуатация зданий и сооружений"),
        QStringLiteral("Перевозка грузов"),
    };
    return items;
}

Choice ReadChoice(const QString& iniFile, const QString& section)
{
    Choice c;
    WIniFile ini;
    int vid = 0;
    ini.ReadInteger(iniFile, section, QStringLiteral("VidDiapason"), vid);
    c.range = RangeOfStored(vid);
    ini.ReadString(iniFile, section, QStringLiteral("aCheckedSbornikEdNorma"), c.flags);
    return c;
}

bool Passes(const Choice& choice, const WKnigaIDCodes& codes, const QByteArray& tip, const QByteArray& sbor,
            const QByteArray& tabl)
{
    if (!WResurs::IsKodGroupE(CodePage::fromOem(tip)))
        return false;
    if (choice.range == Chosen) {
        for (const stSborniki& s : choice.chosen)
            if (s.TIP == tip && s.SBOR == sbor)
                return true;
        return false;
    }
    if (choice.range == Categories)
        return IsSbornikChecked(codes, tip, sbor, tabl, choice.flags);
    return true;
}

} // namespace zamena
