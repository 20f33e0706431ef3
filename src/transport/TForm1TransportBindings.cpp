/*
 * Writes one chosen value, a calculation number or a representative's code, into the price rows of
 * the positions the window points at. Both menu commands run a chooser and a question and end in
 * Bind, which finds the targets and does all writing inside one RunCommand. Whether they come from
 * the tree, the grid or the current position, the targets are reduced to position keys, and
 * SetForPosition makes the actual write. The price table is held in m_prices for the length of a
 * Bind.
 */
#include "transport/TForm1TransportBindings.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"

#include "basefiles/TForm1Normativ.h"
#include "contents/ContentsKeys.h"
#include "core/ClGetKod.h"
#include "core/OpenBase.h"
#include "core/TCommonDLL.h"
#include "domain/KeyParts.h"
#include "edits/ChooseMaterial.h"
#include "ground/TForm1View.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/TagScope.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "transport/TransportDialogPort.h"
#include "undo/RunCommand.h"

namespace {

void bindingWarn(const QString& text)
{
    ui::messageBox(text, ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
}

bool bindingConfirm(bool selection, const QString& current, const QString& selected)
{
    // No and Cancel are the same here: only Yes lets the command go on.
    return ui::messageBox(selection ? selected : current, ui::applicationTitle(), ui::MsgButtons::YesNoCancel,
                          ui::MsgIcon::Question, 1, true) == ui::MsgResult::Yes;
}

} // namespace

bool TForm1TransportBindings::treePage() const
{
    // Page 1 is the contents tree; on any other page the selection of the grid counts.
    return m_view.activePage(QStringLiteral("KnigaPageControl1")) == 1;
}

// Looks only at the page in front, so rows still selected in the grid do not count while the tree
// is shown.
bool TForm1TransportBindings::HasSelection() const
{
    KnigaState& kniga = PartOf<KnigaState>(m_form);
    if (treePage())
        return kniga.KnigaID && kniga.KnigaID->IsActive() && !kniga.KnigaID->SelectedNodes().empty();
    return !PartOf<MainWindowState>(m_form).SelectedRecNos.empty();
}

QByteArray TForm1TransportBindings::fieldOf(Target target) const
{
    return target == Target::Ktr ? QByteArrayLiteral("KTR") : QByteArrayLiteral("REP_KOD_TR");
}

bool TForm1TransportBindings::SetForPosition(Target target, const PositionKey& key, const QString& value)
{
    // Bind has set the pointer already; the table is fetched here only for a call made outside
    // Bind.
    if (!m_prices)
        m_prices = TForm1Normativ(m_form).PriceTable('c');
    if (!m_prices)
        return false;
    dbf::Table& prices = *m_prices;
    // The four parts are searched in the table's current tag. Bind selects TSTP_IND for its calls;
    // a direct caller must have done so itself.
    if (!prices.FindKey({key.tip, key.sbor, key.tabl, key.poz}))
        return false;
    prices.Edit();
    // An error between Edit and Post would leave the record in edit state. The change is cancelled
    // if it is still pending, and the error goes on to the command around it.
    try {
        prices.FieldByName(QLatin1String(fieldOf(target))).SetAsString(CodePage::toOem(value));
        prices.Post();
    } catch (...) {
        if (prices.State() != dbf::DataSetState::Browse && prices.State() != dbf::DataSetState::Inactive)
            prices.Cancel();
        throw;
    }
    return true;
}

bool TForm1TransportBindings::SetForNode(Target target, const WKnigaID::Node* node, const QString& value, int& written)
{
    const WKnigaID* kniga = PartOf<KnigaState>(m_form).KnigaID.get();
    if (!node || !kniga)
        return false;
    // A node of kind 'N' is itself a position and carries the whole key. The answer is true even
    // when that position has no price row; only the count shows the difference.
    if (kniga->GetNodeVid(node) == 'N') {
        written += SetForPosition(target,
                                  {kniga->GetNodeTip(node), kniga->GetNodeSbor(node), kniga->GetNodeTabl(node),
                                   kniga->GetNodePoz(node)},
                                  value)
                       ? 1
                       : 0;
        return true;
    }
    return SetForNodeID(target, kniga->GetNodeID(node), value, written);
}

bool TForm1TransportBindings::SetForNodeID(Target target, const QByteArray& id, const QString& value, int& written)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    // The list starts with the node itself, so positions bound directly to it are written along
    // with those of its descendants.
    std::vector<QByteArray> ids{id};
    {
        // The contents table is needed only to collect the ids and is released before the
        // positions are opened.
        WDbfFile::TablePtr contents;
        OpenBase::Options o;
        o.index = QStringLiteral("IDR_IND");
        if (!OpenBase::OpenFile(contents, state.Base.File(schema::TableId::NTabl).str(), o))
            return false;
        WKnigaID::GetChildIDs(id, ids, *contents, true);
    }
    WDbfFile::TablePtr positions;
    OpenBase::Options o;
    o.index = QStringLiteral("DEDR_IND");
    if (!OpenBase::OpenFile(positions, state.Base.File(schema::TableId::OPoz).str(), o))
        return false;
    const dbf::Field& tip = positions->FieldByName("TIP");
    const dbf::Field& sbor = positions->FieldByName("SBOR");
    const dbf::Field& tabl = positions->FieldByName("TABL");
    const dbf::Field& poz = positions->FieldByName("POZ");
    for (const QByteArray& node : ids) {
        // A blank id would select the positions that are bound to no node at all.
        if (node.trimmed().isEmpty())
            continue;
        // Both bounds are the same key, the node and the letter of a base row, so the walk meets
        // just the base rows of this node.
        const QList<QByteArray> from{kniga::fieldKey(*positions, "DED", node), state.RowLetterFirst};
        KeyRangeScope range(*positions, from, from);
        // The number parts pass through KeyPart3 to take the form the price lookup uses; the type
        // letter goes as it is.
        for (positions->First(); !positions->Eof(); positions->Next())
            written += SetForPosition(target,
                                      {tip.AsString(), KeyPart3(sbor.AsString()), KeyPart3(tabl.AsString()),
                                       KeyPart3(poz.AsString())},
                                      value)
                           ? 1
                           : 0;
    }
    return true;
}

int TForm1TransportBindings::Bind(Target target, const QString& value)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    KnigaState& book = PartOf<KnigaState>(m_form);
    m_prices = TForm1Normativ(m_form).PriceTable('c');
    // Table and field are checked before the command starts, so these refusals write nothing. The
    // field check also lets SetForPosition take the field by name without testing for it.
    if (!m_prices || !m_prices->Active()) {
        bindingWarn(QStringLiteral("Не открыт файл z_poz_c.dbf."));
        return -1;
    }
    const QByteArray field = fieldOf(target);
    if (!m_prices->FindField(QLatin1String(field))) {
        bindingWarn(QStringLiteral("В файле z_poz_c.dbf нет поля %1.").arg(QString::fromLatin1(field)));
        return -1;
    }
    ui::BusyCursor busy;
    int written = 0;
    const QString caption = target == Target::Ktr ? kCaptionKtr : kCaptionRep;
    // A return within this lambda ends only its body: with no target found, written stays 0 and
    // Bind answers 0, not -1.
    const bool done = RunCommand(m_form, caption, [&] {
        // Keeps the price table on the tag SetForPosition searches by, for all writes of the
        // command; the scope ends with the lambda.
        TagScope tag(*m_prices, QStringLiteral("TSTP_IND"));
        if (treePage()) {
            const WKnigaID* kniga = book.KnigaID && book.KnigaID->IsActive() ? book.KnigaID.get() : nullptr;
            if (!kniga)
                return;
            const std::vector<const WKnigaID::Node*> nodes = kniga->SelectedNodes();
            // Without marked nodes the command falls to the node under the cursor.
            if (nodes.empty()) {
                SetForNode(target, kniga->Selected(), value, written);
                return;
            }
            // The node with id 0 is left out of a multiple selection, so the id is never expanded
            // into everything below it.
            for (const WKnigaID::Node* node : nodes)
                if (node && kniga->GetNodeID(node).trimmed() != "0")
                    SetForNode(target, node, value, written);
            return;
        }
        dbf::Table* window = state.O_POZ_Table.get();
        // With no rows selected, no table in the window or fewer than two rows in it, the target
        // is the current position, taken from the window's record and not from a table. A blank
        // type letter means there is none.
        if (state.SelectedRecNos.empty() || !window || window->RecordCount() < 2) {
            const PositionRecords::stNormativ& n = PartOf<PositionState>(m_form).Normativ;
            if (!n.TIP.trimmed().isEmpty())
                written += SetForPosition(target, {n.TIP, n.SBOR, n.TABL, n.POZ}, value) ? 1 : 0;
            return;
        }
        // The selected rows read through a handle of our own, so the list's cursor stays.
        WDbfFile::TablePtr positions;
        if (!OpenBase::OpenFile(positions, window->FilePath(), {}))
            return;
        // The selection holds record numbers, so the key is read from each record; a number that
        // can no longer be reached is passed over.
        for (const quint32 recNo : state.SelectedRecNos)
            if (positions->GotoBookmark(dbf::Bookmark{recNo}))
                written += SetForPosition(target,
                                          {positions->FieldByName("TIP").AsString(),
                                           KeyPart3(positions->FieldByName("SBOR").AsString()),
                                           KeyPart3(positions->FieldByName("TABL").AsString()),
                                           KeyPart3(positions->FieldByName("POZ").AsString())},
                                          value)
                               ? 1
                               : 0;
    });
    // The pointer is valid for this command only; the next Bind fetches the table anew.
    m_prices = nullptr;
    if (!done)
        return -1;
    // One command counts as one change, however many rows it wrote, and as none if it wrote
    // nothing.
    if (written > 0)
        ++state.ChangeCount;
    return written;
}

int TForm1TransportBindings::InputTransportCalcItem1Click(TransportDialogPort& dialogs)
{
    QString number;
    if (!dialogs.runTransportCalcBook(number, true))
        return -1;
    if (!bindingConfirm(HasSelection(), QStringLiteral("Внести транспортную калькуляцию для текущей позиции?"),
                        QStringLiteral("Внести транспортную калькуляцию для выделенных позиций?")))
        return -1;
    return Bind(Target::Ktr, number);
}

int TForm1TransportBindings::InputResursPredstavitelltem1Click(ResursChooser& chooser)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    QString code;
    if (!ChooseMaterial(m_form, chooser, QString(), code))
        return -1;
    // The code is trimmed before the question and the check, so blanks from the chooser reach
    // neither the warning nor the file.
    code = code.trimmed();
    if (!bindingConfirm(HasSelection(), QStringLiteral("Внести код ресурса-представителя для текущей позиции?"),
                        QStringLiteral("Внести код ресурса-представителя для выделенных позиций?")))
        return -1;
    ClGetKod::Parts parts;
    const QString& tipNB = state.Install.TipNB;
    // The order matters: the library pointer and the first letter of the base type are used only
    // after the tests that they exist. A code that cannot be split into parts is refused before
    // Bind, so nothing is written.
    if (code.isEmpty() || !state.CommonDll || tipNB.isEmpty() ||
        !ClGetKod(*state.CommonDll, tipNB).SplitKod(code, tipNB.at(0).toLatin1(), false, parts)) {
        bindingWarn(QStringLiteral("Код ресурса представителя %1 задан неправильно!").arg(code));
        return -1;
    }
    return Bind(Target::RepKod, code);
}
