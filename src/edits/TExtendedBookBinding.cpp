/*
 * Adds and deletes single bindings in the extended resource book, both through one nine-part key
 * sought on TSTPID_IND. Both methods return at once on a null or closed book, and a TagScope holds
 * the tag for the rest of the call.
 */
#include "edits/TExtendedBookBinding.h"

#include "basefiles/PostOrCancel.h"
#include "domain/KeyParts.h"
#include "platform/dbf/TagScope.h"

#include "platform/dbf/Table.h"

#include <array>

namespace {

// The parts stand in the order of TSTPID_IND and of the field list in AddResursBinding, which is
// matched by position, so a change here must be made there too.
QList<QByteArray> bindingKey(const PositionKey& norm, const PositionKey& resurs, const QByteArray& idRes)
{
    return {KeyBytes(norm.tip, 0, 1), KeyPart3(norm.sbor),        KeyPart3(norm.tabl),
            KeyPart3(norm.poz),       KeyBytes(resurs.tip, 0, 1), KeyPart3(resurs.sbor),
            KeyPart3(resurs.tabl),    KeyPart3(resurs.poz),       idRes};
}

} // namespace

void TExtendedBookBinding::AddResursBinding(dbf::Table* book, const PositionKey& norm, const PositionKey& resurs,
                                            const QByteArray& idRes, const QByteArray& srcRes)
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

void TExtendedBookBinding::DeleteResursBinding(dbf::Table* book, const PositionKey& norm, const PositionKey& resurs,
                                               const QByteArray& idRes)
{
    if (!book || !book->Active())
        return;
    const QList<QByteArray> key = bindingKey(norm, resurs, idRes);
    TagScope tag(*book, QStringLiteral("TSTPID_IND"));
    book->SetRange(key, key);
    // There is no Next: each Delete takes the row out from under the cursor, and a Next would skip
    // the row that follows.
    for (book->First(); !book->Eof();)
        book->Delete();
    book->CancelRange();
}
