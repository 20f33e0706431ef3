#include "basefiles/TForm1Lookups.h"

#include "domain/KeyParts.h"
#include "platform/dbf/TagScope.h"

#include "core/ContinuedName.h"
#include "core/WIniFile.h"
#include "core/WNormBaseInfo.h"
#include "core/WResurs.h"
#include "ground/TForm1.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/DbfError.h"
#include "platform/ui/MessageService.h"

namespace {

const QByteArray kNoCommonName("\xFE\xFE\xFE", 3);

// A key part brought to three bytes, padded with blanks or cut.

// The text of a continued name with the blank that followed its last row
// when that row was shorter than the field: the reader trims it.
QString untrimmed(const ContinuedName& name, dbf::Table& table, QByteArrayView field)
{
    if (!name.Found)
        return name.Text;
    const dbf::Field* f = table.FindField(field);
    return f && f->Bytes().size() < f->Size() ? name.Text + u' ' : name.Text;
}

} // namespace

bool TForm1Lookups::CheckDoubleResurs(const QString& kod, const PositionKey& key, const QString& caption) const
{
    const auto& [tip, sbor, tabl, poz, rost] = key;
    const QByteArray letter = CodePage::toOem(CodePage::fromOem(tip).toUpper());
    QByteArray kei;
    bool found = false;
    try {
        GetPositionNaim({letter, sbor, tabl, poz}, kei, found);
    } catch (const dbf::DbfError&) {
        found = false;
    }
    if (found)
        ui::messageBox(QStringLiteral("Ресурс %1 уже существует в нормативной базе!").arg(kod.trimmed()), caption,
                       ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
    return found;
}

QString TForm1Lookups::GetPositionNaim(const PositionKey& key, QByteArray& kei, bool& found, NaimParts* parts) const
{
    const auto& [tip, sbor, tabl, poz, rost] = key;
    kei.clear();
    found = false;
    NaimParts own;
    NaimParts& p = parts ? *parts : own;
    p = {};

    const QString letter = CodePage::fromOem(tip);
    if (WResurs::IsKodN(letter)) {
        const QByteArray stored = tip + KeyPart3(sbor) + KeyPart3(tabl) + KeyPart3(poz);
        QString name;
        found = m_form.Nachisl.GetName(CodePage::fromOem(MakeKodResursa(stored, m_form.Install.TipNB)), name);
        return name;
    }

    dbf::Table* positions = m_form.O_POZ_Table2.get();
    if (!positions || !positions->Active())
        return QStringLiteral(" ");
    try {
        TagScope tag(*positions, QStringLiteral("TSTPR_IND"));
        const QByteArray field = positions->FindField("NAIM_W") ? "NAIM_W" : "NAIM";
        const QList<QByteArray> position = {tip, KeyPart3(sbor), KeyPart3(tabl), KeyPart3(poz)};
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
        dbf::Table* names = m_form.N_POZ_Table.get();
        if (names && names->Active() && !p.KodNaim.trimmed().isEmpty()) {
            TagScope namesTag(*names, QStringLiteral("KNR_IND"));
            const ContinuedName common = ReadContinuedName(*names, {p.KodNaim}, field);
            p.Common = common.Text.trimmed();
            commonRaw = untrimmed(common, *names, field);
        }
        p.Raw = commonRaw + ownRaw;
        return p.Common + u' ' + p.Own;
    } catch (const dbf::DbfError&) {
        return p.Common + u' ' + p.Own;
    }
}

QString TForm1Lookups::GetAbcNaim(QByteArrayView kodAbc, QByteArray& kei, bool& found) const
{
    kei.clear();
    found = false;
    dbf::Table* abc = m_form.ABC_0_Table.get();
    if (!abc || !abc->Active())
        return {};
    try {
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
        const long n =
            m_form.CommonDll ? QString::fromLatin1(m_form.CommonDll->Upacks_r(packed, 6)).trimmed().toLong() : 0;
        dbf::Table* rest = m_form.ABC_N_Table.get();
        if (n > 0 && rest && rest->Active()) {
            rest->First();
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
    }
}

QByteArray TForm1Lookups::MakeKodResursa(QByteArrayView key, const QString& baseType, KeyPrint* printed) const
{
    if (printed)
        *printed = {};
    if (key.isEmpty() || !m_form.CommonDll)
        return {};
    const TCommonDLL& dll = *m_form.CommonDll;
    const QByteArray oemLetter = KeyBytes(key, 0, 1);
    const QString letter = CodePage::fromOem(oemLetter);
    try {
        if (WNormBaseInfo::IsBase4(baseType) || letter == u"н" || letter == u"Н")
            return (oemLetter + dll.Upacks_r(KeyBytes(key, 1, 3), 6).trimmed()).trimmed();
        if (letter == u"о" || letter == u"О") {
            QByteArray code = oemLetter + dll.Upacks_r(KeyBytes(key, 1, 6), 10).trimmed();
            if (key.size() >= 10 && key[9] != '\x11' && key[9] != ' ')
                code += '-' + QByteArray(1, key[9]);
            return code;
        }
        if (oemLetter == " ")
            return {};
        QByteArray ansiKey = key.toByteArray();
        ansiKey[0] = char(CodePage::oemToAnsiByte(static_cast<unsigned char>(ansiKey[0])));
        const QByteArray print = dll.Sbor_NORM_up(ansiKey, baseType.isEmpty() ? '\0' : baseType.at(0).toLatin1());
        if (printed)
            *printed = {ansiKey, print};
        return print.trimmed();
    } catch (const ECommonDll&) {
        return {};
    }
}

namespace {

int nbIniCalculation(const QString& baseFolder, const char* key)
{
    const QString nbIni = StoredPath::withSlash(StoredPath::toNative(baseFolder)) + QStringLiteral("nb.ini");
    int value = 0;
    WIniFile().ReadInteger(nbIni, QStringLiteral("Calculation"), QLatin1StringView(key), value);
    return value;
}

} // namespace

int TForm1Lookups::ReadNBKodRemontSbornik(const QString& baseFolder)
{
    return nbIniCalculation(baseFolder, "KodRemontSbornik_GESN");
}

int TForm1Lookups::ReadNBKodPerevozki2022(const QString& baseFolder)
{
    return nbIniCalculation(baseFolder, "KodPerevozki2022");
}
