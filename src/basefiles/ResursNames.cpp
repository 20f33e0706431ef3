/*
 * Looks up names and unit codes of positions and resources in several tables of differing layout.
 * Most look-ups prefer the ANSI field NAIM_W and fall back to the OEM field NAIM, joining the
 * parts as bytes before decoding where a name spans fields or rows. Closed tables and DbfError do
 * not reach the caller as failures: the functions return an empty, blank or partial name, or
 * false. Where a function sets a tag itself, it does so through TagScope; AbcNaim and OkpNaim
 * search on the tag already active.
 */
#include "basefiles/ResursNames.h"

#include "basefiles/TForm1Texts.h"
#include "core/ContinuedName.h"
#include "core/NumberText.h"
#include "core/TCommonDLL.h"
#include "domain/KeyParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/TagScope.h"

namespace {

// A KOD_NAIM with this value makes PositionNaim return the position's own name without a common
// part.
const QByteArray kNoCommonName("\xFE\xFE\xFE", 3);

// The text of a continued name with the blank that followed its last row
// when that row was shorter than the field: the reader trims it.
QString untrimmed(const ContinuedName& name, dbf::Table& table, QByteArrayView field)
{
    if (!name.Found)
        return name.Text;
    // Fewer bytes than the field's width mean the row did not fill it: 7 bytes in a field of 10
    // add the blank, 10 bytes add none.
    const dbf::Field* f = table.FindField(field);
    return f && f->Bytes().size() < f->Size() ? name.Text + u' ' : name.Text;
}

} // namespace

namespace ResursNames {

// Builds the name from the common part, found in `names` by KOD_NAIM, and the position's own rows.
// `parts`, when given, also receives the pieces and the joined text before trimming.
QString PositionNaim(dbf::Table* positions, dbf::Table* names, const PositionKey& key, QByteArray& kei, bool& found,
                     NaimParts* parts)
{
    const auto& [tip, sbor, tabl, poz, rost] = key;
    kei.clear();
    found = false;
    NaimParts own;
    NaimParts& p = parts ? *parts : own;
    p = {};
    if (!positions || !positions->Active())
        return QStringLiteral(" ");
    try {
        TagScope tag(*positions, QStringLiteral("TSTPR_IND"));
        const QByteArray field = positions->FindField("NAIM_W") ? "NAIM_W" : "NAIM";
        const QList<QByteArray> position = {tip, KeyPart3(sbor), KeyPart3(tabl), KeyPart3(poz)};
        // KOD_NAIM is taken from the main row before the name is read, since ReadContinuedName
        // moves the same cursor. Without a main row it stays empty and no common name is sought.
        if (positions->FindKey(position + QList<QByteArray>{growth::Letter(0)}))
            p.KodNaim = positions->FieldByName("KOD_NAIM").AsString();
        const ContinuedName name = ReadContinuedName(*positions, position, field);
        found = name.Found;
        if (found)
            kei = positions->FieldByName("KEI").AsString(); // the last name row stands there
        p.Own = name.Text.trimmed();
        const QString ownRaw = untrimmed(name, *positions, field);
        if (p.KodNaim == kNoCommonName) {
            p.Raw = ownRaw;
            return p.Own;
        }
        QString commonRaw;
        if (names && names->Active() && !p.KodNaim.trimmed().isEmpty()) {
            TagScope namesTag(*names, QStringLiteral("KNR_IND"));
            const ContinuedName common = ReadContinuedName(*names, {p.KodNaim}, field);
            p.Common = common.Text.trimmed();
            commonRaw = untrimmed(common, *names, field);
        }
        p.Raw = commonRaw + ownRaw;
        // The blank is put in even when there is no common name, so the result then begins with a
        // blank.
        return p.Common + u' ' + p.Own;
    } catch (const dbf::DbfError&) {
        // Gives whatever was read before the failure; `found` and `kei` may already be set.
        return p.Common + u' ' + p.Own;
    }
}

QString AbcNaim(dbf::Table* abc, dbf::Table* rest, const TCommonDLL* dll, QByteArrayView kodAbc, QByteArray& kei,
                bool& found)
{
    kei.clear();
    found = false;
    if (!abc || !abc->Active())
        return {};
    try {
        // No tag is chosen here, so the table must already stand on its code's tag.
        if (!abc->FindKey({kodAbc.toByteArray()}))
            return {};
        found = true;
        const dbf::Field* nameField = abc->FindField("NAIM_W");
        const bool ansi = nameField != nullptr;
        if (!nameField)
            nameField = &abc->FieldByName("NAIM");
        QByteArray text = nameField->AsString();
        kei = abc->FieldByName("KEI").AsString();
        const QByteArray packed = abc->FieldByName("N_NAIM").AsString();
        // N_NAIM holds, packed, the number of the row in `rest` that continues the name. Without
        // the library, or with a text that is no number, it counts as 0 and the name stays as it
        // is.
        const long n = dll ? QString::fromLatin1(dll->Upacks_r(packed, 6)).trimmed().toLong() : 0;
        if (n > 0 && rest && rest->Active()) {
            rest->First();
            // Counting starts at 1: for 3 the cursor goes to the first row and moves on by 2. A
            // shorter move means there is no such row, and nothing is appended.
            if (!rest->Eof() && rest->MoveBy(int(n - 1)) == int(n - 1)) {
                const dbf::Field* restName = rest->FindField(nameField->FieldName());
                if (!restName)
                    restName = rest->FindField("NAIM");
                if (restName)
                    text += restName->AsString();
            }
        }
        return ansi ? CodePage::fromAnsi(text) : CodePage::fromOem(text);
    } catch (const dbf::DbfError&) {
        return {};
    } catch (const ECommonDll&) {
        return {};
    }
}

QString OkpNaim(dbf::Table* okp, const QByteArray& kodOkp, QByteArray& kei, bool& found)
{
    found = false;
    // Two blanks are the unit code reported when nothing is found.
    kei = "  ";
    if (!okp || !okp->Active())
        return {};
    try {
        const dbf::Field& key = okp->FieldByName("KOD_OKP");
        // The code is cut to the key field's width, so a longer one is sought by its leading
        // characters.
        if (!okp->FindKey({kodOkp.left(key.Size())}))
            return {};
        found = true;
        kei = okp->FieldByName("KEI").AsString();
        if (const dbf::Field* ansi = okp->FindField("NAIM_W"))
            return ansi->AsText(dbf::TextCodec::Ansi);
        return okp->FieldByName("NAIM").AsText();
    } catch (const dbf::DbfError&) {
        return {};
    }
}

QString NormOkpNaim(dbf::Table* t, const QByteArray& normKey, const QByteArray& kodOkp, const QString& rashod,
                    const QByteArray& idRes, QByteArray& kei, bool& found)
{
    found = false;
    // Stays "!" unless a row is found, so a caller can tell that from a blank unit.
    kei = "!";
    if (!t || !t->Active())
        return {};
    QByteArray name;
    bool ansi = false;
    try {
        const dbf::Field* nameField = t->FindField("NAIM_W");
        ansi = nameField != nullptr;
        if (!nameField)
            nameField = &t->FieldByName("NAIM");
        const QList<QByteArray> key = PackedKeyParts(normKey) + QList<QByteArray>{kodOkp};
        // With an ID_RES field and a non-blank identifier the row is sought directly, and a miss
        // does not fall back to the quantity. Otherwise the rows of the same norm and code are
        // told apart by quantity.
        if (t->FindField("ID_RES") && !TForm1Texts::IsBlankText(idRes)) {
            TagScope tag(*t, QStringLiteral("TSTPOI_IND"));
            if (t->FindKey(key + QList<QByteArray>{idRes})) {
                kei = t->FieldByName("KEI").AsString();
                name = nameField->AsString();
                found = true;
            }
        } else {
            TagScope tag(*t, QStringLiteral("TSTPO_IND"));
            const long double wanted = NumberText::readFloatPrefix(QStringView(rashod).trimmed());
            t->SetRange(key, key);
            for (t->First(); !t->Eof(); t->Next()) {
                // Quantities are compared as numbers, so "1.50" matches "1.5"; of several equal
                // rows the first is taken.
                if (NumberText::readFloatPrefix(t->FieldByName("RASH_").Bytes().trimmed()) == wanted) {
                    kei = t->FieldByName("KEI").AsString();
                    name = nameField->AsString();
                    found = true;
                    break;
                }
            }
            t->CancelRange();
        }
    } catch (const dbf::DbfError&) {
    }
    return ansi ? CodePage::fromAnsi(name) : CodePage::fromOem(name);
}

bool ExtendedBookHasNorm(dbf::Table* book, const QByteArray& normKey)
{
    if (!book || !book->Active())
        return false;
    try {
        TagScope tag(*book, QStringLiteral("TSTPID_IND"));
        // The norm's key is only the leading part of the key ExtendedBookResurs uses on this tag,
        // so any row of the norm will do.
        return book->FindKey(PackedKeyParts(normKey));
    } catch (const dbf::DbfError&) {
        return false;
    }
}

bool ExtendedBookResurs(dbf::Table* book, const QByteArray& normKey, const QByteArray& resursKey,
                        const QByteArray& idRes, QString& name, QByteArray& kei, QString* alt, QString* src)
{
    if (!book || !book->Active())
        return false;
    try {
        TagScope tag(*book, QStringLiteral("TSTPID_IND"));
        // The row must match norm, resource and identifier together; on a miss the outputs keep
        // the caller's values.
        if (!book->FindKey(PackedKeyParts(normKey) + PackedKeyParts(resursKey) + QList<QByteArray>{idRes}))
            return false;
        const dbf::Field& naim = book->FieldByName("NAIM_W");
        QByteArray text = naim.AsString();
        if (const dbf::Field* more = book->FindField("NAIM_W1")) {
            const QByteArray rest = more->AsString();
            if (!rest.trimmed().isEmpty()) {
                // A first part that fills its field runs straight on into NAIM_W1, as the break
                // may fall inside a word; a shorter one gets a blank between. Sizes are compared
                // in bytes, so this comes before decoding.
                if (text.size() != naim.Size())
                    text += ' ';
                text += rest;
            }
        }
        name = CodePage::fromAnsi(text);
        kei = book->FieldByName("KEI").AsString();
        // `alt` and `src` are optional, and each is left untouched when the book lacks its field.
        if (const dbf::Field* a = alt ? book->FindField("ALT_RES") : nullptr)
            *alt = a->AsText();
        if (const dbf::Field* s = src ? book->FindField("SRC_RES") : nullptr)
            *src = s->AsText();
        return true;
    } catch (const dbf::DbfError&) {
        return false;
    }
}

} // namespace ResursNames
