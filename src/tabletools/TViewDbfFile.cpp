/*
 * Finds rows by code or text in a viewed dbf table and fills its four key fields from a code
 * column. A typed or stored code goes through SplitKod, whose parts are either joined by TstpText
 * for comparison with the rows or written into the records. The paths that read or write the key
 * fields check HasPositionKey first, since a viewed table may lack them. The install settings come
 * from the main window state behind m_form.
 */
#include "tabletools/TViewDbfFile.h"

#include "domain/PositionKey.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/grid/TableModel.h"
#include "platform/ui/MessageService.h"
#include "tabletools/TKodConverter.h"
#include "tabletools/WriteDbfFile.h"

#include <QFileInfo>

const QString TViewDbfFile::kFillCaption = QStringLiteral("Заполнить поля TSTP");

namespace {

const char* const kKeyFields[] = {"TIP", "SBOR", "TABL", "POZ"};

ClGetKod::Parts keyFieldsOf(dbf::Table& record)
{
    return {record.FieldByName("TIP").AsString(), record.FieldByName("SBOR").AsString(),
            record.FieldByName("TABL").AsString(), record.FieldByName("POZ").AsString()};
}

} // namespace

bool TViewDbfFile::HasPositionKey(const QList<dbf::FieldDef>& fields)
{
    for (const char* name : kKeyFields) {
        bool found = false;
        for (const dbf::FieldDef& f : fields)
            found = found || f.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
        if (!found)
            return false;
    }
    return true;
}

// The record must have all four fields; FindByKod checks HasPositionKey beforehand.
QByteArray TViewDbfFile::TstpKey(dbf::Table& record)
{
    return TKodConverter::TstpText(keyFieldsOf(record));
}

QString TViewDbfFile::DisplayCode(dbf::Table& record) const
{
    // Tables without the key fields show an empty code.
    if (!HasPositionKey(record.FieldDefs()))
        return {};
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    const ClGetKod::Parts p = keyFieldsOf(record);
    return TForm1KodNormativa(m_form)
        .MakeKodNormativaNB(PositionKey(p.tip, p.sbor, p.tabl, p.poz), state.Install.TipNB,
                            state.Install.KodRemontSbornik_GESN, state.Install.KodPerevozki2022)
        .trimmed();
}

int TViewDbfFile::FindInColumn(const grid::TableModel& rows, const QString& field, const QString& text, bool oem,
                               int current)
{
    const QByteArray wanted = oem ? CodePage::toOem(text) : CodePage::toAnsi(text);
    // An empty pattern is contained in any value and would match the next row, so it is refused.
    if (wanted.isEmpty() || !rows.IsOpen() || !rows.Handle().FindField(field))
        return -1;
    // Compares raw bytes, so case counts. The search starts after current: -1 begins at row 0.
    return rows.FindRow([&](dbf::Table& r) { return r.FieldByName(field).Bytes().contains(wanted); }, current + 1);
}

bool TViewDbfFile::SplitKod(const QString& code, ClGetKod::Parts& parts) const
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    // Cleared first, so a failed call leaves no parts of an earlier code.
    parts = {};
    const QString typed = code.trimmed();
    if (!state.CommonDll || state.Install.TipNB.isEmpty() || typed.isEmpty())
        return false;
    // Named so that the modes hold until the split has returned; the non-empty TipNB checked above
    // makes at(0) valid.
    const TCommonDLL::ModesScope modes(*state.CommonDll, state.Install.KodRemontSbornik_GESN,
                                       state.Install.KodPerevozki2022);
    return ClGetKod(*state.CommonDll, state.Install.TipNB)
        .SplitKod(typed, state.Install.TipNB.at(0).toLatin1(), false, parts);
}

int TViewDbfFile::FindByKod(const grid::TableModel& rows, const QString& code, int current,
                            const QString& caption) const
{
    ClGetKod::Parts parts;
    // Checked before the table, so a bad code is reported even when no table is open.
    if (!SplitKod(code, parts)) {
        ui::messageBox(QStringLiteral("Неверный код"), caption, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return kBadKod;
    }
    if (!rows.IsOpen() || !HasPositionKey(rows.Handle().FieldDefs()))
        return -1;
    const QByteArray key = TKodConverter::TstpText(parts);
    return rows.FindRow([&](dbf::Table& r) { return TstpKey(r) == key; }, current + 1);
}

bool TViewDbfFile::FillFieldTSTP(const QString& path, const QString& source, const std::vector<quint32>& recNos,
                                 bool oem, const QString& caption) const
{
    if (recNos.empty())
        return false;
    if (ui::messageBox(QStringLiteral("Заполнить поля TIP, SBOR, TABL, POZ в файле %1?").arg(path), caption,
                       ui::MsgButtons::YesNo, ui::MsgIcon::Question, 1, true) != ui::MsgResult::Yes)
        return false;
    // The callback can return without touching a record, so success of WriteDbfFile alone does not
    // show that anything was filled.
    bool wrote = false;
    const bool done = WriteDbfFile(m_form, path, kFillCaption, [&](dbf::Table& t) {
        if (!t.FindField(source) || !HasPositionKey(t.FieldDefs()))
            return;
        for (const quint32 recNo : recNos) {
            if (!t.GotoBookmark(dbf::Bookmark{recNo}))
                continue;
            const QByteArray stored = t.FieldByName(source).AsString();
            const QString text = (oem ? CodePage::fromOem(stored) : CodePage::fromAnsi(stored)).trimmed();
            ClGetKod::Parts parts;
            // An empty value is refused as well. The record keeps its former key and the loop goes
            // on with the next.
            if (!SplitKod(text, parts)) {
                ui::messageBox(QStringLiteral("Некорректный код: \"%1\"").arg(text), caption, ui::MsgButtons::Ok,
                               ui::MsgIcon::Warning, 1, true);
                continue;
            }
            t.Edit();
            t.FieldByName("TIP").SetAsString(parts.tip);
            t.FieldByName("SBOR").SetAsString(parts.sbor);
            t.FieldByName("TABL").SetAsString(parts.tabl);
            t.FieldByName("POZ").SetAsString(parts.poz);
            t.Post();
            wrote = true;
        }
    });
    return done && wrote;
}
