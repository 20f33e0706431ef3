/*
 * Produces the printable code of a position from its stored key, reads single attributes of its
 * main row and turns typed codes back into keys. Printing goes through the support library with
 * its code modes switched for the length of the call. Attribute look-ups share one secondary table
 * and move its cursor, so a returned row must be read before the next look-up. Refusals by the
 * library and failures of the table search come back as empty values or null rather than as
 * exceptions.
 */
#include "domain/TForm1KodNormativa.h"

#include "domain/OprText.h"

#include "domain/KeyParts.h"
#include "domain/ResursKodParser.h"
#include "platform/dbf/TagScope.h"

#include "core/TCommonDLL.h"
#include "core/WResurs.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/MessageService.h"

#include <optional>

namespace {

char kindOf(const QString& baseType)
{
    // An empty base type gives the zero character as kind, which is handed to the library as it
    // is.
    return baseType.isEmpty() ? '\0' : baseType.at(0).toLatin1();
}

// The library's printable code of a key (ANSI letter + three parts), trimmed
// text; empty when it refuses the key.
QString libraryCode(const TCommonDLL& dll, QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl,
                    QByteArrayView poz, char kind)
{
    QByteArray key = KeyBytes(tip, 0, 1) + KeyPart3(sbor) + KeyPart3(tabl) + KeyPart3(poz);
    if (key.isEmpty())
        return {};
    // Stored keys carry the letter in OEM, while the printing call wants it in ANSI; the three
    // packed parts must stay untouched.
    key[0] = char(CodePage::oemToAnsiByte(static_cast<unsigned char>(key[0])));
    try {
        return CodePage::fromOem(dll.Sbor_NORM_up(key, kind)).trimmed();
    } catch (const ECommonDll&) {
        return {};
    }
}

// The library's modes for a while, set only when they differ (the code of
// every painted row is made here).
class Modes {
public:
    Modes(const TCommonDLL& dll, bool repair, bool base2022)
    {
        // When the modes already match, the optional stays empty and nothing is switched. A filled
        // one lasts as long as this object, so callers need a named local: a temporary would end
        // before the library is called.
        if (dll.GetKodRemontSbornik_GESN() != repair || dll.IsUseBase2022() != base2022)
            m_scope.emplace(dll, repair, base2022);
    }

private:
    std::optional<TCommonDLL::ModesScope> m_scope;
};

} // namespace

QString TForm1KodNormativa::MakeKodNormativa(const PositionKey& key) const
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const auto& [tip, sbor, tabl, poz, rost] = key;
    if (!state.CommonDll || tip.isEmpty())
        return {};
    const Modes modes(*state.CommonDll, state.Install.KodRemontSbornik_GESN, state.Install.KodPerevozki2022);
    const QString letter = CodePage::fromOem(KeyBytes(tip, 0, 1));
    if (letter == u" ")
        return {};
    // For this type a stored NORM text goes before the library's code. A closed table, a missing
    // row, a blank NORM or a table error all fall through to the library.
    if (letter == u"Ы" || letter == u"ы") {
        dbf::Table* t = state.O_POZ_Table2.get();
        if (t && t->Active() && t->FindField("NORM")) {
            try {
                // The letter is searched in upper case, so a key with ы finds the row stored under
                // Ы.
                if (t->FindKey({CodePage::toOem(letter.toUpper()), sbor, tabl, poz, state.RowLetterFirst})) {
                    const QString stored = t->FieldByName("NORM").AsText().trimmed();
                    if (!stored.isEmpty())
                        return stored;
                }
            } catch (const dbf::DbfError&) {
            }
        }
    }
    return libraryCode(*state.CommonDll, tip, sbor, tabl, poz, kindOf(state.Install.TipNB));
}

QString TForm1KodNormativa::MakeKodNormativaNB(const PositionKey& key, const QString& baseType, bool repairMode,
                                               bool base2022Mode) const
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const auto& [tip, sbor, tabl, poz, rost] = key;
    if (!state.CommonDll)
        return {};
    // Type and modes come from the caller and not from the open base, and no NORM is looked up,
    // since that table belongs to the open base.
    const Modes modes(*state.CommonDll, repairMode, base2022Mode);
    return libraryCode(*state.CommonDll, tip, sbor, tabl, poz, kindOf(baseType));
}

dbf::Table* TForm1KodNormativa::FindMainRow(TForm1& form, const PositionKey& key, const QByteArray& tip)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    dbf::Table* t = state.O_POZ_Table2.get();
    if (!t || !t->Active())
        return nullptr;
    try {
        // The scope puts the earlier tag back on return. Callers read fields straight from the
        // returned table, so they depend on the cursor still standing on the found row.
        TagScope tag(*t, QStringLiteral("TSTPR_IND"));
        const bool found =
            t->FindKey({tip, KeyPart3(key.sbor), KeyPart3(key.tabl), KeyPart3(key.poz), state.RowLetterFirst});
        return found ? t : nullptr;
    } catch (const dbf::DbfError&) {
        return nullptr;
    }
}

dbf::Table* TForm1KodNormativa::mainRow(const PositionKey& key) const
{
    return FindMainRow(m_form, key, KeyBytes(key.tip, 0, 1));
}

QByteArray TForm1KodNormativa::unpacked(const QByteArray& packed, int width) const
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    if (!state.CommonDll)
        return {};
    // The value is filled with blanks to the full field width before unpacking. Each packed byte
    // yields two characters, so a field of 3 bytes is unpacked to 6 and then trimmed.
    QByteArray text = packed;
    if (text.size() < width)
        text.append(QByteArray(width - text.size(), ' '));
    try {
        return state.CommonDll->Upacks_r(text, 2 * width).trimmed();
    } catch (const ECommonDll&) {
        return {};
    }
}

QByteArray TForm1KodNormativa::GetRedNormativaByKey(const PositionKey& key) const
{
    dbf::Table* t = mainRow(key);
    return t ? GetRedNormativa(*t) : QByteArray();
}

QString TForm1KodNormativa::GetOprPosition(const PositionKey& key) const
{
    dbf::Table* t = mainRow(key);
    if (!t)
        return QStringLiteral("Б");
    return OprOfText(t->FieldByName("OPR").AsText());
}

int TForm1KodNormativa::OprNumber(const QString& opr)
{
    const QByteArray ansi = CodePage::toAnsi(opr.left(1));
    const int code = ansi.isEmpty() ? 0 : static_cast<unsigned char>(ansi[0]);
    // Б is 193 in code page 1251: 193 + 63 = 256, and the low byte is 0. А is 192, gives 255 and
    // reads as -1 once signed. An empty determinant gives 63.
    return static_cast<signed char>(static_cast<unsigned char>((code + 63) & 0xFF));
}

bool TForm1KodNormativa::CheckMaterialKei(const PositionKey& key, QByteArrayView kei) const
{
    const auto& [tip, sbor, tabl, poz, rost] = key;
    // Anything but a material passes before the table is touched, so the cursor moves only for
    // materials.
    if (!WResurs::IsMaterial(CodePage::fromOem(KeyBytes(tip, 0, 1))))
        return true;
    dbf::Table* t = mainRow(key);
    if (!t)
        return true;
    QByteArrayView given = kei;
    while (!given.isEmpty() && given.back() == ' ')
        given.chop(1);
    // Bytes are compared in the stored code page, so the caller must pass the unit in that form
    // and not as converted text.
    return t->FieldByName("KEI").Bytes() == given;
}

QString TForm1KodNormativa::GetNomerPP(dbf::Table& positions, QString* np0, QString* np1) const
{
    QString first, second;
    if (const dbf::Field* f = positions.FindField("NP0")) {
        first = QString::fromLatin1(unpacked(f->AsString(), f->Size()));
        if (first == u"999999" || first == u"-")
            first.clear();
    }
    if (const dbf::Field* f = positions.FindField("NP1"))
        second = f->AsText().trimmed();
    // The parts are handed out after the placeholder values have been cleared, so a caller never
    // receives 999999 as a number.
    if (np0)
        *np0 = first;
    if (np1)
        *np1 = second;
    // NP0 12 with NP1 3 gives 12-3; without NP1 the result is plain 12.
    return second.isEmpty() ? first : first + u'-' + second;
}

QByteArray TForm1KodNormativa::GetRedNormativa(dbf::Table& positions) const
{
    const dbf::Field* f = positions.FindField("RED");
    return f ? unpacked(f->AsString(), f->Size()) : QByteArray();
}

QString TForm1KodNormativa::GetRedFguW(dbf::Table& positions)
{
    const dbf::Field* f = positions.FindField("RED_FGU_W");
    // Unlike RED this field holds plain ANSI text, so it is not unpacked.
    return f ? f->AsText(dbf::TextCodec::Ansi).trimmed() : QString();
}

bool TForm1KodNormativa::ParseKod(const QString& code, char kind, bool showMessages, ClGetKod::Parts& parts) const
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    // Cleared first, so a refused code leaves empty parts and not those of an earlier call.
    parts = {};
    std::optional<ClGetKod::Parts> key;
    // Without the library no key is made, and the code counts as bad, with the same warning.
    if (state.CommonDll)
        key = kod::ParseResursKod(*state.CommonDll, code, kind, state.Install.TipNB);
    if (key)
        parts = *key;
    const bool good = key.has_value();
    if (!good && showMessages)
        ui::messageBox(QStringLiteral("Код ресурса %1 задан неправильно!").arg(code),
                       QStringLiteral("Редактирование ресурса"), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
    return good;
}
