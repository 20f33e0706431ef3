/*
 * Runs the whole Excel price import, from the undo step to the closing box and the protocol. The
 * click handler opens the positions, lets the converter dialog fill a list of lines, asks about
 * the correspondence table and overwriting, and then passes the lines one by one to a single
 * TForm1ImportCena inside RunCommand. All questions come before the guarded run, so no dialog of
 * this handler interrupts the writing. The small static functions build the protocol texts, which
 * gather in one list together with a count of refusals.
 */
#include "priceimport/TForm1ImportCenaExcel.h"

#include "priceimport/PriceImportDialogPort.h"
#include "priceimport/TForm1AddNewResurs.h"
#include "priceimport/TForm1FileSoot.h"
#include "priceimport/TForm1ImportCena.h"
#include "priceimport/TForm1ImportTekCena.h"
#include "priceimport/TForm1PriceUnits.h"

#include "collections/Protocols.h"
#include "core/OpenBase.h"
#include "core/WNormBaseInfo.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/StateParts.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "schema/Schema.h"
#include "undo/RunCommand.h"
#include "undo/TForm1UndoSnapshots.h"

const QString TForm1ImportCenaExcel::kCaption = QStringLiteral("Импорт цен из Excel");
const QString TForm1ImportCenaExcel::kUseSoot = QStringLiteral("Использовать выбранный файл соответствия ресурсов?");
const QString TForm1ImportCenaExcel::kDone =
    QStringLiteral("Импорт цен из MS Excel в нормативную базу закончен.\nЗаменено цен: ");
const QString TForm1ImportCenaExcel::kNotFound = QStringLiteral("шифр не найден в НБ");
const QString TForm1ImportCenaExcel::kLeftHeading =
    QStringLiteral("Протокол импорта цен из MS Excel.\nЦены, оставленные в НБ прежними:");

// Blank text gives nullopt and not 0, because the import step keeps the stored price for the first
// and would write the second.
std::optional<long double> TForm1ImportCenaExcel::LinePrice(const QString& text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return TForm1ImportTekCena::CenaValue(text);
}

QString TForm1ImportCenaExcel::Where(const CsPrice& line, const QString& kod)
{
    // The code is put in last, so a percent sign with a digit inside it is not taken for a
    // placeholder by a later arg call.
    if (line.Sheet > 0)
        return QStringLiteral("Лист %1, строка %2, %3").arg(line.Sheet).arg(line.Row).arg(kod);
    return kod;
}

QString TForm1ImportCenaExcel::RefusedLine(const CsPrice& line, const QString& kod, const QString& why)
{
    return QStringLiteral("%1: %2, строка не загружена").arg(Where(line, kod), why);
}

QStringList TForm1ImportCenaExcel::LeftLines(const CsPrice& line)
{
    const QString where = Where(line, line.Code.trimmed());
    QStringList out;
    // A line can give two entries, one for each price with a problem text.
    for (auto [name, problem] : {std::pair{"C1", &line.C1Problem}, {"C2", &line.C2Problem}})
        if (!problem->isEmpty())
            out << QStringLiteral("%1: %2 %3, прежняя цена оставлена").arg(where, QLatin1String(name), *problem);
    return out;
}

int TForm1ImportCenaExcel::ImportCenaItem1Click(PriceImportDialogPort& priceLists, ImportDialogPort& dialogs,
                                                Protocols& protocols)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    PortTable& ports = PartOf<PortTable>(m_form);
    TForm1& f = m_form;
    if (!state.Base.HasFolders())
        return -1;
    const auto yes = [](const QString& question) {
        return ui::messageBox(question, ui::applicationTitle(), ui::MsgButtons::YesNo, ui::MsgIcon::Question, 1,
                              true) == ui::MsgResult::Yes;
    };
    // Held in an optional so that it can be dropped before the converter dialog opens, while the
    // early return still restores the cursor.
    std::optional<ui::BusyCursor> busy(std::in_place);
    if (TForm1UndoSnapshots* undo = ports.Find<TForm1UndoSnapshots>()) // optional: without it no step, as in RunCommand
        undo->SaveUndo(kCaption, QString());
    WDbfFile::TablePtr positions;
    OpenBase::Options options;
    // The import step searches this table by key, so it must be open on this tag.
    options.index = QStringLiteral("TSTPR_IND");
    if (!OpenBase::OpenFile(positions, state.Base.File(schema::TableId::OPoz).str(), options))
        return -1;
    PriceConverterRequest request;
    request.replaceMode = true;
    request.salaryCodes = CollectLabourCodes(f, *positions);
    request.iniFileName = state.GetIniFileName();
    // Captures the form by reference; the request is local and does not outlive this call.
    request.unitOf = [&f](const QString& code) { return TForm1PriceUnits(f).GetEdIzmByKod(code); };
    busy.reset();
    std::vector<CsPrice> lines;
    if (!priceLists.runPriceConverter(request, lines))
        return -1;

    WDbfFile::TablePtr soot;
    bool add = false, reverse = false;
    std::optional<TForm1ImportCena::Soot> conversion;
    // The order of the conditions is the order the user sees: the table is chosen and opened
    // first, then its use is confirmed. A failure or a "no" leaves conversion empty, and the
    // lines' codes are used as they are.
    if (WNormBaseInfo::IsGesn(state.Install.TipNB) && TForm1FileSoot(f).OpenFileSoot(dialogs, soot, add, reverse) &&
        yes(kUseSoot))
        conversion = TForm1ImportCena::Soot{soot.get(), reverse};
    const bool overwrite = yes(TForm1ImportTekCena::kOverwrite);

    int written = 0, changed = 0, refused = 0;
    QStringList left;
    bool done = false;
    {
        ui::BusyCursor importing;
        done = RunCommand(f, kCaption, [&] {
            // The list and the count are reset together, since their difference is reported at the
            // end.
            left.clear();
            refused = 0;
            TForm1ImportCena step(f, *positions, overwrite, conversion);
            // Without this a price that does not fit its field would be thrown out of the step and
            // end the run instead of costing one target.
            step.KeepRefusals();
            for (const CsPrice& line : lines) {
                const QString kod = line.Code.trimmed();
                if (!line.Refused.isEmpty()) {
                    left << RefusedLine(line, kod, line.Refused);
                    ++refused;
                    continue;
                }
                // The counters run over all lines, so the values before the call are kept to see
                // what this line added.
                const int reached = step.Reached(), found = step.Found();
                step.ImportCena(kod, LinePrice(line.C1), LinePrice(line.C2));
                // Goes up once for each refused target: a code with two targets that both refuse
                // adds two entries, each with the target's own code.
                for (const TForm1ImportCena::Refusal& r : step.TakeRefusals()) {
                    left << RefusedLine(line, r.kod, r.why);
                    ++refused;
                }
                // Found rises even when prices are protected or missing, so an unchanged value
                // means that no target of the line was among the positions.
                if (step.Found() == found) {
                    left << RefusedLine(line, kod, kNotFound);
                    ++refused;
                }
                // A cell that gave no price is told only for a resource it would have gone to.
                if (step.Reached() > reached)
                    left << LeftLines(line);
            }
            // Copied out because the step ends with this function.
            written = step.Written();
            changed = step.Changed();
        });
    }
    // Both tables are closed on failure as well; from here on the pointer in conversion must not
    // be used.
    soot.reset();
    positions.reset();
    if (!done)
        return -1;
    if (written > 0)
        ++state.ChangeCount;
    // An empty list writes no protocol, and one that could not be written is not opened below.
    const bool protocol = !left.isEmpty() && TForm1ImportCena::WriteLeftProtocol(f, kLeftHeading, left);
    // Each refusal added exactly one entry to the list, so the rest are prices left as stored: 7
    // entries with 3 refusals give 4.
    QString text = TForm1ImportCena::DoneText(kDone, changed, written, int(left.size()) - refused);
    if (refused > 0)
        text += QStringLiteral("\nНе загружено строк: %1 (см. протокол)").arg(refused);
    ui::messageBox(text, ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Information, 1, true);
    if (protocol)
        protocols.ViewProtocolFile(state.ProtocolFile());
    // Zero is a completed run that wrote nothing, distinct from the -1 of the earlier exits.
    return written;
}
