/*
 * Checks that the records of one name, told apart by the letter in ROST, lie one after another in
 * the file. Check picks the file and its kind, opens the protocol and shows the result; WalkFile
 * does the search. It opens the same file twice: one handle goes through the records and stops at
 * those with the first letter, the other lists that name's records through an index. The record
 * numbers of the second are compared with an unbroken count from the start of the chain.
 */
#include "pricechecks/RostChainCheck.h"

#include "checks/CheckProtocol.h"
#include "collections/Protocols.h"
#include "core/ContinuedName.h"
#include "core/WDbfFile.h"
#include "domain/PositionKey.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "schema/Schema.h"

#include <QFileInfo>

#include <algorithm>
#include <memory>

RostChainCheck::Outcome RostChainCheck::Check(BaseFile file, Protocols* protocols)
{
    // Indexed by the value of BaseFile, so the rows must stay in the order of that enumeration; a
    // new enumerator needs its row in the same place.
    const struct {
        schema::TableId table;
        Kind kind;
    } files[] = {{schema::TableId::OPoz, Kind::Positions},
                 {schema::TableId::NPoz, Kind::Dictionary},
                 {schema::TableId::NKnig, Kind::Contents},
                 {schema::TableId::NTabl, Kind::Contents},
                 {schema::TableId::Sostav, Kind::Contents}};
    const auto& f = files[int(file)];
    return Check(f.kind, PartOf<MainWindowState>(m_form).Base.File(f.table).str(), protocols);
}

RostChainCheck::Outcome RostChainCheck::Check(Kind kind, const QString& path, Protocols* protocols)
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    CheckProtocol protocol(state.ProtocolFile());
    Walk walk = Walk::Clean;
    {
        ui::BusyCursor busy;
        // Tested before the protocol is opened, so a missing file leaves the protocol unopened and
        // counts as not started.
        if (!QFileInfo::exists(path)) {
            WDbfFile::TablePtr missing;
            WDbfFile().Open(missing, path, 1); // its missing-file box
            return Outcome::NotStarted;
        }
        if (!protocol.OpenBare(QStringLiteral("Протокол проверки \"змейки\" (рост А,Б,В,...) в наименованиях файла ") +
                               QFileInfo(path).fileName())) {
            protocol.ShowCannotCreate(state.ProgramTitle);
            return Outcome::Failed;
        }
        walk = WalkFile(kind, path, protocol);
        // Closed inside the block, after any result of the walk, so that the file is complete and
        // the busy cursor gone before a viewer opens.
        protocol.Close();
    }
    switch (walk) {
    case Walk::NotOpened:
        // No box here: the walk shows its own for a table error.
        return Outcome::Failed;
    case Walk::Cancelled:
        return Outcome::Cancelled;
    case Walk::Clean:
        if (protocols)
            protocols->ShowProtocolFile();
        return Outcome::Success;
    case Walk::Findings:
        break;
    }
    if (protocols)
        protocols->ViewProtocolFile(protocol.path());
    return Outcome::Text;
}

RostChainCheck::Walk RostChainCheck::WalkFile(Kind kind, const QString& path, CheckProtocol& protocol)
{
    WDbfFile files;
    // Two handles on one file, because setting a range and moving through it on names must not
    // disturb the position of walk.
    WDbfFile::TablePtr walk, names;
    if (!files.Open(walk, path, 1))
        return Walk::NotOpened;
    bool opened = false;
    switch (kind) {
    case Kind::Contents:
        // The index expression ends in ROST, so a range over one TIP, SBOR and TABL gives the
        // letters of that name in order.
        opened =
            files.OpenEx(names, path, 1, true,
                         {{QStringLiteral("TSTR_IND"), QStringLiteral("TIP+SBOR+TABL+ROST"), QStringLiteral("TIP")}},
                         QStringLiteral("TSTR_IND"));
        break;
    case Kind::Positions:
    case Kind::Dictionary:
        opened = files.Open(names, path, 1);
        break;
    }
    if (!opened)
        return Walk::NotOpened;
    if (kind != Kind::Contents) {
        try {
            names->SetIndexName(kind == Kind::Positions ? QStringLiteral("TSTPR_IND") : QStringLiteral("KNR_IND"));
        } catch (const dbf::DbfError& error) {
            ui::messageBox(WDbfFile::FailureText(error), PartOf<MainWindowState>(m_form).ProgramTitle,
                           ui::MsgButtons::Ok, ui::MsgIcon::Error);
            return Walk::NotOpened;
        }
    }

    const QString fileName = QFileInfo(path).fileName();
    const QByteArray first = growth::Letter(0);
    const QByteArray last = growth::Letter(31); // "Я"
    // These fields, followed by ROST, form the range bounds below, so their order has to match the
    // index chosen above.
    QList<QByteArray> keyFields;
    if (kind == Kind::Dictionary)
        keyFields = {"KOD_NAIM"};
    else
        keyFields = {"TIP", "SBOR", "TABL"};
    if (kind == Kind::Positions)
        keyFields.append("POZ");

    const TForm1KodNormativa kods(m_form);
    bool findings = false;
    try {
        std::vector<dbf::Field*> key;
        for (const QByteArray& name : keyFields)
            key.push_back(&walk->FieldByName(QString::fromLatin1(name)));
        dbf::Field& rost = walk->FieldByName("ROST");
        dbf::Field& rangeRost = names->FieldByName("ROST");
        // The name fields may be missing and are tested for null where used; ROST and the key
        // fields are taken by reference and have to exist.
        dbf::Field* nameW = names->FindField("NAIM_W");
        dbf::Field* naim = names->FindField("NAIM");
        // Work compositions by rate: a rate's own rows (NORM its code) are a
        // name beside its table's under the same key, so a run is of one NORM.
        dbf::Field* walkNorm = kind == Kind::Contents ? walk->FindField("NORM") : nullptr;
        dbf::Field* rangeNorm = walkNorm ? names->FindField("NORM") : nullptr;

        const qint64 count = walk->RecordCount();
        std::unique_ptr<ui::Feedback> progress =
            ui::progress().begin(QStringLiteral("Обработка файла ") + fileName + QStringLiteral(". Ждите..."), true);
        progress->setRange(count);
        progress->setValue(0);
        ui::PercentPoll poll(*progress, count);
        walk->First();
        // The count is taken once before the loop; the test for the end also stops the walk if the
        // records run out earlier.
        for (qint64 i = 0; i < count && !walk->Eof(); ++i, walk->Next()) {
            if (!poll.Continue(i))
                return Walk::Cancelled;
            // Only a record with the first letter starts a search, so each chain is examined from
            // its beginning and a name without that letter is passed over.
            if (rost.Bytes() != first)
                continue;
            QList<QByteArray> values;
            for (dbf::Field* field : key)
                values.append(field->Bytes().toByteArray());
            // Contents rows with a wholly blank key would all fall into one range and be compared
            // as if they were a single name.
            if (kind == Kind::Contents &&
                std::all_of(values.begin(), values.end(), [](const QByteArray& v) { return v.trimmed().isEmpty(); }))
                continue;
            QList<QByteArray> from = values, to = values;
            from.append(first);
            to.append(last);
            names->SetRange(from, to);
            const QByteArray norm = rangeNorm ? walkNorm->Bytes().toByteArray() : QByteArray();
            // The record the chain is counted from. With NORM it is the record walk stands on,
            // since the range may begin with a row of another NORM; without it, it is the first
            // record of the range, which is then stepped over.
            const quint32 r0 = rangeNorm ? walk->RecNo() : names->RecNo();
            if (!rangeNorm)
                names->Next();
            quint32 k = 0;
            for (; !names->Eof(); names->Next()) {
                // Rows of another NORM and the starting record itself must not raise k, or the
                // numbers expected after them would be shifted.
                if (rangeNorm && (rangeNorm->Bytes() != norm || names->RecNo() == r0))
                    continue;
                ++k;
                const quint32 recNo = names->RecNo();
                // The k-th record after the start must have number r0 + k. With letters at records
                // 100, 101, 105 and 106, the second fits, the third should be 102 and the fourth
                // 103, so both of the last two are listed: the count does not restart after a gap.
                if (recNo == r0 + k)
                    continue;
                findings = true;
                const QString letter = CodePage::fromOem(rangeRost.Bytes());
                if (kind == Kind::Dictionary) {
                    // NAIM_W is preferred and read as ANSI text; NAIM, used in its absence, is OEM
                    // text.
                    const QString text = nameW ? CodePage::fromAnsi(nameW->Bytes())
                                               : (naim ? CodePage::fromOem(naim->Bytes()) : QString());
                    // Name and letter go into one arg call, so a "%3" inside the name itself is
                    // not taken for a placeholder.
                    protocol.Line(QStringLiteral("Позиция %1 \"%2\" с ростом %3 оторвана")
                                      .arg(recNo)
                                      .arg(text.trimmed(), letter));
                } else {
                    // values has a fourth entry, POZ, only for positions; contents rows get an
                    // empty one in the key.
                    const PositionKey position(values.at(0), values.at(1), values.at(2),
                                               kind == Kind::Positions ? QByteArrayView(values.at(3))
                                                                       : QByteArrayView());
                    protocol.Line(QStringLiteral("Код %1 (позиция %2) с ростом %3 оторван")
                                      .arg(kods.MakeKodNormativa(position))
                                      .arg(recNo)
                                      .arg(letter));
                }
            }
            // The range is lifted before walk moves on, so the next name sets its own on an
            // unrestricted table.
            names->CancelRange();
        }
    } catch (const dbf::DbfError& error) {
        // Also reached when a read fails in the middle of the walk. Findings already written stay
        // in the protocol, but Check reports a failure and does not show them.
        ui::messageBox(WDbfFile::FailureText(error), PartOf<MainWindowState>(m_form).ProgramTitle, ui::MsgButtons::Ok,
                       ui::MsgIcon::Error);
        return Walk::NotOpened;
    }
    return findings ? Walk::Findings : Walk::Clean;
}
