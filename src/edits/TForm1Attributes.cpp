/*
 * Edits the attribute fields of positions: for one position, for the listed positions, or by one
 * SQL update for a collection. The two dialog commands share a path: the values shown are kept as
 * a baseline, GetParams compares the answer with it and returns a bit mask of fields, CheckParams
 * turns typed numbers into storable text, and WriteDopParameters writes the masked fields into a
 * row already in edit. The list runs on O_POZ_Table, while continuation rows are reached through
 * O_POZ_Table2, so that the list's own cursor stays put. A refused number stops a command before
 * it writes.
 */
#include "edits/TForm1Attributes.h"

#include "basefiles/TForm1CenaWriter.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "platform/dbf/TagScope.h"

#include "core/ContinuedName.h"
#include "core/OpenBase.h"
#include "core/TCommonDLL.h"
#include "core/TWriteGuard.h"
#include "core/TypedNumber.h"
#include "core/WDbfFile.h"
#include "core/WOpred.h"
#include "core/WResurs.h"
#include "core/WSQL.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1View.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/sql/Query.h"
#include "platform/sql/Quote.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "undo/RunCommand.h"

#include <optional>
#include <tuple>

#include <vector>

namespace {

const QString kDopCaption = QStringLiteral("Дополнительные параметры расценки");

// Empty when the field reads empty or the library is not loaded. The stored bytes are filled with
// blanks to the field's full size before unpacking: 3 bytes in a field of 4 get one blank, and 8
// characters are asked for.
QByteArray unpackedField(TForm1& form, const dbf::Field& f)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    QByteArray raw = f.AsString();
    if (raw.isEmpty() || !state.CommonDll)
        return {};
    raw.append(QByteArray(f.Size() - raw.size(), ' '));
    return state.CommonDll->Upacks_r(raw, 2 * f.Size());
}

} // namespace

// Callers must make sure that O_POZ_Table2 is set, as it is used unchecked. The fill must leave
// the fields of the TSTPR_IND key alone, or a posted row would move in the index and Next would go
// on from its new place.
void TForm1Attributes::EditContinuationRows(TForm1& form, const PositionKey& key,
                                            const std::function<bool(dbf::Table&)>& changes,
                                            const std::function<void(dbf::Table&)>& fill)
{
    const auto& [tip, sbor, tabl, poz, rost] = key;
    dbf::Table& rows = *PartOf<MainWindowState>(form).O_POZ_Table2;
    TagScope tag(rows, QStringLiteral("TSTPR_IND"));
    const QByteArray k0 = KeyBytes(tip, 0, 1), k1 = sbor, k2 = tabl, k3 = poz;
    // Letter(0) is left out, so the first row, which is the source of the values, stays outside
    // the range.
    rows.SetRange({k0, k1, k2, k3, growth::Letter(1)}, {k0, k1, k2, k3, growth::Letter(growth::kLetterCount - 1)});
    try {
        for (rows.First(); !rows.Eof(); rows.Next()) {
            if (changes && !changes(rows))
                continue;
            rows.Edit();
            fill(rows);
            rows.Post();
        }
    } catch (...) {
        // The table is shared, so a failure must not leave it in edit or narrowed to this
        // position.
        if (rows.State() == dbf::DataSetState::Edit)
            rows.Cancel();
        rows.CancelRange();
        throw;
    }
    rows.CancelRange();
}

const QList<QByteArray>& TForm1Attributes::AttributeFields()
{
    static const QList<QByteArray> fields = {"OPR",    "KOD_NAIM", "RED",      "KEI",     "NP0",     "NP1",
                                             "X40_C4", "X40_TR4",  "PR_M",     "DEL",     "KOD_OKP", "KPRIV",
                                             "NR_SP",  "DED",      "SRC_NORM", "ALT_NORM"};
    return fields;
}

int TForm1Attributes::CopyAttributesToOtherRost(TForm1& form, const PositionKey& key)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    const auto& [tip, sbor, tabl, poz, rost] = key;
    dbf::Table* t = state.O_POZ_Table2.get();
    if (!t || !t->Active())
        return 0;
    TagScope tag(*t, QStringLiteral("TSTPR_IND"));
    const QByteArray k0 = KeyBytes(tip, 0, 1), k1 = sbor, k2 = tabl, k3 = poz;
    if (!t->FindKey({k0, k1, k2, k3, state.RowLetterFirst}))
        return 0;
    struct Value {
        int field;
        QByteArray bytes;
    };
    // The bytes are taken out before the cursor leaves the first row, since EditContinuationRows
    // walks the same table. Attribute fields the table lacks are skipped.
    std::vector<Value> values;
    for (const QByteArray& name : AttributeFields())
        if (const dbf::Field* f = t->FindField(QLatin1String(name)))
            values.push_back({f->Index(), f->AsString()});
    EditContinuationRows(
        form, key,
        [&values](dbf::Table& row) {
            for (const Value& v : values)
                if (row.Fields(v.field)->Bytes() != v.bytes)
                    return true;
            return false;
        },
        [&values](dbf::Table& row) {
            for (const Value& v : values)
                row.Fields(v.field)->SetAsString(v.bytes);
        });
    return 1;
}

// Starts from the defaults of DopBoxes and then switches by letter and mode. In mode 0, "Ц" turns
// PR_M on, though PR_MShown stays false, and "С" turns KOD_OKP on and clears KPrivLabel.
TForm1Attributes::DopBoxes TForm1Attributes::DopControls(const QString& letter, int mode)
{
    DopBoxes b;
    const auto is = [&letter](const char16_t* l) {
        return letter.compare(QString::fromUtf16(l), Qt::CaseInsensitive) == 0;
    };
    if (WResurs::IsKodGroupE(letter))
        b.C4 = b.TR4 = b.NR_SP = true;
    if (is(u"Ц"))
        b.PR_M = true;
    // One answer goes to many positions in this mode, so the number and extension boxes are off
    // and each row keeps its own NP0 and NP1.
    if (mode == 1)
        b.Number = b.Extension = b.KodOKPLabel = b.KPrivLabel = false;
    if (is(u"С") || is(u"З") || is(u"Х")) {
        b.KOD_OKP = true;
        b.KPrivLabel = false;
    }
    return b;
}

// Two things come back: the mask, and v itself with the shown values put over boxes that were off.
// In mode 0 an enabled C4 box changed from off to on gives kX40C4 alone. In mode 1 the comparison
// does not count, so with the letter "С" the mask has kKodOkp and kUOkpd2 even if nobody touched
// them, and a box left blank goes to the listed rows as well.
unsigned TForm1Attributes::GetParams(EditingDialogPort::DopParameters& v, const EditingDialogPort::DopParameters& shown)
{
    const DopBoxes b = DopControls(shown.TipLetter, shown.Mode);
    const bool all = shown.Mode == 1;
    unsigned fields = 0;
    // Keeps the shown value of a box that could not change; marks the field
    // when the box counts.
    auto take = [&](auto EditingDialogPort::DopParameters::*member, bool enabled, DopField field) {
        if (!enabled)
            v.*member = shown.*member;
        else if (all || v.*member != shown.*member)
            fields |= field;
    };
    take(&EditingDialogPort::DopParameters::Number, b.Number, kNp0);
    take(&EditingDialogPort::DopParameters::Extension, b.Extension, kNp1);
    take(&EditingDialogPort::DopParameters::C4, b.C4, kX40C4);
    take(&EditingDialogPort::DopParameters::TR4, b.TR4, kX40TR4);
    take(&EditingDialogPort::DopParameters::PR_M, b.PR_M && b.PR_MShown, kPrM); // hidden: kept
    take(&EditingDialogPort::DopParameters::KOD_OKP, b.KOD_OKP, kKodOkp);
    take(&EditingDialogPort::DopParameters::KPRIV, b.KPRIV, kKPriv);
    take(&EditingDialogPort::DopParameters::NR_SP, b.NR_SP, kNrSp);
    take(&EditingDialogPort::DopParameters::U_OKPD2, b.U_OKPD2, kUOkpd2);
    if (fields & kKPriv)
        v.KPRIV = v.KPRIV.trimmed();
    if (fields & kUOkpd2)
        v.U_OKPD2 = v.U_OKPD2.trimmed();
    // The fill goes on the right and text that is too long is cut: if the length were 6, "1234"
    // would become "123400". "Х" also has this box, but its code is kept as typed.
    if (fields & kKodOkp) {
        const QString& l = shown.TipLetter;
        if (v.KOD_OKP.trimmed().isEmpty())
            v.KOD_OKP.clear();
        else if (l.compare(QStringLiteral("С"), Qt::CaseInsensitive) == 0 ||
                 l.compare(QStringLiteral("З"), Qt::CaseInsensitive) == 0)
            v.KOD_OKP = v.KOD_OKP.leftJustified(EditingDialogPort::kKodOkpLength, u'0', true);
    }
    return fields;
}

// Packed fields hold two characters to a byte, so a field of 3 bytes gives a room of 6. A field
// the table lacks leaves its rule's room as it was.
void TForm1Attributes::DopRules(dbf::Table& t, EditingDialogPort::DopParameters& values)
{
    for (auto [name, rule] : {std::pair{"NP0", &values.NumberRule}, std::pair{"PR_M", &values.PrMRule},
                              std::pair{"KPRIV", &values.KPrivRule}})
        if (const dbf::Field* f = t.FindField(QLatin1String(name)))
            rule->room = 2 * f->Size();
}

// The rooms must be set before the checks. Each Check returns the text to store, so the values
// change in place and have to pass here before WriteDopParameters gets them.
void TForm1Attributes::CheckParams(dbf::Table& t, unsigned fields, EditingDialogPort::DopParameters& values)
{
    DopRules(t, values);
    if (fields & kNp0)
        values.Number = values.NumberRule.Check(values.Number);
    if (fields & kPrM)
        values.PR_M = values.PrMRule.Check(values.PR_M);
    if (fields & kKPriv)
        values.KPRIV = values.KPrivRule.Check(values.KPRIV);
}

void TForm1Attributes::WriteDopParameters(dbf::Table& t, unsigned fields,
                                          const EditingDialogPort::DopParameters& values) const
{
    const TForm1CenaWriter writer(m_form);
    if (fields & kNp0) {
        const QString number = values.Number.trimmed().isEmpty() ? QStringLiteral("999999") : values.Number;
        dbf::Field& np0 = t.FieldByName("NP0");
        np0.SetAsString(writer.PadAndUpacks(number, 2 * np0.Size()));
    }
    if (fields & kNp1)
        t.FieldByName("NP1").SetAsString(CodePage::toOem(values.Extension));
    for (auto [field, name, flag] :
         {std::tuple{kX40C4, "X40_C4", &values.C4}, {kX40TR4, "X40_TR4", &values.TR4}, {kNrSp, "NR_SP", &values.NR_SP}})
        if (fields & field)
            t.FieldByName(QLatin1String(name)).SetAsString(*flag ? "1" : "0");
    for (auto [field, name, text] : {std::tuple{kPrM, "PR_M", &values.PR_M},
                                     {kKodOkp, "KOD_OKP", &values.KOD_OKP},
                                     {kUOkpd2, "U_OKPD2", &values.U_OKPD2},
                                     {kKPriv, "KPRIV", &values.KPRIV}}) {
        if (!(fields & field))
            continue;
        dbf::Field& f = t.FieldByName(QLatin1String(name));
        f.SetAsString(writer.PackFieldText(*text, 2 * f.Size()));
    }
}

void TForm1Attributes::EditDopParameters(EditingDialogPort& dialogs)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    dbf::Table* t = state.O_POZ_Table.get();
    if (!t || !t->Active() || t->RecordCount() == 0)
        return;
    EditingDialogPort::DopParameters values;
    values.Mode = 0;
    TForm1KodNormativa(m_form).GetNomerPP(*t, &values.Number, &values.Extension);
    values.C4 = t->FieldByName("X40_C4").Bytes() == "1";
    values.TR4 = t->FieldByName("X40_TR4").Bytes() == "1";
    values.PR_M = QString::fromLatin1(unpackedField(m_form, t->FieldByName("PR_M")));
    values.KOD_OKP = QString::fromLatin1(unpackedField(m_form, t->FieldByName("KOD_OKP")));
    values.U_OKPD2 = QString::fromLatin1(unpackedField(m_form, t->FieldByName("U_OKPD2"))).trimmed();
    values.KPRIV = QString::fromLatin1(unpackedField(m_form, t->FieldByName("KPRIV"))).trimmed();
    values.NR_SP = t->FieldByName("NR_SP").Bytes() == "1";
    values.TipLetter = CodePage::fromOem(KeyBytes(t->FieldByName("TIP").Bytes(), 0, 1));
    values.BaseFolder = state.Install.PathNB;
    DopRules(*t, values);
    // The baseline is copied after the fields are loaded and before the dialog can change
    // anything; GetParams would otherwise report false changes or miss real ones.
    const EditingDialogPort::DopParameters shown = values;
    if (!dialogs.runDopParametersDialog(values))
        return;
    const unsigned fields = GetParams(values, shown);
    if (fields == 0)
        return; // nothing changed: the row keeps its bytes
    if (RefusedTypedNumber(kDopCaption, [&] { CheckParams(*t, fields, values); }))
        return;
    RunCommand(m_form, kDopCaption, [&] {
        t->Edit();
        WriteDopParameters(*t, fields, values);
        t->Post();
        ++PartOf<MainWindowState>(m_form).ChangeCount;
    });
}

void TForm1Attributes::InputDopParamForSbornikItem1Click(EditingDialogPort& dialogs)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    dbf::Table* t = state.O_POZ_Table.get();
    if (!t || !t->Active())
        return;
    EditingDialogPort::DopParameters values;
    values.Mode = 1;
    // The current row's letter alone decides which boxes are on for the whole run; the parameters
    // themselves keep their defaults and are not read from a row. An empty list leaves the letter
    // empty.
    if (t->RecordCount() > 0)
        values.TipLetter = CodePage::fromOem(KeyBytes(t->FieldByName("TIP").Bytes(), 0, 1));
    values.BaseFolder = state.Install.PathNB;
    DopRules(*t, values);
    const EditingDialogPort::DopParameters shown = values;
    if (!dialogs.runDopParametersDialog(values))
        return;
    m_view.refresh();
    const unsigned fields = GetParams(values, shown);
    if (fields == 0)
        return;
    if (RefusedTypedNumber(kDopCaption, [&] { CheckParams(*t, fields, values); }))
        return;

    const qint64 count = t->RecordCount();
    const dbf::Bookmark mark = t->GetBookmark();
    t->DisableControls();
    std::unique_ptr<ui::Feedback> progress = ui::progress().begin(QString());
    progress->setRange(count);
    bool wrote = false;
    // One span covers the whole run, while each position has its own guard inside. If the fifth
    // position fails, the loop stops and the four before it stay written.
    std::optional<CommandSpan> span(std::in_place, m_form, kDopCaption);
    t->First();
    for (qint64 i = 0; i < count && !t->Eof(); ++i) {
        progress->setValue(i);
        if (progress->isCanceled())
            break;
        // Key and letter are read before the row is edited, as the steps for the continuation rows
        // need them after the Post.
        const QByteArray tip = t->FieldByName("TIP").AsString(), sbor = t->FieldByName("SBOR").AsString(),
                         tabl = t->FieldByName("TABL").AsString(), poz = t->FieldByName("POZ").AsString();
        const bool first = t->FieldByName("ROST").Bytes() == state.RowLetterFirst;
        const bool ok = TWriteGuard::Run(kDopCaption, [&] {
            t->Edit();
            WriteDopParameters(*t, fields, values);
            t->Post();
            // The list shows first rows only: the position's other rows take
            // the same values, then its attributes.
            if (first && PartOf<MainWindowState>(m_form).O_POZ_Table2) {
                EditContinuationRows(m_form, {tip, sbor, tabl, poz}, {},
                                     [&](dbf::Table& row) { WriteDopParameters(row, fields, values); });
                // The copy reads the first row again through O_POZ_Table2, so it must follow the
                // Post above. The direct fill before it is needed too: U_OKPD2 is not among
                // AttributeFields, and the copy would not carry it.
                CopyAttributesToOtherRost(m_form, {tip, sbor, tabl, poz});
            }
        });
        if (!ok)
            break;
        wrote = true;
        t->Next();
    }
    progress.reset();
    span.reset();
    if (wrote)
        ++state.ChangeCount;
    if (!mark.isNull())
        t->GotoBookmark(mark);
    t->EnableControls();
}

void TForm1Attributes::InputOpredItem1Click(EditingDialogPort& dialogs)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    dbf::Table* positions = state.O_POZ_Table.get();
    if (!positions || !positions->Active() || positions->RecordCount() == 0)
        return;
    qint64 count = 0;
    {
        WDbfFile::TablePtr opred;
        if (!WDbfFile().Open(opred, state.Base.File(schema::TableId::Opred).str(), 0))
            return;
        count = opred->RecordCount();
        WDbfFile().Close(opred);
    }
    int n = 0;
    for (;;) {
        QString answer = QStringLiteral("1");
        if (!dialogs.runInputBox(QStringLiteral("Внесение определителя"), QStringLiteral("Определитель:"), answer) ||
            answer.isEmpty())
            return;
        long double typed = 0;
        if (RefusedTypedNumber(QStringLiteral("Внесение определителя"),
                               [&] { typed = TypedNumber::Whole(QStringLiteral("Определитель")).Value(answer); }))
            return;
        // The comparison comes before the cast because a huge typed number would not fit an int.
        // With 12 records, 11 is taken, while 12 becomes -1 and leads to the warning and a new
        // prompt. A number refused by the rule above ends the command instead.
        n = typed < count ? int(typed) : -1;
        if (n >= 0 && n < count)
            break;
        ui::messageBox(QStringLiteral("Выход за границы определителей (0-%1)").arg(count - 1), ui::applicationTitle(),
                       ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
    }
    m_view.refresh();
    ui::BusyCursor busy;
    const QByteArray letter = WOpred::Letter(n);
    const QByteArray tip = positions->FieldByName("TIP").AsString();
    const QByteArray sbor = KeyPart3(positions->FieldByName("SBOR").AsString());
    RunCommand(m_form, QStringLiteral("Внесение определителя"), [&] {
        MainWindowState& state = PartOf<MainWindowState>(m_form);
        // The update takes in each row of this letter and collection, continuation rows included,
        // so no copy through O_POZ_Table2 has to follow.
        sql::Query query;
        query.SetSQL("UPDATE " + sql::quoteTable(state.Base.File(schema::TableId::OPoz).str()) +
                     " SET OPR = :opr WHERE TIP = :tip AND SBOR = :sbor");
        query.ParamByName("opr").SetAsString(letter);
        query.ParamByName("tip").SetAsString(tip);
        query.ParamByName("sbor").SetAsString(sbor);
        // EAbort leaves the lambda before the count rises, which keeps a failed update from being
        // counted.
        if (!WSQL().ExecSQL(query, query.SQL()))
            throw EAbort();
        ++state.ChangeCount;
    });
    // The update went past this table object, so its rows are read again.
    positions->Refresh();
}
