/*
 * Reads names, codes and units by key and builds display texts from them. JoinRows is the core: it
 * searches the same key with one growth letter after another, and the readers on top of it differ
 * in the key they pass and in how they trim the result. The caller hands in tables already on the
 * tag that fits the key, except that GetSostavRabotText sets its tags itself. Table errors pass
 * out of JoinRows and are caught in the methods that call it, which then give an empty text.
 */
#include "positions/TForm1TableNames.h"

#include "collections/TForm1Sbornik.h"
#include "collections/TablesOfSbornik.h"
#include "core/ClGetKod.h"
#include "core/ContinuedName.h"
#include "core/TCommonDLL.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"

namespace {

QString trimmedRight(QString s)
{
    while (!s.isEmpty() && s.back() == u' ')
        s.chop(1);
    return s;
}

// A field as text: the 1251 field when the table has it, else the 866 one; empty without both.
QString pairedText(dbf::Table& t, const char* ansiField, const char* oemField)
{
    // The Windows field wins even when it is blank; the OEM one is read only if the table has no
    // such field.
    if (const dbf::Field* f = t.FindField(QLatin1String(ansiField)))
        return CodePage::fromAnsi(f->Bytes());
    if (const dbf::Field* f = t.FindField(QLatin1String(oemField)))
        return CodePage::fromOem(f->Bytes());
    return {};
}

} // namespace

QString TForm1TableNames::JoinRows(dbf::Table& table, const QList<KeyField>& key, bool* fromNaimW,
                                   const std::function<void(dbf::Table&)>& first)
{
    const dbf::Field* naimW = table.FindField("NAIM_W");
    const dbf::Field& field = naimW ? *naimW : table.FieldByName("NAIM");
    if (fromNaimW)
        *fromNaimW = naimW != nullptr;
    QByteArray joined;
    // The first letter without a row ends the name, so rows after a gap in the letters are not
    // read. SetKey starts a new search key, which is why the key fields are set again for each
    // letter.
    for (int i = 0; i < growth::kLetterCount; ++i) {
        table.SetKey();
        for (const KeyField& f : key)
            table.FieldByName(QLatin1String(f.name)).SetAsString(f.value);
        table.FieldByName("ROST").SetAsString(growth::Letter(i));
        if (!table.GotoKey())
            break;
        if (i == 0 && first)
            first(table);
        QByteArray slice = field.AsString();
        while (slice.endsWith(' '))
            slice.chop(1);
        // With a field of 10 bytes, a row of 6 gets one blank, so the next row starts a new word;
        // a full row of 10 gets none, so a word cut at the field's end closes up again. A blank
        // row still adds one blank.
        if (slice.size() < field.Size())
            slice.append(' ');
        joined += slice;
    }
    return naimW ? CodePage::fromAnsi(joined) : CodePage::fromOem(joined);
}

bool TForm1TableNames::ReadSbornikName(dbf::Table& sborniki, const QByteArray& tip, const QByteArray& sbor,
                                       QString& kod, QString& name) const
{
    kod.clear();
    name.clear();
    try {
        // The outputs count only together with a true result.
        if (!sborniki.FindKey({tip, sbor}))
            return false;
        const QByteArray tabl = sborniki.FindField("TABL") ? sborniki.FieldByName("TABL").AsString() : QByteArray();
        kod = TForm1Sbornik(m_form).MakeKodSbornikaByType(sborniki.FieldByName("TIP").AsString(),
                                                          sborniki.FieldByName("SBOR").AsString(), tabl,
                                                          PartOf<MainWindowState>(m_form).Install.TipNB);
        if (const dbf::Field* w = sborniki.FindField("NAIM_W")) {
            QByteArray raw = w->AsString();
            // The value is brought back to the field's full width: 40 characters in a field of 60
            // get 20 blanks.
            name = CodePage::fromAnsi(raw.leftJustified(w->Size(), ' '));
        } else {
            const dbf::Field& n = sborniki.FieldByName("NAIM");
            name = CodePage::fromOem(n.AsString().leftJustified(n.Size(), ' '));
        }
        return true;
    } catch (const dbf::DbfError&) {
        return false;
    }
}

QString TForm1TableNames::MakeFullNameTablicy(dbf::Table& tables, const QByteArray& tip, const QByteArray& sbor,
                                              const QByteArray& tabl, QString& name) const
{
    name.clear();
    QString prefix, code;
    try {
        // The callback takes prefix and code while the table stands on the main row; the search
        // for further rows may move the cursor afterwards.
        name = JoinRows(tables, {{"TIP", tip}, {"SBOR", sbor}, {"TABL", tabl}}, nullptr, [&](dbf::Table& t) {
            prefix = pairedText(t, "TABLPREF_W", "TABL_PREF").trimmed();
            code = pairedText(t, "TABL_KOD_W", "TABL_KOD").trimmed();
        });
    } catch (const dbf::DbfError&) {
        return {};
    }
    // Only filled parts are joined, so no stray blank arises between them: prefix "Таблица", code
    // "5" and name "Трубы " give "Таблица 5 Трубы", while the `name` output keeps its last blank.
    if (!code.isEmpty())
        prefix = prefix.isEmpty() ? code : prefix + u' ' + code;
    return trimmedRight(prefix.isEmpty() ? name : prefix + u' ' + name);
}

QString TForm1TableNames::ReadLongNaimById(dbf::Table& tables, const QByteArray& id)
{
    bool ansi = false;
    QString text;
    try {
        text = JoinRows(tables, {{"ID", id}}, &ansi);
    } catch (const dbf::DbfError&) {
        return {};
    }
    return ansi ? text : trimmedRight(text);
}

QString TForm1TableNames::MakeKodTablicy(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl) const
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    if (!state.CommonDll || (tip.trimmed().isEmpty() && sbor.trimmed().isEmpty() && tabl.trimmed().isEmpty()))
        return {};
    const char kind = state.Install.TipNB.isEmpty() ? '\0' : state.Install.TipNB.at(0).toLatin1();
    QString code;
    if (!ClGetKod(*state.CommonDll, state.Install.TipNB).MakeKod({tip, sbor, tabl, QByteArray()}, kind, code))
        return {};
    // The position part was passed empty, which can leave its separator at the end: "01-02-"
    // becomes "01-02".
    if (code.endsWith(u'-'))
        code.chop(1);
    return code;
}

QString TForm1TableNames::GetEdIzmTablicy(dbf::Table* ei1, dbf::Table* ei2, dbf::Table& tables,
                                          const QByteArray& id) const
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    if (!ei1 || !ei2 || !ei1->Active() || !ei2->Active() || !state.CommonDll)
        return {};
    for (const char* f : {"KEI_0", "KEI_1", "KEI_2"})
        if (!tables.FindField(QLatin1String(f)))
            return {};
    try {
        tables.SetKey();
        tables.FieldByName("ID").SetAsString(id);
        // With the first growth letter in the key, the units come from the node's main row.
        tables.FieldByName("ROST").SetAsString(state.RowLetterFirst);
        if (!tables.GotoKey())
            return {};
        return TablesOfSbornik::MakeEdIzmText(*state.CommonDll, ei1, ei2, tables.FieldByName("KEI_0").AsString(),
                                              tables.FieldByName("KEI_1").AsString(),
                                              tables.FieldByName("KEI_2").AsString());
    } catch (const dbf::DbfError&) {
        return {};
    }
}

QString TForm1TableNames::GetSostavRabotText(dbf::Table* sostav, const QByteArray& tip, const QByteArray& sbor,
                                             const QByteArray& tabl, const QByteArray& norm)
{
    if (!sostav || !sostav->Active())
        return {};
    try {
        const bool byNorm = sostav->FindField("NORM") != nullptr;
        if (byNorm && !norm.trimmed().isEmpty()) {
            // The inner scope puts the tag back before the search by table sets its own.
            TagScope tag(*sostav, QStringLiteral("NORMR_IND"));
            const QString own = JoinRows(*sostav, {{"NORM", norm}});
            // JoinRows gives an empty text only when no main row was found, so a blank row of the
            // norm still counts as its own text and stops the fallback.
            if (!own.isEmpty())
                return own;
        }
        TagScope tag(*sostav, byNorm ? QStringLiteral("TSTRN_IND") : QStringLiteral("TSTR_IND"));
        QList<KeyField> key{{"TIP", tip}, {"SBOR", sbor}, {"TABL", tabl}};
        // The empty NORM keeps the search to the rows of the table as a whole; rows stored under a
        // single norm carry that norm's code here.
        if (byNorm)
            key.append({"NORM", QByteArray()});
        return JoinRows(*sostav, key);
    } catch (const dbf::DbfError&) {
        return {};
    }
}
