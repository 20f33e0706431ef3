#include "core/WResurs.h"

#include "core/NumberText.h"
#include "core/WNormBaseInfo.h"

namespace {

// The first letter of the code in lower case equals letter.
bool startsWithLetter(const QString& code, char16_t letter)
{
    return !code.isEmpty() && code[0].toLower() == QChar(letter);
}

} // namespace

WResurs::WResurs() : Description(QStringLiteral("Класс для работы с ресурсами")) {}

bool WResurs::IsTrud(const QString& code)
{
    return startsWithLetter(code, u'з');
}
bool WResurs::IsMaterial(const QString& code)
{
    return startsWithLetter(code, u'с');
}
bool WResurs::IsMashina(const QString& code)
{
    return startsWithLetter(code, u'х');
}
bool WResurs::IsKodN(const QString& code)
{
    return startsWithLetter(code, u'н');
}
bool WResurs::IsKodO(const QString& code)
{
    return startsWithLetter(code, u'о');
}
bool WResurs::IsKodP(const QString& code)
{
    return startsWithLetter(code, u'п');
}
bool WResurs::IsKodA(const QString& code)
{
    return startsWithLetter(code, u'а');
}
bool WResurs::IsKodU(const QString& code)
{
    return startsWithLetter(code, u'у');
}
bool WResurs::IsKodT(const QString& code)
{
    return startsWithLetter(code, u'т');
}

bool WResurs::IsKodGroupE(const QString& code)
{
    if (code.isEmpty())
        return false;
    return QStringView(u"ецурэ*кбт").contains(code[0].toLower());
}

bool WResurs::IsKod1600(const QString& code)
{
    if (code.size() < 2)
        return false;
    const long n = NumberText::readIntPrefix(QStringView(code).mid(1, 4));
    return n >= 1600 && n <= 1699;
}

bool WResurs::StartsWithLowerRus(const QString& code)
{
    return !code.isEmpty() && code[0] >= QChar(u'а') && code[0] <= QChar(u'я');
}

bool WResurs::StartsWithUpperRus(const QString& code)
{
    return !code.isEmpty() && code[0] >= QChar(u'А') && code[0] <= QChar(u'Я');
}

bool WResurs::IsMaterialGroup(const QString& code)
{
    return IsMaterial(code) && code.endsWith(u"-0000");
}

bool WResurs::IsGesnMaterial9(const QString& code, const QString& baseType)
{
    if (!WNormBaseInfo::IsGesn(baseType) || !IsMaterial(code))
        return false;
    const qsizetype dash = code.indexOf(u'-');
    const QStringView part = dash < 0 ? QStringView(code) : QStringView(code).mid(dash + 1);
    return part.startsWith(u'9');
}
