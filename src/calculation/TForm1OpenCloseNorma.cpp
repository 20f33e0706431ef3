/*
 * Walks the positions of the current list or of the whole base and changes the case of the type
 * letter in the resource codes of their rates, upper case for accounted and lower case for not.
 * Run prepares the code looked for, the protocol file and the table to walk, then calls
 * SetResursUchetInNorma for each new rate inside one command. The two share the protocol and the
 * counts of protocol lines and written records, which decide afterwards whether the protocol is
 * shown and ChangeCount rises.
 */
#include "calculation/TForm1OpenCloseNorma.h"

#include "calculation/FileHold.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"

#include "basefiles/ResursPartLayout.h"
#include "calculation/TableBookmarkScope.h"
#include "collections/Protocols.h"
#include "core/Oemutils.h"
#include "core/OpenBase.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/TForm1View.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/PostOrCancel.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"
#include "platform/ui/Feedback.h"
#include "undo/RunCommand.h"

#include <QFile>

#include <optional>

const QString TForm1OpenCloseNorma::kCaption = QStringLiteral("Открыть/закрыть ресурсы...");

namespace {

PositionKey keyOf(dbf::Table& t)
{
    return {t.FieldByName("TIP").AsString(), t.FieldByName("SBOR").AsString(), t.FieldByName("TABL").AsString(),
            t.FieldByName("POZ").AsString()};
}

} // namespace

QByteArray TForm1OpenCloseNorma::SetResursKodCase(int mode, QByteArray code)
{
    // Mode 1 gives lower case, any other value upper. The letter is one byte of OEM text, and an
    // empty code comes back as it is.
    if (!code.isEmpty()) {
        const auto letter = static_cast<unsigned char>(code[0]);
        code[0] = char(mode == 1 ? OemLoCase(letter) : OemUpCase(letter));
    }
    return code;
}

bool TForm1OpenCloseNorma::SetResursUchetInNorma(const PositionKey& rate, const QByteArray& kodFind, int which,
                                                 int mode, QIODevice* protocol, int& counter, int& written)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    dbf::Table* parts = state.R_POZ_C_Table.get();
    if (!parts || !parts->Active())
        return false;
    const ResursPartLayout l = ResursPartLayout::Of(*parts, state.Install.TipNB);
    const int kodField = parts->FieldByName("KOD").Index();
    // Padded or cut to the slot width, since a slot is compared with it byte for byte, blanks and
    // letter case included.
    const QByteArray find = kodFind.leftJustified(l.W, ' ', true);
    TagScope tag(*parts, QStringLiteral("TSTP_IND"));
    const QList<QByteArray> range = {rate.tip, KeyPart3(rate.sbor), KeyPart3(rate.tabl), KeyPart3(rate.poz)};
    // Both ends of the range are the same key, which leaves the rows of this rate. It is declared
    // after the tag so that the range is lifted before the tag goes back.
    const KeyRangeScope rateRows(*parts, range, range);
    parts->First();
    if (parts->Eof())
        return false;
    QString norma;
    for (; !parts->Eof(); parts->Next()) {
        // A record holds N slots of W bytes. Changes gather in a copy, and the untouched text
        // tells at the end whether the record needs a write.
        const QByteArray was = l.Kod(parts->Fields(kodField)->Bytes());
        QByteArray kod = was;
        for (int j = 0; j < l.N; ++j) {
            const QByteArray slot = l.Slot(kod, j).toByteArray();
            if (ResursPartLayout::IsFree(slot))
                continue;
            const QString display = m_marks.ResursKod(slot);
            if (which == 2) {
                if (slot != find)
                    continue;
            } else {
                const QString letter = CodePage::fromOem(slot.left(1)).toUpper();
                if (TForm1UchetResurs::KeepsMark(display))
                    continue;
                if (letter != u"С" && letter != u"Х" && letter != u"З")
                    continue;
            }
            const QByteArray now = SetResursKodCase(mode, slot);
            // When every С, Х and З resource is set, the number counts matches, not changes: a
            // resource already in the wanted case still gets a line but causes no write.
            if (protocol) {
                if (norma.isEmpty())
                    norma = TForm1KodNormativa(f).MakeKodNormativa(rate).trimmed();
                WriteProtocolLine(*protocol, QStringLiteral("%1: В расценке %2 ресурс %3 заменен на %4")
                                                 .arg(++counter)
                                                 .arg(norma, display, m_marks.ResursKod(now)));
            }
            kod.replace(qsizetype(j) * l.W, l.W, now);
        }
        if (kod != was) {
            parts->Edit();
            parts->Fields(kodField)->SetAsString(kod);
            PostOrCancel(*parts);
            ++written;
        }
    }
    return true;
}

bool TForm1OpenCloseNorma::Run(const Params& p, Protocols& protocols)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    dbf::Table* list = state.O_POZ_Table.get();
    if (!list || !list->Active() || !state.R_POZ_C_Table || !state.R_POZ_C_Table->Active())
        return false;

    // The code looked for: its letter in the case the run changes.
    QByteArray kodFind;
    if (p.Which == 2) {
        ClGetKod::Parts parts;
        const QString& tip = state.Install.TipNB;
        if (!TForm1KodNormativa(f).ParseKod(p.Kod, tip.isEmpty() ? ' ' : tip.at(0).toLatin1(), true, parts))
            return false;
        // The search takes the case opposite to the one being set: mode 1 looks for an upper-case
        // letter and makes it lower, so a code already changed does not match.
        kodFind = SetResursKodCase(p.Mode == 1 ? 0 : 1, parts.tip.left(1)) + parts.sbor + parts.tabl + parts.poz;
    }

    const QString path = state.ProtocolFile();
    QFile::remove(path);
    QFile protocolFile(path);
    QIODevice* protocol = nullptr;
    // If the file cannot be opened, the run goes on without a protocol.
    if (p.MakeProtocol && protocolFile.open(QIODevice::WriteOnly))
        protocol = &protocolFile;
    int counter = 0;
    int written = 0;

    WDbfFile::TablePtr all;
    dbf::Table* positions = list;
    if (p.Range == 1) {
        OpenBase::Options o;
        o.index = QStringLiteral("TSTPR_IND");
        if (!state.O_POZ_Table2 || !OpenBase::OpenFile(all, state.O_POZ_Table2->FilePath(), o))
            return false;
        positions = all.get();
    }

    // Unless the range is 1, the walk moves the list itself, so its place is kept until the run is
    // over.
    std::optional<TableBookmarkScope> keep(std::in_place, list);
    const FileHold alone(state.R_POZ_C_Table->FilePath());
    const bool done = RunCommand(f, kCaption, [&] {
        std::unique_ptr<ui::Feedback> progress = ui::progress().begin(QString());
        const qint64 n = positions->RecordCount();
        progress->setRange(n);
        qint64 shown = -1;
        PositionKey previous;
        positions->First();
        for (qint64 l = 0; l < n && !positions->Eof(); ++l, positions->Next()) {
            // Cancel is looked at when the whole percent grows: with 250 rows, l = 4 is still at 1
            // and l = 5 reaches 2. Breaking out ends the command normally and keeps what was
            // written.
            if (const qint64 q = n > 0 ? l * 100 / n : 0; q > shown) {
                shown = q;
                if (progress->isCanceled())
                    break;
                progress->setValue(l);
            }
            const PositionKey rate = keyOf(*positions);
            // Compares with the row just before, so the rows of a position must stand together.
            // The test on l keeps the empty starting key from matching the first row.
            if (l > 0 && rate == previous)
                continue; // a continuation row of the position just done
            previous = rate;
            SetResursUchetInNorma(rate, kodFind, p.Which, p.Mode, protocol, counter, written);
        }
    });
    keep.reset();
    protocolFile.close();
    if (!done) {
        QFile::remove(path); // its lines were put back
        return false;
    }
    if (written > 0)
        ++state.ChangeCount;
    if (protocol && counter > 0)
        protocols.ViewProtocolFile(path);
    return true;
}

void TForm1OpenCloseNorma::OpenCloseNormaItem1Click(CalculationDialogPort& dialogs, Protocols& protocols)
{
    Params p;
    if (!dialogs.runOpenCloseNormaDialog(p))
        return;
    m_view.refresh();
    Run(p, protocols);
}
