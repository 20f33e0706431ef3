/*
 * Converts collection keys to display codes and back, and loads the current collection from the
 * table. The base type decides the layout of a code, and the support library packs and unpacks its
 * digits. SelectSbornik, GetSbornik and LoadSborniki share fill, which reads one row, joins its
 * name and forms the codes; they give it a copy of a record and store that copy according to its
 * result. Range bounds go through the same parser as typed codes, so that bounds and stored keys
 * can be compared as bytes.
 */
#include "collections/TForm1Sbornik.h"

#include "core/ContinuedName.h"
#include "core/OpenBase.h"
#include "core/WNormBaseInfo.h"
#include "domain/KeyParts.h"
#include "ground/MainWindowState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/TagScope.h"

#include <QRegularExpression>

#include <memory>
#include <optional>

// Pads on the right and never cuts: "5" becomes "5" with two blanks, while text of 3 bytes or more
// comes back as it is.
QByteArray TForm1Sbornik::Padded3(QByteArray text)
{
    if (text.size() < 3)
        text.append(QByteArray(3 - text.size(), ' '));
    return text;
}

QString TForm1Sbornik::ReadSbornikName(dbf::Table& names, const QByteArray& tip, const QByteArray& sbor,
                                       const QString& fallback)
{
    try {
        // The lookup by TIP and SBOR needs this tag; the scope gives the caller's tag back on
        // every way out, a thrown DbfError included.
        TagScope tag(names, QStringLiteral("TSR_IND"));
        const ContinuedName name = ReadContinuedName(names, {tip, Padded3(sbor)});
        return name.Found ? name.Text.trimmed() : fallback;
    } catch (const dbf::DbfError&) {
        return fallback;
    }
}

QString TForm1Sbornik::RowName(dbf::Table& table)
{
    // NAIM_W holds ANSI text and is read with that codec; NAIM is read with the default one.
    if (const dbf::Field* ansi = table.FindField("NAIM_W"))
        return ansi->AsText(dbf::TextCodec::Ansi).trimmed();
    return table.FieldByName("NAIM").AsText().trimmed();
}

// Not a pure conversion: it changes CurSbornik. Where the current collection must stay, call
// MakeKodSbornikaByType.
QString TForm1Sbornik::MakeKodSbornika(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    SbornikState& sbornik = PartOf<SbornikState>(m_form);
    sbornik.CurSbornik.TIP = tip;
    sbornik.CurSbornik.SBOR = sbor;
    sbornik.CurSbornik.TABL = tabl;
    return MakeKodSbornikaByType(tip, sbor, tabl, state.Install.TipNB);
}

QString TForm1Sbornik::MakeKodSbornikaByType(QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl,
                                             const QString& baseType) const
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    QString code = CodePage::fromOem(tip);
    // Without the library the digits cannot be unpacked, so the code is the letter alone.
    if (!state.CommonDll)
        return code;
    const TCommonDLL& dll = *state.CommonDll;
    auto unpacked = [&dll](QByteArrayView packed, int places) {
        return QString::fromLatin1(dll.Upacks_r(packed, places)).trimmed();
    };
    // The first byte of SBOR gives the 2 places before the point and the next two bytes the 4
    // places after it. Each part is trimmed on its own, so blanks that filled it do not show in
    // the code.
    if (WNormBaseInfo::IsMtsn(baseType))
        return code + unpacked(KeyBytes(sbor, 0, 1), 2) + u'.' + unpacked(KeyBytes(sbor, 1, 2), 4);
    code += unpacked(sbor, 6);
    // A blank first byte of TABL means no part letter. With "А" there, the code ends in "-А".
    if (WNormBaseInfo::IsBase4(baseType) && !tabl.isEmpty() && tabl[0] != ' ')
        code += u'-' + CodePage::fromOem(KeyBytes(tabl, 0, 1));
    return code;
}

bool TForm1Sbornik::ParseKodSbornika(const QString& code, QByteArray& tip, QByteArray& sbor, QByteArray& tabl,
                                     const QString& baseType) const
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const QString type = baseType.isEmpty() ? state.Install.TipNB : baseType;
    const QString typed = code.trimmed().toUpper();
    // Written before the number is checked, so `tip` is already changed when the method returns
    // false, while `sbor` and `tabl` are not.
    tip = CodePage::toOem(typed.left(1));
    const QString number = typed.mid(1, 6);
    QString text;
    if (WNormBaseInfo::IsMtsn(type)) {
        const qsizetype dot = number.indexOf(u'.');
        const QString before = dot < 0 ? QString() : number.left(dot);
        // Without a point the digits count as the part after it: a letter and "123" give two
        // blanks, then " 123". With "1.23" the parts are " 1" and "  23".
        const QString after = dot < 0 ? number.left(4) : number.mid(dot + 1, 4);
        if (before.size() > 2)
            return false;
        text = before.rightJustified(2, u' ') + after.rightJustified(4, u' ');
    } else {
        text = number.rightJustified(6, u' ');
    }
    // Without the library SBOR is left empty and the result is still true.
    sbor = state.CommonDll ? state.CommonDll->Upacks_u(CodePage::toOem(text)) : QByteArray();
    // For base 4 the first byte is blank, which MakeKodSbornikaByType takes as no part letter, so
    // a parsed code is shown without a dash.
    tabl = WNormBaseInfo::IsBase4(type) ? QByteArray(" \x11\x11", 3) : QByteArray("\x11\x11 ", 3);
    return true;
}

QByteArray TForm1Sbornik::MakeDiapasonKey(const QByteArray& bound) const
{
    const QString text = CodePage::fromAnsi(bound);
    if (text.trimmed().isEmpty())
        return {};
    QByteArray tip, sbor, tabl;
    // The empty base type selects the open base's rules. TABL is parsed too but left out of the
    // key, as ranges compare TIP and SBOR alone.
    if (!ParseKodSbornika(text, tip, sbor, tabl, QString()))
        return {};
    return tip + sbor;
}

TSbornicTypeDiapason<QByteArray> TForm1Sbornik::SbornicTypes() const
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const QByteArray kind = state.Install.TipNB.left(1).toLatin1();
    return TSbornicTypeDiapason<QByteArray>(kind.isEmpty() ? '\0' : kind[0],
                                            [this](const QByteArray& bound) { return MakeDiapasonKey(bound); });
}

QByteArray TForm1Sbornik::DiapasonCode(const QByteArray& tip, const QByteArray& sbor)
{
    return tip + Padded3(sbor);
}

int TForm1Sbornik::SbornikType(const QByteArray& tip, const QByteArray& sbor) const
{
    // Preset because the result of GetType is not looked at: a key outside the ranges leaves it at
    // 0.
    uint8_t type = 0;
    SbornicTypes().GetType(DiapasonCode(tip, sbor), type);
    return type;
}

TForm1Oglavl TForm1Sbornik::Oglavl() const
{
    // The ranges are built once, on first use.
    auto types = std::make_shared<std::optional<TSbornicTypeDiapason<QByteArray>>>();
    TForm1& form = m_form;
    return TForm1Oglavl(form, [&form, types](const QByteArray& tip, const QByteArray& sbor) {
        if (!*types)
            *types = TForm1Sbornik(form).SbornicTypes();
        uint8_t type = 0;
        (*types)->GetType(DiapasonCode(tip, sbor), type);
        return int(type);
    });
}

bool TForm1Sbornik::IsWellFormedKodSbornika(const QString& code, const QString& baseType)
{
    // The lookahead asks for at least one digit, so a letter with a bare point fails while "М1."
    // and "М.5" pass. The point is required here, although ParseKodSbornika also takes a code
    // without one.
    static const QRegularExpression mtsn(QStringLiteral("^\\p{L}(?=.*\\d)\\d{0,2}\\.\\d{0,4}$"));
    static const QRegularExpression other(QStringLiteral("^\\p{L}\\d{1,6}$"));
    const QString typed = code.trimmed();
    return (WNormBaseInfo::IsMtsn(baseType) ? mtsn : other).match(typed).hasMatch();
}

QString TForm1Sbornik::BadKodSbornikaText(const QString& code)
{
    return QStringLiteral("Шифр сборника %1 задан неправильно!").arg(code.trimmed());
}

int TForm1Sbornik::fill(const QList<QByteArray>* seek, SbornikState::tSbornik& record)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    OpenBase::Options options;
    options.index = QStringLiteral("TS_IND");
    options.showError = 1;
    // The base's own folder table is preferred; the path built from PathNB serves when no folders
    // are set.
    const QString path = state.Base.HasFolders() ? state.Base.File(schema::TableId::NKnig).str()
                                                 : StoredPath::withSlash(StoredPath::resolve(state.Install.PathNB)) +
                                                       QStringLiteral("ZEN/n_knig.dbf");
    WDbfFile::TablePtr table;
    if (!OpenBase::OpenFile(table, path, options))
        return -1;
    int found = 0;
    try {
        // With no key the comma expression goes to the first row and then tests that there is one,
        // so an empty table gives 0.
        if (seek ? table->FindKey(*seek) : (table->First(), !table->Eof())) {
            SbornikState::tSbornik& r = record;
            r.TIP = table->FieldByName("TIP").AsString();
            r.SBOR = Padded3(table->FieldByName("SBOR").AsString());
            r.TABL = Padded3(table->FieldByName("TABL").AsString());
            // Read last, because the name search moves the cursor of this same table and later
            // field reads could come from another row.
            r.Naim = ReadSbornikName(*table, r.TIP, r.SBOR, RowName(*table));
            found = 1;
        }
    } catch (const dbf::DbfError&) {
        found = 0;
    }
    WDbfFile().Close(table);
    if (found) {
        // Done only for a found row, as this call also puts the key into CurSbornik. For a code
        // "Е12" KodPrefix becomes "Е12-".
        record.KodSbornika = MakeKodSbornika(record.TIP, record.SBOR, record.TABL);
        record.KodCopy = record.KodSbornika;
        record.KodPrefix = record.KodSbornika + u'-';
    }
    return found;
}

int TForm1Sbornik::SelectSbornik(const QByteArray& tip, const QByteArray& sbor)
{
    SbornikState& sbornik = PartOf<SbornikState>(m_form);
    // A working copy, since a read that fails midway can leave it partly filled. Fields that fill
    // does not set, such as ID, keep their current values.
    SbornikState::tSbornik record = sbornik.CurSbornik;
    const QList<QByteArray> key = {tip, sbor};
    if (fill(&key, record) != 1)
        return 0;
    sbornik.CurSbornik = record;
    return 1;
}

int TForm1Sbornik::GetSbornik(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl,
                              SbornikState::tSbornik& record)
{
    // The search goes by TIP and SBOR alone; the record gets the TABL of the row found.
    Q_UNUSED(tabl);
    SbornikState::tSbornik found = record;
    const QList<QByteArray> key = {tip, sbor};
    if (fill(&key, found) != 1)
        return 0;
    record = found;
    return 1;
}

void TForm1Sbornik::LoadSborniki()
{
    SbornikState& sbornik = PartOf<SbornikState>(m_form);
    SbornikState::tSbornik record = sbornik.CurSbornik;
    const int result = fill(nullptr, record);
    // A table that cannot be opened leaves the current collection as it was. A result of 0, from
    // an empty table or a failed read, blanks it below.
    if (result < 0)
        return;
    if (result == 0) {
        record.TIP.clear();
        record.SBOR.clear();
        record.TABL.clear();
        record.Naim.clear();
        record.KodSbornika.clear();
        record.KodPrefix.clear();
        record.KodCopy.clear();
    }
    record.ID.clear();
    sbornik.CurSbornik = record;
}
