/*
 * Keeps the rows that tie resources to a norm in the extended resource book. Keys are built as
 * lists of stored bytes in the order of the index expressions, and each operation selects the tag
 * that fits its key before it searches or sets a range. Copying reads a norm's rows into a buffer
 * and writes them back under another norm's key. Adding and replacing a binding share the same
 * key, code and name helpers, and a replacement falls back to adding when the old row is not
 * found.
 */
#include "domain/TExtendedBookBinding.h"

#include "domain/KeyParts.h"
#include "platform/dbf/PostOrCancel.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"

#include <QFileInfo>

#include <array>

namespace {

// The order must match bindingKey, because setKeyFields pairs names and values by index.
const std::array<const char*, 9> kKeyFields = {"TIP",      "SBOR",     "TABL",    "POZ",   "TIP_RES",
                                               "SBOR_RES", "TABL_RES", "POZ_RES", "ID_RES"};

QList<QByteArray> normKey(const PositionKey& norm)
{
    // Also the leading four parts of the longer binding key, in the field order of TSTP_IND.
    return {KeyBytes(norm.tip, 0, 1), KeyPart3(norm.sbor), KeyPart3(norm.tabl), KeyPart3(norm.poz)};
}

QList<QByteArray> bindingKey(const PositionKey& norm, const PositionKey& resurs, const QByteArray& idRes)
{
    return normKey(norm) + QList<QByteArray>{KeyBytes(resurs.tip, 0, 1), KeyPart3(resurs.sbor), KeyPart3(resurs.tabl),
                                             KeyPart3(resurs.poz), idRes};
}

bool open(const dbf::Table* book)
{
    return book && book->Active();
}

void setKeyFields(dbf::Table& book, const QList<QByteArray>& key)
{
    for (size_t i = 0; i < kKeyFields.size(); ++i)
        book.FieldByName(kKeyFields[i]).SetAsString(key[qsizetype(i)]);
}

void setCodes(dbf::Table& book, const QString& kod)
{
    // Both code fields come from one source code: С101-0101-0000 stores 101.0101 in SRC_RES and
    // ФССЦ 101.0101 in ALT_RES. A book that lacks either field simply goes without it.
    const QString source = TExtendedBookBinding::GetDisplayCode(kod);
    if (dbf::Field* src = book.FindField("SRC_RES"))
        src->SetAsText(source);
    if (dbf::Field* alt = book.FindField("ALT_RES"))
        alt->SetAsText(TExtendedBookBinding::GetAltPrefix() + u' ' + source);
}

} // namespace

QList<WDbfFile::IndexDefinition> TExtendedBookBinding::IndexDefinitions()
{
    // A key list is matched to these expressions part by part, so a change in field order here
    // needs the same change in normKey and bindingKey.
    return {{QStringLiteral("TSTPRS_IND"), QStringLiteral("TIP+SBOR+TABL+POZ+TIP_RES+SBOR_RES+TABL_RES+POZ_RES"),
             QStringLiteral("TIP")},
            {QStringLiteral("TSTP_IND"), QStringLiteral("TIP+SBOR+TABL+POZ"), QStringLiteral("TIP")},
            {QStringLiteral("TSTPID_IND"), QStringLiteral("TIP+SBOR+TABL+POZ+TIP_RES+SBOR_RES+TABL_RES+POZ_RES+ID_RES"),
             QStringLiteral("TIP")},
            {QStringLiteral("RES_IND"), QStringLiteral("TIP_RES+SBOR_RES+TABL_RES+POZ_RES"), QStringLiteral("TIP_RES")},
            {QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL")}};
}

bool TExtendedBookBinding::OpenResursTable(WDbfFile::TablePtr& table, const QString& baseFolder, int showError)
{
    const QString path = baseFolder + QStringLiteral("resursy.dbf");
    // Tested before OpenEx so that a base without a book is passed over quietly, whatever
    // showError says.
    if (!QFileInfo(path).isFile())
        return false;
    return WDbfFile().OpenEx(table, path, showError, true, IndexDefinitions(), QStringLiteral("TSTPRS_IND"));
}

QString TExtendedBookBinding::GetDisplayCode(const QString& kod)
{
    // С101-0101-0000 becomes 101-0101-0000, is cut to 101-0101 and ends as 101.0101. A code
    // without a dash loses only its first character.
    QString code = kod.mid(1);
    const qsizetype cut = code.lastIndexOf(u'-');
    if (cut >= 0)
        code.truncate(cut);
    code.replace(u'-', u'.');
    return code;
}

QString TExtendedBookBinding::GetNaim(dbf::Table& book)
{
    const dbf::Field& first = book.FieldByName("NAIM_W");
    const QByteArray head = first.AsString();
    QString name = first.AsText(dbf::TextCodec::Ansi);
    const dbf::Field* more = book.FindField("NAIM_W1");
    if (!more || more->AsString().trimmed().isEmpty())
        return name;
    // A first part shorter than its field gets a space before the continuation, so that two words
    // do not run together; a part that fills the field is joined directly, since the cut may lie
    // inside a word.
    if (head.size() != first.Size())
        name += u' ';
    return name + more->AsText(dbf::TextCodec::Ansi);
}

void TExtendedBookBinding::SetNaim(dbf::Table& book, const QString& name)
{
    QString text = name.trimmed();
    text.remove(u'\r');
    text.remove(u'\n');
    text = text.trimmed();
    book.Edit();
    dbf::Field& first = book.FieldByName("NAIM_W");
    dbf::Field* more = book.FindField("NAIM_W1");
    const qsizetype width = first.Size();
    first.SetAsText(QStringView(text).left(width), dbf::TextCodec::Ansi);
    // With both fields 100 wide, a name of 130 characters is split into 100 and 30. A short name
    // writes an empty continuation, otherwise the tail of an earlier long name would stay behind
    // and GetNaim would append it.
    if (more)
        more->SetAsText(text.size() > width ? QStringView(text).mid(width, more->Size()) : QStringView(),
                        dbf::TextCodec::Ansi);
    PostOrCancel(book);
}

bool TExtendedBookBinding::GetNormResursRows(dbf::Table* book, const PositionKey& norm, ExtendedBookRows& rows)
{
    if (!open(book))
        return false;
    // The tag has to be set before the range, whose key parts belong to it. The scopes end in
    // reverse order, so the range is dropped while its own tag is still active.
    TagScope tag(*book, QStringLiteral("TSTP_IND"));
    const QList<QByteArray> key = normKey(norm);
    KeyRangeScope range(*book, key, key);
    rows.count = 0;
    for (book->First(); !book->Eof(); book->Next()) {
        QStringList names;
        QList<QByteArray> values;
        for (int i = 0; i < book->FieldCount(); ++i) {
            names.append(book->Fields(i)->FieldName());
            values.append(book->Fields(i)->AsString());
        }
        rows.names.append(names);
        rows.values.append(values);
        ++rows.count;
    }
    return true;
}

bool TExtendedBookBinding::AddNormResursRows(dbf::Table* book, const PositionKey& norm, const ExtendedBookRows& rows)
{
    if (!open(book))
        return false;
    const QList<QByteArray> key = normKey(norm);
    // Bounded by the count and by both lists, so a buffer with uneven lists is read only as far as
    // all of them reach.
    for (int r = 0; r < rows.count && r < rows.names.size() && r < rows.values.size(); ++r) {
        book->Append();
        const QStringList& names = rows.names[r];
        for (qsizetype i = 0; i < names.size() && i < rows.values[r].size(); ++i) {
            dbf::Field* field = book->FindField(names[i]);
            if (!field)
                continue;
            // The index found, 0 to 3, is also the place in the norm key: a copied SBOR is
            // replaced by key[1] of the target norm. Only whole names match, so TIP_RES and the
            // other resource fields keep their copied bytes.
            const qsizetype keyField = QStringList{"TIP", "SBOR", "TABL", "POZ"}.indexOf(names[i].toUpper());
            field->SetAsString(keyField >= 0 ? key[keyField] : rows.values[r][i]);
        }
        PostOrCancel(*book);
    }
    return true;
}

void TExtendedBookBinding::DeleteNormResursRows(dbf::Table* book, const PositionKey& norm)
{
    if (!open(book))
        return;
    TagScope tag(*book, QStringLiteral("TSTP_IND"));
    const QList<QByteArray> key = normKey(norm);
    KeyRangeScope range(*book, key, key);
    // There is no Next because the loop counts on Delete leaving the cursor on the following row;
    // stepping as well would pass over rows.
    for (book->First(); !book->Eof();)
        book->Delete();
}

void TExtendedBookBinding::AddResursBinding(dbf::Table* book, const PositionKey& norm, const PositionKey& resurs,
                                            const QByteArray& idRes, const QString& kod, const QString& name)
{
    if (!open(book))
        return;
    const QList<QByteArray> key = bindingKey(norm, resurs, idRes);
    TagScope tag(*book, QStringLiteral("TSTPID_IND"));
    // ID_RES is part of the key, so the same resource may be bound twice to a norm under different
    // line ids, but not twice under one.
    if (book->FindKey(key))
        return;
    book->Append();
    setKeyFields(*book, key);
    setCodes(*book, kod);
    PostOrCancel(*book);
    // SetNaim opens and posts its own edit on the current row, so the new row must be posted
    // first. An empty name skips this step and leaves the name fields as appended.
    if (!name.isEmpty())
        SetNaim(*book, name);
}

void TExtendedBookBinding::DeleteResursBinding(dbf::Table* book, const PositionKey& norm, const PositionKey& resurs,
                                               const QByteArray& idRes)
{
    if (!open(book))
        return;
    TagScope tag(*book, QStringLiteral("TSTPID_IND"));
    const QList<QByteArray> key = bindingKey(norm, resurs, idRes);
    KeyRangeScope range(*book, key, key);
    for (book->First(); !book->Eof();)
        book->Delete();
}

void TExtendedBookBinding::SetResursBinding(dbf::Table* book, const PositionKey& norm, const PositionKey& oldResurs,
                                            const QByteArray& idRes, const PositionKey& newResurs,
                                            const QString& newKod, const QString& name)
{
    if (!open(book))
        return;
    {
        // The inner block ends the tag scope before the fallback below, which selects the tag for
        // itself.
        TagScope tag(*book, QStringLiteral("TSTPID_IND"));
        if (book->FindKey(bindingKey(norm, oldResurs, idRes))) {
            book->Edit();
            // Only the resource parts of the key change; the norm and ID_RES stay, so the row
            // remains tied to the same resource line.
            setKeyFields(*book, bindingKey(norm, newResurs, idRes));
            setCodes(*book, newKod);
            PostOrCancel(*book);
            SetNaim(*book, name);
            return;
        }
    }
    AddResursBinding(book, norm, newResurs, idRes, newKod, name);
}
