#include "edits/TExtendedBookBinding.h"

#include "basefiles/PostOrCancel.h"
#include "domain/KeyParts.h"
#include "platform/dbf/TagScope.h"

#include "platform/dbf/Table.h"

#include <array>

namespace {

QList<QByteArray> bindingKey(const QList<QByteArray>& norm, const QList<QByteArray>& resurs, const QByteArray& idRes)
{
    return {KeyBytes(norm.value(0), 0, 1), KeyPart3(norm.value(1)),         KeyPart3(norm.value(2)),
            KeyPart3(norm.value(3)),       KeyBytes(resurs.value(0), 0, 1), KeyPart3(resurs.value(1)),
            KeyPart3(resurs.value(2)),     KeyPart3(resurs.value(3)),       idRes};
}

} // namespace

void TExtendedBookBinding::AddResursBinding(dbf::Table* book, const QList<QByteArray>& norm,
                                            const QList<QByteArray>& resurs, const QByteArray& idRes,
                                            const QByteArray& srcRes)
{
    if (!book || !book->Active())
        return;
    const QList<QByteArray> key = bindingKey(norm, resurs, idRes);
    TagScope tag(*book, QStringLiteral("TSTPID_IND"));
    if (book->FindKey(key))
        return;
    static const std::array<const char*, 9> fields = {"TIP",      "SBOR",     "TABL",    "POZ",   "TIP_RES",
                                                      "SBOR_RES", "TABL_RES", "POZ_RES", "ID_RES"};
    book->Append();
    for (size_t i = 0; i < fields.size(); ++i)
        book->FieldByName(fields[i]).SetAsString(key[qsizetype(i)]);
    if (dbf::Field* src = book->FindField("SRC_RES"))
        src->SetAsString(srcRes);
    PostOrCancel(*book);
}

void TExtendedBookBinding::DeleteResursBinding(dbf::Table* book, const QList<QByteArray>& norm,
                                               const QList<QByteArray>& resurs, const QByteArray& idRes)
{
    if (!book || !book->Active())
        return;
    const QList<QByteArray> key = bindingKey(norm, resurs, idRes);
    TagScope tag(*book, QStringLiteral("TSTPID_IND"));
    book->SetRange(key, key);
    for (book->First(); !book->Eof();)
        book->Delete();
    book->CancelRange();
}
