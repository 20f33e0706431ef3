/*
 * Reads single attributes of a position from its main row in O_POZ_Table2, as text ready to show.
 * The readers go through mainRowUpper, which finds the row with the type letter upper-cased, and
 * then decode the field from the OEM code page or look its value up. The table's position is
 * shared, so a field has to be read before the next look-up. A row or field that is not there
 * gives an empty string.
 */
#include "positions/TForm1PozNames.h"

#include "core/TCommonDLL.h"
#include "core/WEdIzm.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"

namespace {

// Restores the full field width: 7 bytes in a field of width 10 gain 3 blanks.
QByteArray paddedBytes(const dbf::Field& f)
{
    QByteArray raw = f.AsString();
    if (raw.size() < f.Size())
        raw.append(QByteArray(f.Size() - raw.size(), ' '));
    return raw;
}

} // namespace

// Searches with the key parts exactly as given, without upper-casing the type, and under the order
// the table already has. The key's rost gives way to RowLetterFirst.
bool TForm1PozNames::FindPozInOPoz2(const PositionKey& key)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const auto& [tip, sbor, tabl, poz, rost] = key;
    dbf::Table* t = state.O_POZ_Table2.get();
    if (!t || !t->Active())
        return false;
    try {
        return t->FindKey({tip, sbor, tabl, poz, state.RowLetterFirst});
    } catch (const dbf::DbfError&) {
        return false;
    }
}

dbf::Table* TForm1PozNames::mainRowUpper(const PositionKey& key)
{
    return TForm1KodNormativa::FindMainRow(m_form, key, UpperLetter(key.tip));
}

QString TForm1PozNames::textField(const char* field, const PositionKey& key)
{
    dbf::Table* t = PartOf<MainWindowState>(m_form).O_POZ_Table2.get();
    if (!t || !t->Active() || !t->FindField(QLatin1String(field)))
        return {};
    // From here t is the found main row, or null when there is none.
    t = mainRowUpper(key);
    return t ? CodePage::fromOem(paddedBytes(t->FieldByName(QLatin1String(field)))) : QString();
}

QString TForm1PozNames::ReadSrcNorm(const PositionKey& key)
{
    return textField("SRC_NORM", key);
}

QString TForm1PozNames::ReadAltNorm(const PositionKey& key)
{
    return textField("ALT_NORM", key);
}

QString TForm1PozNames::GetEdIzmPoz(const PositionKey& key)
{
    dbf::Table* t = mainRowUpper(key);
    if (!t || !t->FindField("KEI"))
        return {};
    return WEdIzm::GetEdIzmName(PartOf<MainWindowState>(m_form).ED_IZM_Table.get(), t->FieldByName("KEI").AsString());
}

QString TForm1PozNames::GetKodOKPPosition(const PositionKey& key)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    dbf::Table* t = state.O_POZ_Table2.get();
    if (!t || !t->Active() || !t->FindField("KOD_OKP") || !state.CommonDll)
        return {};
    t = mainRowUpper(key);
    if (!t)
        return {};
    const dbf::Field& f = t->FieldByName("KOD_OKP");
    // A blank field holds no packed code, so it is not handed to Upacks_r.
    if (f.AsString().trimmed().isEmpty())
        return {};
    try {
        // Two characters are asked for per stored byte, so a field of 5 bytes unpacks to 10; the
        // blanks left at the end are then cut.
        QByteArray text = state.CommonDll->Upacks_r(paddedBytes(f), 2 * f.Size());
        while (text.endsWith(' '))
            text.chop(1);
        return CodePage::fromOem(text);
    } catch (const ECommonDll&) {
        return {};
    }
}

QString TForm1PozNames::GetOprText(const PositionKey& key)
{
    dbf::Table* t = PartOf<MainWindowState>(m_form).O_POZ_Table2.get();
    if (!t || !t->Active() || !t->FindField("OPR"))
        return {};
    t = mainRowUpper(key);
    if (!t)
        return {};
    // A lone Latin H or K becomes the Cyrillic letter of the same shape, so callers can compare
    // with one spelling. Longer texts are returned as they are, only trimmed.
    QString opr = CodePage::fromOem(t->FieldByName("OPR").AsString()).trimmed();
    if (opr == u"H")
        opr = QStringLiteral("Н");
    else if (opr == u"K")
        opr = QStringLiteral("К");
    return opr;
}
