#include "edits/TForm1ResursOKP.h"

#include "basefiles/PostOrCancel.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "openbase/TForm1Lookups.h"
#include "platform/dbf/TagScope.h"
#include "positions/TForm1Texts.h"

#include "core/NumberText.h"
#include "core/TCommonDLL.h"
#include "core/WEdIzm.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"

namespace {

QByteArray joined(const QList<QByteArray>& resurs)
{
    return KeyBytes(resurs.value(0), 0, 1) + KeyPart3(resurs.value(1)) + KeyPart3(resurs.value(2)) +
           KeyPart3(resurs.value(3));
}

QByteArray kodOkp(const QList<QByteArray>& resurs)
{
    return joined(resurs).mid(1, 7);
}

bool sameNumber(const QByteArray& stored, const QString& text)
{
    return NumberText::readFloatPrefix(QByteArrayView(stored).trimmed()) ==
           NumberText::readFloatPrefix(QStringView(text).trimmed());
}

} // namespace

bool TForm1ResursOKP::IsOborud(const QByteArray& tip)
{
    const QString letter = CodePage::fromOem(KeyBytes(tip, 0, 1));
    return letter == u"о" || letter == u"О";
}

dbf::Table* TForm1ResursOKP::Book() const
{
    dbf::Table* book = m_form.MtsnTable.get();
    return book && book->Active() ? book : nullptr;
}

void TForm1ResursOKP::WriteRash(dbf::Table& book, const QString& rash, const QString* name) const
{
    book.Edit();
    book.FieldByName("RASH").SetAsString(PackFieldText(*m_form.CommonDll, rash, 2 * book.FieldByName("RASH").Size()));
    book.FieldByName("RASH_").SetAsText(rash);
    if (name)
        book.FieldByName("NAIM").SetAsText(*name);
    PostOrCancel(book);
}

void TForm1ResursOKP::AddResursOKPForNorma(const QList<QByteArray>& norm, const QList<QByteArray>& resurs,
                                           const QString& rash, const QByteArray& kei, const QByteArray& idRes,
                                           const QString& name, const QByteArray& kei2, const QString& edIzm2,
                                           const QString& srcNorm)
{
    dbf::Table* book = Book();
    if (!book)
        return;
    TForm1& f = m_form;
    const QByteArray okp = kodOkp(resurs);
    const QByteArray normCode = CodePage::toOem(
        TForm1KodNormativa(f).MakeKodNormativa({norm.value(0), norm.value(1), norm.value(2), norm.value(3)}));
    QString okpText = CodePage::fromOem(TForm1Lookups(f).MakeKodResursa(joined(resurs), f.Install.TipNB)).mid(1);
    if (okpText.size() < 14)
        okpText = okpText.leftJustified(14, u'0');
    QByteArray unit = kei;
    QString unitName = WEdIzm::GetEdIzmName(f.ED_IZM_Table.get(), kei);
    QString naim;
    if (dbf::Table* okpTable = f.OKP_Table.get(); okpTable && okpTable->Active()) {
        const dbf::Field& key = okpTable->FieldByName("KOD_OKP");
        if (okpTable->FindKey({okp.left(key.Size())})) {
            const dbf::Field* ansi = okpTable->FindField("NAIM_W");
            naim = ansi ? ansi->AsText(dbf::TextCodec::Ansi) : okpTable->FieldByName("NAIM").AsText();
        }
    }
    if (!name.trimmed().isEmpty()) {
        naim = name;
        unit = kei2;
        unitName = edIzm2;
    }
    book->Append();
    book->FieldByName("NORM").SetAsText(CodePage::fromOem(normCode));
    for (int i = 0; i < 4; ++i)
        book->FieldByName(std::array{"TIP", "SBOR", "TABL", "POZ"}[size_t(i)]).SetAsString(norm.value(i));
    book->FieldByName("KOD_OKP").SetAsString(okp);
    book->FieldByName("OKP_").SetAsText(okpText);
    book->FieldByName("NAIM").SetAsText(naim);
    book->FieldByName("ED_IZ").SetAsText(unitName);
    book->FieldByName("KEI").SetAsString(unit);
    book->FieldByName("RASH").SetAsString(PackFieldText(*f.CommonDll, rash, 2 * book->FieldByName("RASH").Size()));
    book->FieldByName("RASH_").SetAsText(rash);
    if (dbf::Field* id = book->FindField("ID_RES"))
        id->SetAsString(idRes);
    if (dbf::Field* src = book->FindField("SRC_NORM"))
        src->SetAsText(srcNorm);
    PostOrCancel(*book);
}

void TForm1ResursOKP::WriteRashResursOKP(const QList<QByteArray>& norm, const QList<QByteArray>& resurs,
                                         const QString& rashOld, const QString& rashNew, const QString& name,
                                         const QByteArray& idRes, bool writeName)
{
    const QString* naim = writeName ? &name : nullptr;
    dbf::Table* book = Book();
    if (!book)
        return;
    const QList<QByteArray> key = norm.mid(0, 4) << kodOkp(resurs);
    if (book->FindField("ID_RES") && !TForm1Texts::IsBlankText(idRes)) {
        TagScope tag(*book, QStringLiteral("TSTPOI_IND"));
        if (book->FindKey(key + QList<QByteArray>{idRes}))
            WriteRash(*book, rashNew, naim);
        return;
    }
    TagScope tag(*book, QStringLiteral("TSTPO_IND"));
    book->SetRange(key, key);
    for (book->First(); !book->Eof(); book->Next())
        if (sameNumber(book->FieldByName("RASH_").AsString(), rashOld))
            WriteRash(*book, rashNew, naim);
    book->CancelRange();
}

void TForm1ResursOKP::DeleteResursOKPForNorma(const QList<QByteArray>& norm, const QList<QByteArray>& resurs,
                                              const QString& rash, const QByteArray& idRes)
{
    dbf::Table* book = Book();
    if (!book)
        return;
    QList<QByteArray> key = norm.mid(0, 4) << kodOkp(resurs);
    const bool byId = book->FindField("ID_RES") && !TForm1Texts::IsBlankText(idRes);
    TagScope tag(*book, byId ? QStringLiteral("TSTPOI_IND") : QStringLiteral("TSTPO_IND"));
    if (byId)
        key << idRes;
    book->SetRange(key, key);
    for (book->First(); !book->Eof();) {
        if (byId) {
            book->Delete();
        } else if (sameNumber(book->FieldByName("RASH_").AsString(), rash)) {
            book->Delete();
            break;
        } else {
            book->Next();
        }
    }
    book->CancelRange();
}
