/*
 * Rewrites one resource code across many norms. Run turns the typed codes into byte keys in both
 * letter cases, collects the norms to visit, then calls ReplaceResursInPoz for each inside one
 * write guard. That method walks the slots of the norm's part rows and, at a match, rewrites the
 * row and brings the history, the book binding and the Delta and K rows into line. ReplaceInPoz
 * carries the settings and the shared protocol counter from norm to norm. ReplaceResursInPoz opens
 * no guard of its own, so its caller has to hold one.
 */
#include "secondbase/TForm1ChangeResursInSbornik.h"

#include "basefiles/ResursPartLayout.h"
#include "basefiles/TForm1Lookups.h"
#include "basefiles/WResursDeltaK.h"
#include "collections/Protocols.h"
#include "contents/ResursContentsNode.h"
#include "core/OpenBase.h"
#include "core/TCommonDLL.h"
#include "core/TWriteGuard.h"
#include "core/WResurs.h"
#include "domain/KeyParts.h"
#include "domain/TExtendedBookBinding.h"
#include "domain/TForm1KodNormativa.h"
#include "edits/TForm1ResursWriter.h"
#include "ground/MainWindowState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Settings.h"
#include "openbase/TForm1User.h"
#include "openbase/WZamenaResurs.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/PostOrCancel.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "undo/RunCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <optional>
#include <vector>

const QString TForm1ChangeResursInSbornik::kCaption = QStringLiteral("Замена/удаление ресурса в сборнике...");

namespace {

// A consumption read as a number: "," as ".", 0 when unreadable.
double rashNumber(QString text)
{
    // The text is a copy, so the caller's string keeps its comma: "1,5" counts as 1.5, and an
    // empty string as 0.
    text.replace(u',', u'.');
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0;
}

// Cuts a key by fixed places, 1 + 3 + 3 + 3 bytes: М101002003 gives М, 101, 002, 003. A key cut
// shorter leaves its last parts short or empty.
PositionKey partsOf(const QByteArray& key)
{
    return {key.left(1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3)};
}

} // namespace

QByteArray TForm1ChangeResursInSbornik::NewKeyForKind(int kind, QByteArrayView oldSlot, const QByteArray& upper,
                                                      const QByteArray& lower)
{
    if (kind == 1)
        return lower;
    if (kind == 2) {
        // The slot holds OEM bytes, so its letter is decoded before the range test. With kind 2 a
        // slot beginning with М takes the upper key, one beginning with м the lower key, and an
        // empty slot the lower key too.
        const QString letter = CodePage::fromOem(oldSlot.isEmpty() ? QByteArrayView() : oldSlot.first(1));
        return !letter.isEmpty() && letter.front() >= u'А' && letter.front() <= u'Я' ? upper : lower;
    }
    return upper;
}

bool TForm1ChangeResursInSbornik::ReplaceResursInPoz(const ReplaceInPoz& p, bool& changed)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    dbf::Table* parts = state.R_POZ_C_Table.get();
    if (!parts || !parts->Active() || (p.oldKind != 0 && p.oldKind != 1 && p.oldKind != 3))
        return false;
    const ResursPartLayout l = ResursPartLayout::Of(*parts, state.Install.TipNB);
    TForm1ResursWriter writer(f, m_view);
    // The range stays on the shared parts table after the return; a caller that shows the norm has
    // to set its own view again.
    writer.SetRangeResursParty(p.norm);
    parts->First();
    if (parts->Eof())
        return false;
    const TCommonDLL& dll = *state.CommonDll;
    const TForm1Lookups lookups(f);
    const auto display = [&](QByteArrayView key) {
        return CodePage::fromOem(lookups.MakeKodResursa(key, state.Install.TipNB)).trimmed();
    };
    // Compared without regard to case, so a change of letter case alone still rewrites the slot
    // but is no replacement for the history and leaves the Delta and K rows alone.
    const bool sameCode = p.oldText.trimmed().toLower() == p.newText.trimmed().toLower();
    const PositionKey oldKey = partsOf(p.oldUpper);
    dbf::Table* book = state.PriceTables[MainWindowState::kPriceFileCount].get();
    // Made at the first match only: most norms of a walk hold nothing to change.
    std::optional<WZamenaResurs> history;
    QString oldCode, newCode;
    std::optional<QString> newNode; // the contents node of the new code, looked up once
    // Run at each match but works only once a call: the user's stamp and both displayed codes are
    // the same for the whole norm.
    const auto prepare = [&] {
        if (history)
            return;
        history.emplace(state.Base, state.CommonDll.get());
        history->SetUser(TForm1User(f, m_view).GetUserName(), TForm1Settings(state.IniFileName).ReadUser().Email);
        oldCode = display(p.oldUpper);
        newCode = p.remove ? QString() : display(p.newUpper);
    };

    // Numbers the occupied slots across all rows of the norm, from 0. It must advance for every
    // occupied slot, matching or not, because the grid row test below relies on it.
    int running = -1;
    bool done = false;
    for (; !parts->Eof() && !done; parts->Next()) {
        // One buffer serves the whole row: a rewritten slot stays in it, so a second match in the
        // same row is posted together with the first change and does not undo it.
        QByteArray kod = l.Kod(parts->FieldByName("KOD").Bytes());
        for (int s = 0; s < l.N && !done; ++s) {
            const QByteArrayView view = l.Slot(kod, s);
            if (ResursPartLayout::IsFree(view))
                continue;
            ++running;
            // The letter case of the stored key tells the two kinds apart, so the comparison is
            // byte for byte: kind 0 passes over a lower case slot with the same code.
            const bool match = p.oldKind == 0   ? view == p.oldUpper
                               : p.oldKind == 1 ? view == p.oldLower
                                                : view == p.oldUpper || view == p.oldLower;
            if (!match)
                continue;
            // A copy is needed: the view points into kod, which is reassigned below while the old
            // key is still in use.
            const QByteArray slot = view.toByteArray();
            if ((p.index >= 0 && !writer.IsGridRow(p.index, TForm1ResursWriter::SlotParts(slot), running)))
                continue;
            // With a grid row given, the first accepted slot ends both loops, so a repeated code
            // elsewhere in the norm stays as it is.
            done = p.index >= 0;
            prepare();
            const QByteArray written =
                p.remove ? TForm1ResursWriter::EmptySlot(l.W) : NewKeyForKind(p.newKind, slot, p.newUpper, p.newLower);
            // The lines counter must be set whenever protocol is. Its increment is the printed
            // number, so numbering runs on from norm to norm.
            if (p.protocol) {
                const QString norm = TForm1KodNormativa(f).MakeKodNormativa(p.norm).trimmed();
                const QString line = p.remove ? QStringLiteral("%1: В расценке %2 ресурс %3 удален\r\n")
                                                    .arg(++*p.lines)
                                                    .arg(norm, display(slot))
                                              : QStringLiteral("%1: В расценке %2 ресурс %3 заменен на %4\r\n")
                                                    .arg(++*p.lines)
                                                    .arg(norm, display(slot), display(written));
                p.protocol->write(CodePage::toAnsi(line));
            }
            kod = TForm1ResursWriter::PutSlice(kod, l.N * l.W, s, written);
            // Padded to the full N * w bytes, so that a slot near the end has its place even when
            // the stored text is shorter.
            QByteArray rashField = parts->FieldByName(l.rashField).AsString().leftJustified(l.N * l.w, ' ', true);
            const QString slotRash = writer.UnpackRash(ResursPartLayout::Slice(rashField, s, l.w));
            // With slotConsumption the old and new values are the same text, so a change of case
            // only finds no difference below and adds no history record.
            const QString rash = p.slotConsumption ? slotRash : p.oldRash;
            const QString rashNew = p.slotConsumption ? slotRash : p.newRash;
            QByteArray idField =
                l.v > 0 ? parts->FieldByName("ID_RES").AsString().leftJustified(l.N * l.v, ' ', true) : QByteArray();
            // Taken before the row is edited: a deletion overwrites the identifier, but the book
            // binding is still looked up by the old one.
            const QByteArray idRes = l.v > 0 ? ResursPartLayout::Slice(idField, s, l.v) : QByteArray();
            parts->Edit();
            parts->FieldByName("KOD").SetAsString(kod);
            if (!p.slotConsumption && !p.remove) {
                // The consumption goes with the record of its change, into the slot matched.
                rashField = TForm1ResursWriter::PutSlice(rashField, l.N * l.w, s, writer.PackRash(p.newRash, l.w));
                parts->FieldByName(l.rashField).SetAsString(rashField);
            }
            // The code, consumption and identifier columns share the slot number s, so a deletion
            // blanks the same place in each and moves no later slot.
            if (p.remove) {
                rashField = TForm1ResursWriter::PutSlice(rashField, l.N * l.w, s, writer.EmptyRash(l.w));
                parts->FieldByName(l.rashField).SetAsString(rashField);
                if (l.v > 0)
                    parts->FieldByName("ID_RES").SetAsString(
                        TForm1ResursWriter::PutSlice(idField, l.N * l.v, s, dll.SetDlina("\x11\x11", l.v)));
            }
            // Each matched slot is posted by itself; the history, book and Delta rows follow only
            // after this point.
            PostOrCancel(*parts);
            changed = true;

            // The history: a deletion as such, another code as a replacement.
            if (p.remove)
                history->AddZamenaResurs(p.norm, oldKey, rash);
            else if (!sameCode)
                history->AddReplacement(p.norm, oldKey, rash, partsOf(p.newUpper), rashNew);
            else if (std::fabs(rashNumber(rash) - rashNumber(rashNew)) >= 1e-7)
                history->AddZamenaResursEx(p.norm, oldKey, rash, partsOf(p.newUpper), rashNew);

            // The binding follows the material groups: it is dropped on a deletion or when a group
            // gives way to an ordinary resource, and set when the new code is a different group.
            // Other replacements leave the binding untouched.
            if (l.v > 0 && book) {
                // The binding is keyed by the capital letter, whichever case the slot itself had.
                const PositionKey upperOld{UpperLetter(oldKey.tip), oldKey.sbor, oldKey.tabl, oldKey.poz};
                if (p.remove || (WResurs::IsMaterialGroup(oldCode) && !WResurs::IsMaterialGroup(newCode)))
                    TExtendedBookBinding::DeleteResursBinding(book, p.norm, upperOld, idRes);
                else if (!p.remove && WResurs::IsMaterialGroup(newCode) && newCode.toLower() != oldCode.toLower()) {
                    const PositionKey n = partsOf(p.newUpper);
                    // The lookup is kept for the rest of the norm, so several matching slots cost
                    // one search.
                    if (!newNode)
                        newNode = FindOglavlNaimByKodRes(f, newCode);
                    TExtendedBookBinding::SetResursBinding(
                        book, p.norm, upperOld, idRes, {UpperLetter(n.tip), n.sbor, n.tabl, n.poz}, newCode, *newNode);
                }
            }
            // The Delta and K of the old resource go only when it really changes.
            if (p.remove || !sameCode)
                WResursDeltaK(state.Base)
                    .DeleteResurs(p.norm, {UpperLetter(oldKey.tip), oldKey.sbor, oldKey.tabl, oldKey.poz});
        }
    }
    // True means the rows were walked, not that something was rewritten; the caller learns that
    // from changed.
    return true;
}

TForm1ChangeResursInSbornik::Outcome TForm1ChangeResursInSbornik::Run(const ChangeResursParams& params,
                                                                      ui::Feedback& progress, Protocols& protocols)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    Outcome out;
    out.run = true;
    const QString path = state.ProtocolFile();
    // The earlier protocol goes even when none is asked for, so an old file can't pass for the
    // result of this run.
    QFile::remove(path);
    QFile protocol(path);
    // No heading: the lines begin the file.
    if (params.MakeProtocol && !(QDir().mkpath(QFileInfo(path).path()) && protocol.open(QIODevice::WriteOnly))) {
        ui::messageBox(QStringLiteral("Не удалось создать файл протокола: %1").arg(path), state.ProgramTitle,
                       ui::MsgButtons::Ok, ui::MsgIcon::Error, 1, true);
        out.failed = true;
        return out;
    }

    const char kind = state.Install.TipNB.isEmpty() ? ' ' : state.Install.TipNB.front().toLatin1();
    const TForm1KodNormativa codes(f);
    // A code that can't be parsed leaves both keys as they were, that is, empty.
    const auto keys = [&](const QString& text, QByteArray& upper, QByteArray& lower) {
        ClGetKod::Parts parts;
        if (!codes.ParseKod(text, kind, false, parts))
            return;
        const QByteArray rest = KeyPart3(parts.sbor) + KeyPart3(parts.tabl) + KeyPart3(parts.poz);
        const QString letter = CodePage::fromOem(parts.tip);
        upper = CodePage::toOem(letter.toUpper()) + rest;
        lower = CodePage::toOem(letter.toLower()) + rest;
    };
    ReplaceInPoz p;
    p.oldText = params.OldKod.trimmed();
    p.newText = params.NewKod.trimmed();
    p.oldKind = params.OldMode;
    p.newKind = params.NewMode;
    p.remove = p.newText.isEmpty();
    keys(p.oldText, p.oldUpper, p.oldLower);
    dbf::Table* parts = state.R_POZ_C_Table.get();
    // Without the parts table the width falls back to 10, the full key of 1 + 3 + 3 + 3 bytes.
    const int width = parts ? ResursPartLayout::Of(*parts, state.Install.TipNB).W : 10;
    if (p.remove)
        p.newUpper = p.newLower = TForm1ResursWriter::EmptySlot(width);
    else
        keys(p.newText, p.newUpper, p.newLower);
    // Slots are compared as whole byte strings, so the old keys must be cut to the slot width or
    // they would never be equal.
    p.oldUpper = p.oldUpper.left(width);
    p.oldLower = p.oldLower.left(width);
    p.protocol = params.MakeProtocol ? &protocol : nullptr;
    p.lines = &out.lines;

    // The norms to visit: every row of o_poz.dbf, or of the current collection.
    std::vector<PositionKey> norms;
    // Gathers the keys first, so the walk that writes no longer depends on this table. Only
    // neighbours are compared, which is enough because the index keeps equal positions together;
    // rows that differ only in ROST give one visit.
    const auto collect = [&](dbf::Table& t) {
        for (t.First(); !t.Eof(); t.Next()) {
            const PositionKey k(t.FieldByName("TIP").AsString(), KeyPart3(t.FieldByName("SBOR").AsString()),
                                KeyPart3(t.FieldByName("TABL").AsString()), KeyPart3(t.FieldByName("POZ").AsString()));
            if (norms.empty() || !(norms.back() == k))
                norms.push_back(k);
        }
    };
    {
        OpenBase::Options options;
        options.index = QStringLiteral("TSTPR_IND");
        WDbfFile::TablePtr all;
        if (!OpenBase::OpenFile(all, state.Base.File(schema::TableId::OPoz).str(), options)) {
            out.failed = true;
            return out;
        }
        // Any range other than 1 means the current collection; with none chosen the run ends here
        // with nothing changed.
        if (params.Range != 1) {
            const SbornikState::tSbornik& c = PartOf<SbornikState>(f).CurSbornik;
            if (c.TIP.isEmpty())
                return out;
            all->SetRange({c.TIP, KeyPart3(c.SBOR)}, {c.TIP, KeyPart3(c.SBOR)});
        }
        collect(*all);
    }
    progress.setRange(qint64(norms.size()));
    {
        // One guard for the walk: a failed write puts every norm back, a
        // cancel commits the norms done.
        const CommandSpan span(f, kCaption);
        qint64 shownPercent = -1;
        out.failed = !TWriteGuard::Run(kCaption, [&] {
            for (size_t i = 0; i < norms.size(); ++i) {
                // Progress moves, and Cancel is asked, only when the whole percent grows: with 250
                // norms, i = 0 shows 0, i = 1 and 2 show nothing new, i = 3 gives 1. An empty list
                // never reaches the division.
                const qint64 percent = qint64(i) * 100 / qint64(norms.size());
                if (percent > shownPercent) {
                    shownPercent = percent;
                    progress.setValue(qint64(i));
                    if (progress.isCanceled()) {
                        out.cancelled = true;
                        return;
                    }
                }
                p.norm = norms[i];
                // Fresh for each norm, since ReplaceResursInPoz only ever sets it to true; added
                // below, it counts norms and not slots.
                bool changed = false;
                ReplaceResursInPoz(p, changed);
                out.norms += changed;
            }
        });
        // The norms were put back, so the counts must not report them; zero lines also makes the
        // protocol file go below.
        if (out.failed) {
            out.norms = 0;
            out.lines = 0;
        }
    }
    // One step for the whole command, however many norms changed, and none after a failure.
    if (out.norms > 0)
        ++state.ChangeCount;
    if (params.MakeProtocol) {
        protocol.close();
        if (out.lines > 0) {
            protocols.ViewProtocolFile(path);
        } else {
            QFile::remove(path);
        }
    }
    return out;
}

TForm1ChangeResursInSbornik::Outcome
TForm1ChangeResursInSbornik::ChangeResursInSbornikItem1Click(ChangeResursDialogPort& dialog, Protocols& protocols)
{
    ChangeResursParams params;
    // A dismissed dialog gives the default Outcome, whose run is false.
    if (!dialog.runChangeResursDialog(params))
        return {};
    std::unique_ptr<ui::Feedback> progress = ui::progress().begin(kCaption, true);
    return Run(params, *progress, protocols);
}
