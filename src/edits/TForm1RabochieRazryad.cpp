/*
 * Replaces the workers' labour of the enlarged norms by one chosen grade, norm by norm. The click
 * handler checks the chosen code, opens its own filtered handle on the positions file and passes
 * it to the walk, which reads a norm's resources into the shared ResursRows2, sums the labour,
 * deletes it and writes the grade with that sum. Deleting works on the shared resource part table,
 * limited to the norm of the current row, and adds history records through one object kept for the
 * run. The walk dereferences CommonDll and ignores the result of its own split, so a caller must
 * have checked both, as the handler does.
 */
#include "edits/TForm1RabochieRazryad.h"

#include "basefiles/ResursPartLayout.h"
#include "basefiles/TForm1Lookups.h"
#include "basefiles/TForm1ResursParty.h"
#include "basefiles/TForm1Texts.h"
#include "core/ClGetKod.h"
#include "core/OpenBase.h"
#include "core/TCommonDLL.h"
#include "core/TWriteGuard.h"
#include "core/WDbfFile.h"
#include "core/WResurs.h"
#include "core/WString.h"
#include "edits/EditingDialogPort.h"
#include "edits/TForm1ResursWriter.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Settings.h"
#include "ground/TForm1View.h"
#include "openbase/TForm1User.h"
#include "openbase/WZamenaResurs.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/PostOrCancel.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "positions/TForm1PozNames.h"
#include "positions/TForm1ResursGrid.h"
#include "schema/Schema.h"
#include "undo/RunCommand.h"

#include <memory>
#include <optional>

const QString TForm1RabochieRazryad::kCaption =
    QStringLiteral("Привести все затраты труда рабочих укрупненных расценок к единому разряду");

bool TForm1RabochieRazryad::IsRabochieTrud(const QString& kod)
{
    // The test is case-sensitive: "З100-0040" with blanks around it passes, "з100-0040" does not.
    // Trimming comes first, since a padded "З1000-0001" would otherwise differ from the literal
    // and be merged.
    const QString k = kod.trimmed();
    return k.startsWith(u'З') && k != u"З1000-0001";
}

void TForm1RabochieRazryad::RabochieToEdRazryadItem1Click(EditingDialogPort& dialogs)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    QString kod;
    if (!dialogs.runRabochieToEdRazryadDialog(state.GetIniFileName(), kod))
        return;
    kod = kod.trimmed();
    const QString& type = state.Install.TipNB;
    ClGetKod::Parts parts;
    // CommonDll is tested before it is dereferenced, and an empty base kind passes 0 because at(0)
    // needs at least one character.
    const bool split =
        state.CommonDll &&
        ClGetKod(*state.CommonDll, type).SplitKod(kod, type.isEmpty() ? 0 : type.at(0).toLatin1(), false, parts);
    if (!split || !state.O_POZ_Table2 ||
        !TForm1PozNames(f).FindPozInOPoz2({parts.tip, parts.sbor, parts.tabl, parts.poz, state.RowLetterFirst})) {
        ui::messageBox(QStringLiteral("Код ") + kod + QStringLiteral(" не найден в НБ!"), state.ProgramTitle,
                       ui::MsgButtons::Ok, ui::MsgIcon::Warning);
        return;
    }
    m_view.refresh();
    // A separate handle on the positions file: its filter and the walk leave the current row of
    // O_POZ_Table where the user has it.
    WDbfFile::TablePtr table;
    if (!OpenBase::OpenFile(table, state.Base.File(schema::TableId::OPoz).str(), {}))
        return;
    // The filter literal is in the OEM code page like the table's text; a Unicode letter put in
    // directly would not match TIP.
    table->SetFilter("ROST = '" + state.RowLetterFirst + "' AND TIP = '" + CodePage::toOem(QStringLiteral("У")) + "'");
    table->SetFiltered(true);
    int result = 0;
    {
        // The inner scope ends the busy cursor and the progress display before the message boxes
        // below.
        ui::BusyCursor busy;
        std::unique_ptr<ui::Feedback> progress = ui::progress().begin(QString());
        result = RabochieToEdRazryad(*table, kod, *progress);
    }
    WDbfFile().Close(table);
    // A failure has already shown its own box, so a second message is left out here; 0 and 1 both
    // go on to the closing message.
    if (result < 0)
        return;
    ui::messageBox(result == 1 ? QStringLiteral("Выполнение команды закончено.\nДля корректного ценообразования "
                                                "укрупненных нормативов необходимо закрыть соответствующие сборники.")
                               : QStringLiteral("Выполнение команды прервано."),
                   state.ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Information);
}

int TForm1RabochieRazryad::RabochieToEdRazryad(dbf::Table& norms, const QString& kod, ui::Feedback& progress)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    const TCommonDLL& dll = *state.CommonDll;
    const QString& type = state.Install.TipNB;
    ClGetKod::Parts grade;
    ClGetKod(dll, type).SplitKod(kod, type.isEmpty() ? 0 : type.at(0).toLatin1(), false, grade);
    QByteArray kei;
    bool found = false;
    // The unit code is looked up once before the walk, as the grade is the same for all norms.
    TForm1Lookups(f).GetPositionNaim({grade.tip, grade.sbor, grade.tabl, grade.poz}, kei, found);

    const qint64 count = norms.RecordCount();
    progress.setRange(count);
    // Starting at -1 makes the first row, at 0 percent, already update the display and test for a
    // cancel.
    qint64 shown = -1, i = 0;
    int result = 1;
    bool changed = false;
    // Norms are merged whole, kChunk a write guard: a failure puts back the
    // norms of its guard, a cancel keeps every norm done; each norm is as
    // before or merged.
    constexpr int kChunk = 250;
    std::optional<CommandSpan> span(std::in_place, f, kCaption);
    norms.First();
    while (result == 1 && !norms.Eof()) {
        bool wrote = false;
        const bool ok = TWriteGuard::Run(kCaption, [&] {
            // Moving on sits in the loop header, so the continue statements advance too, and the
            // next guard starts on the row after the last one merged. Norms without labour do not
            // count towards kChunk, so a guard may pass many more than 250 rows.
            for (int merged = 0; merged < kChunk && !norms.Eof(); norms.Next(), ++i) {
                const qint64 percent = count > 0 ? i * 100 / count : 0;
                // Progress and cancel are handled when the whole percent rises: with 800 rows, row
                // 20 gives 2 and row 24 gives 3. The test stands before the norm is touched, so a
                // cancel cannot split one.
                if (percent > shown) {
                    shown = percent;
                    progress.setValue(i);
                    if (progress.isCanceled()) {
                        result = 0;
                        return;
                    }
                }
                const QByteArray tip = norms.FieldByName("TIP").AsString();
                if (!WResurs::IsKodU(CodePage::fromOem(tip)))
                    continue;
                const PositionKey key(tip, dll.SetDlina(norms.FieldByName("SBOR").AsString(), 3),
                                      dll.SetDlina(norms.FieldByName("TABL").AsString(), 3),
                                      dll.SetDlina(norms.FieldByName("POZ").AsString(), 3));
                TForm1ResursParty(f).ReadResursParty(key, false, false, false);
                // The keys are copied out of the shared ResursRows2 before anything is written.
                // The sum takes in every labour row: 1.5 and 2.25 give 3.75. The chosen grade, if
                // the norm already holds it as open labour, is summed and removed like the others,
                // so it does not end up there twice.
                std::vector<PositionKey> labour;
                long double sum = 0;
                for (const PositionRecords::RV& rv : PartOf<PositionState>(f).ResursRows2)
                    if (IsRabochieTrud(rv.Kod)) {
                        sum += rv.Rashod;
                        labour.push_back({rv.TIP, rv.SBOR, rv.TABL, rv.POZ});
                    }
                if (labour.empty())
                    continue;
                // Deleting must come before writing: if the chosen grade is in the list, the
                // reverse order would remove the new slot as well. Passing false leaves out the
                // grid and the change count, which would otherwise rise for each resource.
                for (const PositionKey& resurs : labour)
                    DeleteResursFromNorma(norms, resurs, false);
                TForm1ResursWriter::NewResurs r;
                r.key = PositionKey(grade.tip, grade.sbor, grade.tabl, grade.poz);
                r.rash = TForm1Texts::TrimZeros(WString::FloatToStr(sum));
                r.kei = kei;
                QByteArray idRes;
                TForm1ResursWriter(f, m_view).WriteResursParty(norms, r, idRes);
                wrote = true;
                ++merged;
            }
        });
        // Leaving before the update of `changed` keeps the writes of the failed guard out of it;
        // norms of earlier guards still count.
        if (!ok) {
            result = -1;
            break;
        }
        changed = changed || wrote;
    }
    // Ends the undo step here, after the last guard, instead of at the return.
    span.reset();
    if (changed)
        ++state.ChangeCount;
    return result;
}

WZamenaResurs& TForm1RabochieRazryad::History()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    // Built at the first matching need and then reused, because the walk asks for it once per
    // labour resource and norm.
    if (!m_history) {
        m_history.emplace(state.Base, state.CommonDll.get());
        m_history->UserName = TForm1User(m_form, m_view).GetUserName();
        m_history->Email = TForm1Settings(state.IniFileName).ReadUser().Email;
    }
    return *m_history;
}

void TForm1RabochieRazryad::DeleteResursFromNorma(dbf::Table& norms, const PositionKey& resurs, bool refresh)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    dbf::Table* parts = state.R_POZ_C_Table.get();
    if (!parts || !parts->Active())
        return;
    TForm1ResursWriter writer(f, m_view);
    const PositionKey norm = writer.NormKey(norms);
    // The range confines the loop below to the records of this norm; without it, slots of other
    // norms would be emptied too.
    writer.SetRangeResursParty(norm);
    const ResursPartLayout l = ResursPartLayout::Of(*parts, state.Install.TipNB);
    const QByteArray emptySlot = TForm1ResursWriter::EmptySlot(l.W);
    const QByteArray emptyRash = writer.EmptyRash(l.w);
    WZamenaResurs& history = History();

    parts->First();
    while (!parts->Eof()) {
        QByteArray kod = l.Kod(parts->FieldByName("KOD").AsString());
        // Pads or cuts the text to exactly N * w bytes, so that every slot has its full slice: N =
        // 5 and w = 8 would give 40 bytes, even if the field came back shorter.
        QByteArray rash = parts->FieldByName(l.rashField).AsString().leftJustified(l.N * l.w, ' ', true);
        bool inUse = false;
        for (int k = 0; k < l.N; ++k) {
            // The slot is a view into `kod`, which is reassigned further down; it must not be read
            // after that, so its parts are taken out first.
            const QByteArrayView slot = l.Slot(kod, k);
            if (ResursPartLayout::IsFree(slot))
                continue;
            const PositionKey p = TForm1ResursWriter::SlotParts(slot);
            // The parts as they are: a key padded otherwise is another resource here.
            if (p.tip != resurs.tip || p.sbor != resurs.sbor || p.tabl != resurs.tabl || p.poz != resurs.poz) {
                inUse = true;
                continue;
            }
            // The old consumption has to be read before the slot is blanked, as the history record
            // needs it.
            const QString previous = writer.UnpackRash(ResursPartLayout::Slice(rash, k, l.w));
            kod = TForm1ResursWriter::PutSlice(kod, l.N * l.W, k, emptySlot);
            rash = TForm1ResursWriter::PutSlice(rash, l.N * l.w, k, emptyRash);
            // Posted slot by slot, so a resource held twice in a record gives two posts and two
            // history records.
            parts->Edit();
            parts->FieldByName("KOD").SetAsString(kod);
            parts->FieldByName(l.rashField).SetAsString(rash);
            PostOrCancel(*parts);
            history.AddZamenaResurs(norm, p, previous);
        }
        // A record holding the resource and another one stays; one with nothing but the resource
        // and free slots goes, as does one that was already all free. Calling Next after Delete
        // would skip a record.
        if (!inUse)
            parts->Delete(); // the walk goes on with the record that followed
        else
            parts->Next();
    }
    // The merging run stops here; with `refresh` the grid is redrawn from the current row of
    // `norms`, takes the focus, and the change is counted.
    if (!refresh)
        return;
    TForm1ResursGrid(f, m_view).ShowResursParty(
        {norms.FieldByName("TIP").AsString(), norms.FieldByName("SBOR").AsString(),
         norms.FieldByName("TABL").AsString(), norms.FieldByName("POZ").AsString()});
    m_view.setFocus(QString::fromLatin1(TForm1ResursGrid::kGrid));
    TWriteGuard::CountChange(state.ChangeCount);
}
