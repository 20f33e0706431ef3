/*
 * Keeps the equipment book in step with the resource part: a row is appended, rewritten or deleted
 * for an equipment resource of a norm. Each operation first asks Book for the open table and then
 * builds a key from the norm's parts and the resource's product code. Rewriting and deleting go by
 * the identifier when the book has that column and the value is not blank, otherwise by comparing
 * consumption within the key's range. They select the tag that fits the key before searching.
 */
#include "edits/TForm1ResursOKP.h"

#include "basefiles/TForm1Lookups.h"
#include "basefiles/TForm1Texts.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/dbf/PostOrCancel.h"
#include "platform/dbf/TagScope.h"

#include "core/NumberText.h"
#include "core/TCommonDLL.h"
#include "core/WEdIzm.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"

namespace {

QByteArray joined(const PositionKey& resurs)
{
    return KeyBytes(resurs.tip, 0, 1) + KeyPart3(resurs.sbor) + KeyPart3(resurs.tabl) + KeyPart3(resurs.poz);
}

QByteArray kodOkp(const PositionKey& resurs)
{
    return OkpCodeOfKey(joined(resurs));
}

// The norm's parts as its tags join them, then the resource's OKP code.
QList<QByteArray> normAndOkp(const PositionKey& norm, const PositionKey& resurs)
{
    return {norm.tip, norm.sbor, norm.tabl, norm.poz, kodOkp(resurs)};
}

// Compares values, not spelling, so a stored "1.50" matches "1.5". The equality is exact, with no
// tolerance.
bool sameNumber(const QByteArray& stored, const QString& text)
{
    return NumberText::readFloatPrefix(QByteArrayView(stored).trimmed()) ==
           NumberText::readFloatPrefix(QStringView(text).trimmed());
}

} // namespace

// Both cases of the letter count, since DeleteResursFromParty passes the slot's letter as stored,
// before raising it to upper case.
bool TForm1ResursOKP::IsOborud(const QByteArray& tip)
{
    const QString letter = CodePage::fromOem(KeyBytes(tip, 0, 1));
    return letter == u"о" || letter == u"О";
}

// Null when the table is missing or closed; the public operations then return without writing.
dbf::Table* TForm1ResursOKP::Book() const
{
    dbf::Table* book = PartOf<MainWindowState>(m_form).MtsnTable.get();
    return book && book->Active() ? book : nullptr;
}

void TForm1ResursOKP::WriteRash(dbf::Table& book, const QString& rash, const QString* name) const
{
    book.Edit();
    // RASH takes the packed form, two characters a byte, so a field of 4 bytes is packed from 8
    // characters. RASH_ keeps the text that sameNumber reads later, so both must change in the
    // same post. A null name leaves NAIM as it was.
    book.FieldByName("RASH").SetAsString(
        PackFieldText(*PartOf<MainWindowState>(m_form).CommonDll, rash, 2 * book.FieldByName("RASH").Size()));
    book.FieldByName("RASH_").SetAsText(rash);
    if (name)
        book.FieldByName("NAIM").SetAsText(*name);
    PostOrCancel(book);
}

void TForm1ResursOKP::AddResursOKPForNorma(const PositionKey& norm, const PositionKey& resurs, const QString& rash,
                                           const QByteArray& kei, const QByteArray& idRes, const QString& name,
                                           const QByteArray& kei2, const QString& edIzm2, const QString& srcNorm)
{
    dbf::Table* book = Book();
    if (!book)
        return;
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    const QByteArray okp = kodOkp(resurs);
    const QByteArray normCode = CodePage::toOem(TForm1KodNormativa(f).MakeKodNormativa(norm.Position()));
    // The leading letter is dropped and the rest filled with zeros on the right to 14 characters:
    // 11 characters get three zeros, longer texts stay whole.
    QString okpText = CodePage::fromOem(TForm1Lookups(f).MakeKodResursa(joined(resurs), state.Install.TipNB)).mid(1);
    if (okpText.size() < 14)
        okpText = okpText.leftJustified(14, u'0');
    QByteArray unit = kei;
    QString unitName = WEdIzm::GetEdIzmName(state.ED_IZM_Table.get(), kei);
    QString naim;
    if (dbf::Table* okpTable = state.OKP_Table.get(); okpTable && okpTable->Active()) {
        const dbf::Field& key = okpTable->FieldByName("KOD_OKP");
        // The code is cut to the size of the key field before the search. Without a match naim
        // stays empty unless the caller gives a name.
        if (okpTable->FindKey({okp.left(key.Size())})) {
            const dbf::Field* ansi = okpTable->FindField("NAIM_W");
            naim = ansi ? ansi->AsText(dbf::TextCodec::Ansi) : okpTable->FieldByName("NAIM").AsText();
        }
    }
    // Name, unit code and unit name are replaced together, so the row never pairs the caller's
    // name with the looked-up unit.
    if (!name.trimmed().isEmpty()) {
        naim = name;
        unit = kei2;
        unitName = edIzm2;
    }
    book->Append();
    book->FieldByName("NORM").SetAsText(CodePage::fromOem(normCode));
    const std::array<const QByteArray*, 4> normParts{&norm.tip, &norm.sbor, &norm.tabl, &norm.poz};
    for (int i = 0; i < 4; ++i)
        book->FieldByName(std::array{"TIP", "SBOR", "TABL", "POZ"}[size_t(i)]).SetAsString(*normParts[size_t(i)]);
    book->FieldByName("KOD_OKP").SetAsString(okp);
    book->FieldByName("OKP_").SetAsText(okpText);
    book->FieldByName("NAIM").SetAsText(naim);
    book->FieldByName("ED_IZ").SetAsText(unitName);
    book->FieldByName("KEI").SetAsString(unit);
    book->FieldByName("RASH").SetAsString(PackFieldText(*state.CommonDll, rash, 2 * book->FieldByName("RASH").Size()));
    book->FieldByName("RASH_").SetAsText(rash);
    // ID_RES and SRC_NORM may be absent from the book's structure, hence FindField with a null
    // test.
    if (dbf::Field* id = book->FindField("ID_RES"))
        id->SetAsString(idRes);
    if (dbf::Field* src = book->FindField("SRC_NORM"))
        src->SetAsText(srcNorm);
    PostOrCancel(*book);
}

void TForm1ResursOKP::WriteRashResursOKP(const PositionKey& norm, const PositionKey& resurs, const QString& rashOld,
                                         const QString& rashNew, const QString& name, const QByteArray& idRes,
                                         bool writeName)
{
    const QString* naim = writeName ? &name : nullptr;
    dbf::Table* book = Book();
    if (!book)
        return;
    const QList<QByteArray> key = normAndOkp(norm, resurs);
    if (book->FindField("ID_RES") && !TForm1Texts::IsBlankText(idRes)) {
        TagScope tag(*book, QStringLiteral("TSTPOI_IND"));
        // An identifier that is not found changes nothing: the return below keeps the search from
        // falling back to consumption, which could rewrite another resource's row.
        if (book->FindKey(key + QList<QByteArray>{idRes}))
            WriteRash(*book, rashNew, naim);
        return;
    }
    TagScope tag(*book, QStringLiteral("TSTPO_IND"));
    book->SetRange(key, key);
    // The posts change RASH, RASH_ and perhaps NAIM, none of them part of the range's key, so the
    // rows keep their places during the walk.
    for (book->First(); !book->Eof(); book->Next())
        if (sameNumber(book->FieldByName("RASH_").AsString(), rashOld))
            WriteRash(*book, rashNew, naim);
    book->CancelRange();
}

void TForm1ResursOKP::DeleteResursOKPForNorma(const PositionKey& norm, const PositionKey& resurs, const QString& rash,
                                              const QByteArray& idRes)
{
    dbf::Table* book = Book();
    if (!book)
        return;
    QList<QByteArray> key = normAndOkp(norm, resurs);
    const bool byId = book->FindField("ID_RES") && !TForm1Texts::IsBlankText(idRes);
    // The tag must fit the key: the identifier is appended to the key only for the tag that
    // includes it.
    TagScope tag(*book, byId ? QStringLiteral("TSTPOI_IND") : QStringLiteral("TSTPO_IND"));
    if (byId)
        key << idRes;
    book->SetRange(key, key);
    // The loop header has no Next, because a Delete already brings up the following row; only a
    // row that is kept needs the step.
    for (book->First(); !book->Eof();) {
        if (byId) {
            book->Delete();
        } else if (sameNumber(book->FieldByName("RASH_").AsString(), rash)) {
            book->Delete();
            // One row at most goes by consumption: a norm may hold the same resource twice with
            // equal consumption, and the other row belongs to the slot that stays.
            break;
        } else {
            book->Next();
        }
    }
    book->CancelRange();
}
