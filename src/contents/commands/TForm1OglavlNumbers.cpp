/*
 * Asks for a start value, gathers the selected node and its descendants from the contents table,
 * and hands that list with the positions table to TForm1Oglavl::WriteOrdinalNumbers inside one
 * RunCommand. The checks, the typed value and the opening of both tables come before RunCommand,
 * so an early -1 leaves the data as it was. After a write the book's lists are marked for
 * rereading, and the user is told if the numbers ran out first.
 */
#include "contents/commands/TForm1OglavlNumbers.h"

#include "contents/TForm1KnigaTabs.h"
#include "contents/WKnigaID.h"
#include "contents/commands/TForm1OglavlCheck.h"
#include "core/OpenBase.h"
#include "core/TypedNumber.h"
#include "core/WDbfFile.h"
#include "domain/KeyParts.h"
#include "edits/TForm1Attributes.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "positions/ViewDialogPort.h"
#include "undo/RunCommand.h"

#include <vector>

namespace {

constexpr int kLastOrdinal = 999998; // 999999 stands for "none"
const QString kCaption = QStringLiteral("Внести номера по порядку согласно фактическому расположению в оглавлении");

} // namespace

int TForm1OglavlNumbers::InputNNPoryadokItem1Click(ViewDialogPort& dialogs)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    WKnigaID* kniga = TForm1KnigaTabs::ActiveTree(f);
    const QByteArray top = kniga ? kniga->GetSelectedID() : QByteArray();
    // No tree and a tree with no selection both arrive here as an empty identifier.
    if (top.isEmpty())
        return -1;
    QString typed = QStringLiteral("1");
    if (!dialogs.runInputBox(QStringLiteral("Ввод значения"), QStringLiteral("Начальное значение № п/п:"), typed))
        return -1;
    long double start = 0;
    if (RefusedTypedNumber(QStringLiteral("Ввод значения"), [&] {
            start = TypedNumber::Whole(QStringLiteral("Начальное значение № п/п"), true).Value(typed);
        }))
        return -1;
    // Both ends are accepted, 0 as well as 999998. The check is made on the long double, so the
    // later int(start) cannot overflow.
    if (start < 0 || start > kLastOrdinal) {
        ui::messageBox(QStringLiteral("Начальное значение № п/п должно быть от 0 до %1.").arg(kLastOrdinal),
                       state.ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return -1;
    }

    ui::BusyCursor busy;
    WDbfFile::TablePtr contents, positions;
    OpenBase::Options byDed;
    byDed.index = QStringLiteral("DEDR_IND");
    if (!OpenBase::OpenFile(contents, state.Base.File(schema::TableId::NTabl).str(), byDed) ||
        !OpenBase::OpenFile(positions, state.Base.File(schema::TableId::OPoz).str(), {}))
        return -1;
    if (!positions->FindField("DED"))
        return -1;
    // The selected node goes in first, so its own positions are numbered along with those of the
    // nodes below it.
    std::vector<QByteArray> nodes{top};
    try {
        WKnigaID::GetChildIDs(top, nodes, *contents, true);
    } catch (const dbf::DbfError&) {
        return -1;
    }
    // The contents table is needed for the walk alone and is released before the writing starts.
    contents.reset();

    TForm1Oglavl oglavl = MakeOglavl(f);
    // Stays -1 unless the write inside the command runs through to its assignment, which is how a
    // command that did not finish is told from one that numbered 0 positions.
    int written = -1;
    RunCommand(f, kCaption, [&] {
        // Each position's other rows take the number of its first row.
        written = oglavl.WriteOrdinalNumbers(*positions, nodes, int(start), [&f](dbf::Table& row) {
            auto part = [&row](const char* name) { return KeyPart3(row.FieldByName(name).AsString()); };
            TForm1Attributes::CopyAttributesToOtherRost(
                f, {row.FieldByName("TIP").AsString(), part("SBOR"), part("TABL"), part("POZ")});
        });
    });
    if (written < 0)
        return -1;
    // The lists of the book are read again.
    PartOf<KnigaState>(f).PositionsChanged = true;
    // With a start of 999990 and 20 positions, the numbers 999990 to 999998 serve 9 of them; the
    // message then gives 9 and the limit.
    if (oglavl.OrdinalsStopped())
        ui::messageBox(QStringLiteral("Номера № п/п внесены у %1 позиций: следующий номер больше %2.")
                           .arg(written)
                           .arg(kLastOrdinal),
                       state.ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
    return written;
}
