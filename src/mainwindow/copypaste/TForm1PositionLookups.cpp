/*
 * Answers questions about a position from the open tables and writes its product code. The three
 * text getters share mainRowField, which finds the position's main row by key and yields empty
 * text when it can't. Searches on shared tables run inside scope objects, so the record the user
 * stands on is selected again afterwards.
 */
#include "mainwindow/copypaste/TForm1PositionLookups.h"

#include "core/TCommonDLL.h"
#include "core/WIniFile.h"
#include "core/base/CodePage.h"
#include "ground/TForm1.h"
#include "mainwindow/openbase/KeyParts.h"
#include "mainwindow/openbase/TagScope.h"
#include "mainwindow/position/TForm1KodNormativa.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"

namespace {

// Puts back the record a cursor stood on.
class RecordScope {
public:
    explicit RecordScope(dbf::Table& table) : m_table(table), m_mark(table.GetBookmark()) {}
    ~RecordScope()
    {
        // An exception leaving a destructor would end the program, so a failed return to the
        // record is swallowed.
        try {
            if (m_table.BookmarkValid(m_mark))
                m_table.GotoBookmark(m_mark);
        } catch (const dbf::DbfError&) {
        }
    }
    RecordScope(const RecordScope&) = delete;
    RecordScope& operator=(const RecordScope&) = delete;

private:
    dbf::Table& m_table;
    dbf::Bookmark m_mark;
};

} // namespace

// Missing table, missing field, no matching row and a table error all give empty text; `found`
// lets a caller tell a blank field from an absent row.
QString TForm1PositionLookups::mainRowField(QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl,
                                            QByteArrayView poz, const char* field, bool* found) const
{
    if (found)
        *found = false;
    dbf::Table* t = m_form.O_POZ_Table2.get();
    if (!t || !t->Active() || !t->FindField(field))
        return {};
    try {
        RecordScope record(*t);
        // Locals are destroyed in reverse order, so the tag scope ends before the record scope
        // moves the cursor back. Keep this order of declaration.
        TagScope tag(*t, QStringLiteral("TSTPR_IND"));
        if (!t->FindKey({UpperLetter(tip), KeyPart3(sbor), KeyPart3(tabl), KeyPart3(poz), m_form.RowLetterFirst}))
            return {};
        if (found)
            *found = true;
        return CodePage::fromOem(t->FieldByName(field).Bytes());
    } catch (const dbf::DbfError&) {
        return {};
    }
}

QString TForm1PositionLookups::GetSrcNorm(QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl,
                                          QByteArrayView poz) const
{
    return mainRowField(tip, sbor, tabl, poz, "SRC_NORM");
}

QString TForm1PositionLookups::GetAltNorm(QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl,
                                          QByteArrayView poz) const
{
    return mainRowField(tip, sbor, tabl, poz, "ALT_NORM");
}

QString TForm1PositionLookups::GetTipNb(QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl,
                                        QByteArrayView poz) const
{
    const QString stored = mainRowField(tip, sbor, tabl, poz, "TIP_NB");
    // A blank stored type falls back to the type of the installed base.
    return stored.trimmed().isEmpty() ? m_form.Install.TipNB : stored;
}

void TForm1PositionLookups::WriteKodOKP(dbf::Table& positions, const QString& text, bool padZeros) const
{
    // The text is twice as long as the field, two characters to a byte. With padding, a 3-byte
    // field gives width 6: "1234" becomes "123400" and "12345678" is cut to "123456".
    const int width = 2 * positions.FieldByName("KOD_OKP").Size();
    const QString digits = padZeros ? text.leftJustified(width, u'0', true) : text;
    positions.Edit();
    positions.FieldByName("KOD_OKP").SetAsString(PackFieldText(*m_form.CommonDll, digits, width));
    positions.Post();
}

// Tells whether the composition rows of a table apply to this position. With no usable table, or
// no rows under the key, the answer is true. Otherwise one row must have a blank NORM, which
// covers the whole table, or name this code; rows naming only other codes give false.
bool TForm1PositionLookups::HasSostavNorma(QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl,
                                           QByteArrayView poz) const
{
    dbf::Table* t = m_form.SOSTAV_Table.get();
    if (!t || !t->Active() || !t->FindField("NORM"))
        return true;
    // Converted to the OEM code page because it is compared byte for byte with the stored NORM.
    const QByteArray code =
        CodePage::toOem(TForm1KodNormativa(m_form).MakeKodNormativa(tip, sbor, tabl, poz).trimmed());
    const QList<QByteArray> key = {KeyBytes(tip, 0, 1), KeyPart3(sbor), KeyPart3(tabl), m_form.RowLetterFirst};
    RecordScope record(*t);
    TagScope tag(*t, QStringLiteral("TSTR_IND"));
    t->SetRange(key, key);
    bool any = false, whole = false, named = false;
    for (t->First(); !t->Eof(); t->Next()) {
        any = true;
        const QByteArray norm = t->FieldByName("NORM").AsString().trimmed();
        whole = whole || norm.isEmpty();
        named = named || norm == code;
    }
    // The range must be lifted before the scopes end, since the bookmarked record may lie outside
    // it.
    t->CancelRange();
    return !any || whole || named;
}

bool TForm1PositionLookups::HasTN5Field() const
{
    for (int i = 0; i < TForm1::kPriceFileCount; ++i) {
        if (TForm1::PriceLetter(i) != u'p')
            continue;
        dbf::Table* t = m_form.PriceTables[size_t(i)].get();
        // The first price file with letter p decides; later ones are not consulted. A RAYON of " 5
        // " looks for the field TN5_R5.
        return t && t->Active() && t->FindField(("TN5_R" + m_form.CurRayon.RAYON.trimmed()).toLatin1());
    }
    return false;
}

bool TForm1PositionLookups::IsBurBase(const QString& iniPath)
{
    int value = 0;
    WIniFile().ReadInteger(iniPath, QStringLiteral("Version"), QStringLiteral("BUR"), value);
    return value != 0;
}

QString TForm1PositionLookups::GetInifilesDir() const
{
    // Joined without a separator, so ProgramRoot has to end with one.
    return m_form.ProgramRoot + QStringLiteral("INIFILES");
}
