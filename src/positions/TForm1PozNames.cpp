#include "positions/TForm1PozNames.h"

#include "core/TCommonDLL.h"
#include "core/WEdIzm.h"
#include "platform/base/CodePage.h"
#include "ground/TForm1.h"
#include "domain/KeyParts.h"
#include "platform/dbf/TagScope.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"

namespace {

QByteArray paddedBytes(const dbf::Field& f)
{
    QByteArray raw = f.AsString();
    if (raw.size() < f.Size())
        raw.append(QByteArray(f.Size() - raw.size(), ' '));
    return raw;
}

} // namespace

bool TForm1PozNames::FindPozInOPoz2(QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl, QByteArrayView poz)
{
    dbf::Table* t = m_form.O_POZ_Table2.get();
    if (!t || !t->Active())
        return false;
    try {
        return t->FindKey({tip.toByteArray(), sbor.toByteArray(), tabl.toByteArray(), poz.toByteArray(),
                           m_form.RowLetterFirst});
    } catch (const dbf::DbfError&) {
        return false;
    }
}

dbf::Table* TForm1PozNames::mainRowUpper(QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl,
                                         QByteArrayView poz)
{
    dbf::Table* t = m_form.O_POZ_Table2.get();
    if (!t || !t->Active())
        return nullptr;
    try {
        TagScope tag(*t, QStringLiteral("TSTPR_IND"));
        return t->FindKey({UpperLetter(tip), KeyPart3(sbor), KeyPart3(tabl), KeyPart3(poz), m_form.RowLetterFirst})
                   ? t
                   : nullptr;
    } catch (const dbf::DbfError&) {
        return nullptr;
    }
}

QString TForm1PozNames::textField(const char* field, QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl,
                                  QByteArrayView poz)
{
    dbf::Table* t = m_form.O_POZ_Table2.get();
    if (!t || !t->Active() || !t->FindField(QLatin1String(field)))
        return {};
    t = mainRowUpper(tip, sbor, tabl, poz);
    return t ? CodePage::fromOem(paddedBytes(t->FieldByName(QLatin1String(field)))) : QString();
}

QString TForm1PozNames::ReadSrcNorm(QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl, QByteArrayView poz)
{
    return textField("SRC_NORM", tip, sbor, tabl, poz);
}

QString TForm1PozNames::ReadAltNorm(QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl, QByteArrayView poz)
{
    return textField("ALT_NORM", tip, sbor, tabl, poz);
}

QString TForm1PozNames::GetEdIzmPoz(QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl, QByteArrayView poz)
{
    dbf::Table* t = mainRowUpper(tip, sbor, tabl, poz);
    if (!t || !t->FindField("KEI"))
        return {};
    return WEdIzm::GetEdIzmName(m_form.ED_IZM_Table.get(), t->FieldByName("KEI").AsString());
}

QString TForm1PozNames::GetKodOKPPosition(QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl,
                                          QByteArrayView poz)
{
    dbf::Table* t = m_form.O_POZ_Table2.get();
    if (!t || !t->Active() || !t->FindField("KOD_OKP") || !m_form.CommonDll)
        return {};
    t = mainRowUpper(tip, sbor, tabl, poz);
    if (!t)
        return {};
    const dbf::Field& f = t->FieldByName("KOD_OKP");
    if (f.AsString().trimmed().isEmpty())
        return {};
    try {
        QByteArray text = m_form.CommonDll->Upacks_r(paddedBytes(f), 2 * f.Size());
        while (text.endsWith(' '))
            text.chop(1);
        return CodePage::fromOem(text);
    } catch (const ECommonDll&) {
        return {};
    }
}

QString TForm1PozNames::GetOprText(QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl, QByteArrayView poz)
{
    dbf::Table* t = m_form.O_POZ_Table2.get();
    if (!t || !t->Active() || !t->FindField("OPR"))
        return {};
    t = mainRowUpper(tip, sbor, tabl, poz);
    if (!t)
        return {};
    QString opr = CodePage::fromOem(t->FieldByName("OPR").AsString()).trimmed();
    if (opr == u"H")
        opr = QStringLiteral("Н");
    else if (opr == u"K")
        opr = QStringLiteral("К");
    return opr;
}
