/*
 * Picks a unit or an OKP code for a brand and hands back the stored bytes of the row the table
 * stands on. Both classes use the table cursor as the selection: Open places it, Jump and Find
 * move it, and the getters read whatever row it has reached. The code page of names and the packed
 * form of codes are dealt with here, so callers pass and receive display text or raw stored codes.
 */
#include "references/brands/FragmentChoosers.h"

#include "core/WEdIzm.h"
#include "platform/base/CodePage.h"
#include "platform/commondll/Packing.h"
#include "platform/dbf/TagScope.h"

bool EdIzmChooser::Open(const QString& baseType, const QString& baseFolder, const QString& dictionaries,
                        const QByteArray& kei)
{
    const QString path = WEdIzm(baseType, baseFolder, dictionaries).GetFileName();
    // The table is opened twice because the name tag needs its field in advance: this first pass
    // only looks whether ED_IZ_W exists, and OpenEx then builds ED_IZ_IND on that column or on
    // ED_IZ.
    WDbfFile w;
    if (!w.Open(m_table, path, 1))
        return false;
    m_windowsNames = m_table->FindField("ED_IZ_W") != nullptr;
    w.Close(m_table);
    const QString nameField = m_windowsNames ? QStringLiteral("ED_IZ_W") : QStringLiteral("ED_IZ");
    if (!w.OpenEx(
            m_table, path, 1, true,
            {{QStringLiteral("KEI_IND"), QStringLiteral("KEI"), {}}, {QStringLiteral("ED_IZ_IND"), nameField, {}}},
            QStringLiteral("ED_IZ_IND")))
        return false;
    // FindKeyBytes searches by the active tag, so KEI_IND is needed just for this lookup. The
    // block ends before First, which therefore lands on the first unit by name, not by KEI.
    bool found = false;
    {
        TagScope tag(*m_table, QStringLiteral("KEI_IND"));
        found = !kei.isEmpty() && m_table->FindKeyBytes({kei});
    }
    if (!found)
        m_table->First();
    return true;
}

bool EdIzmChooser::Jump(QChar typed)
{
    if (!m_table)
        return false;
    const char16_t c = typed.unicode();
    const bool letter =
        (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'А' && c <= u'я');
    if (!letter)
        return false;
    TagScope tag(*m_table, QStringLiteral("ED_IZ_IND"));
    const QString one(typed);
    // The key has to be in the code page of the indexed column: ANSI for ED_IZ_W, OEM for ED_IZ.
    // With the wrong one a Cyrillic letter would land at an unrelated name.
    m_table->FindNearest({m_windowsNames ? CodePage::toAnsi(one) : CodePage::toOem(one)});
    return true;
}

QString EdIzmChooser::Name() const
{
    if (!m_table || m_table->RecordCount() == 0)
        return {};
    return m_windowsNames ? m_table->FieldByName("ED_IZ_W").AsText(dbf::TextCodec::Ansi).trimmed()
                          : m_table->FieldByName("ED_IZ").AsText().trimmed();
}

QByteArray EdIzmChooser::GetKei() const
{
    return m_table && m_table->RecordCount() > 0 ? m_table->FieldByName("KEI").AsString() : QByteArray();
}

void EdIzmChooser::Close()
{
    if (m_table)
        WDbfFile().Close(m_table);
}

bool KodOKPChooser::Open(const QString& setFolder, const QByteArray& stored)
{
    WDbfFile w;
    if (!w.OpenEx(m_okp0, setFolder + QStringLiteral("okp_0.dbf"), 1, true,
                  {{QStringLiteral("KODOKP_IND"), QStringLiteral("KOD_OKP"), {}},
                   {QStringLiteral("NAIM_IND"), QStringLiteral("NAIM"), {}}},
                  QStringLiteral("KODOKP_IND")) ||
        !w.Open(m_okpN, setFolder + QStringLiteral("okp_n.dbf"), 1))
        return false;
    if (stored.isEmpty() || !m_okp0->FindKeyBytes({stored}))
        m_okp0->First();
    return true;
}

void KodOKPChooser::SetSortByName(bool byName)
{
    m_byName = byName;
    if (m_okp0)
        m_okp0->SetIndexName(byName ? QStringLiteral("NAIM_IND") : QStringLiteral("KODOKP_IND"));
}

QString KodOKPChooser::SearchTitle() const
{
    return m_byName ? QStringLiteral("Поиск по наименованию") : QStringLiteral("Поиск по коду");
}

void KodOKPChooser::Find(const QString& text)
{
    if (!m_okp0)
        return;
    // A code as typed, packed with no blanks added: a partial code lands
    // before the codes it begins.
    m_okp0->FindNearest({m_byName ? CodePage::toOem(text) : commondll::upacksU(CodePage::toOem(text))});
}

QString KodOKPChooser::GetFullName() const
{
    if (!m_okp0 || m_okp0->RecordCount() == 0)
        return {};
    return FullNameOf(*m_okp0);
}

// N_NAIM is a packed row number, counted from 1, of the rest of the name in okp_n.dbf; blank or
// zero means no rest. The lookup moves the cursor of m_okpN but not that of the record passed in.
QString KodOKPChooser::FullNameOf(dbf::Table& record) const
{
    QString name = record.FieldByName("NAIM").AsText();
    const dbf::Field& n = record.FieldByName("N_NAIM");
    const QByteArray digits = commondll::upacksR(n.AsString(), 2 * n.Size()).trimmed();
    // Only the leading digits count, since toInt gives 0 for text with anything else in it.
    qsizetype end = 0;
    while (end < digits.size() && digits[end] >= '0' && digits[end] <= '9')
        ++end;
    const int number = digits.left(end).toInt();
    if (number > 0 && m_okpN && m_okpN->RecordCount() > 0) {
        m_okpN->First();
        // First already stands on row 1, so number 12 moves 11 rows on.
        m_okpN->MoveBy(number - 1);
        name += m_okpN->FieldByName("NAIM").AsText();
    }
    return name;
}

QString KodOKPChooser::ShownCode() const
{
    if (!m_okp0 || m_okp0->RecordCount() == 0)
        return {};
    const dbf::Field& f = m_okp0->FieldByName("KOD_OKP");
    QByteArray stored = f.AsString();
    // The value may come without its trailing blanks. Padding restores the full width, so a 5-byte
    // field unpacks to 10 characters even when 3 bytes were returned.
    if (stored.size() < f.Size())
        stored.append(QByteArray(f.Size() - stored.size(), ' '));
    return CodePage::fromOem(commondll::upacksR(stored, 2 * f.Size()));
}

QByteArray KodOKPChooser::GetKodOKP() const
{
    return m_okp0 && m_okp0->RecordCount() > 0 ? m_okp0->FieldByName("KOD_OKP").AsString() : QByteArray();
}

void KodOKPChooser::Close()
{
    WDbfFile w;
    // Tested one by one, because Open can fail with okp_0.dbf open and okp_n.dbf not.
    if (m_okp0)
        w.Close(m_okp0);
    if (m_okpN)
        w.Close(m_okpN);
}
