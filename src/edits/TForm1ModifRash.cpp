/*
 * Converts two base files to the field layout of their templates by writing complete new files and
 * swapping them in. The command gathers a job for each file, lets Check run the records through
 * Repack, and then enters the undoable run, where Write copies the records and Repack fills the
 * packed fields directly in the record buffer. Check and Write share the memo of repacked slices,
 * so the second pass finds them already worked out. The old tables stay open for reading until the
 * new files are finished; cleanup and reopening follow on success and failure alike.
 */
#include "edits/TForm1ModifRash.h"

#include "basefiles/ResursPartLayout.h"
#include "contents/TableHolders.h"
#include "core/OpenBase.h"
#include "core/TCommonDLL.h"
#include "core/TWriteGuard.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/BatchMove.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "schema/Schema.h"
#include "undo/RunCommand.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QVarLengthArray>

#include <cstring>
#include <optional>

namespace {

const QString kModifRashCaption = QStringLiteral("Модификация полей с расходом ресурсов");

void warnModifRash(const QString& text)
{
    // The command runs under a busy cursor, which would otherwise stay on while the box waits for
    // an answer.
    ui::cursor().reset();
    ui::messageBox(text, ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning);
}

// No result is tested here: a DbfError from opening is left to the caller, which shows its text
// while it is still preparing.
std::unique_ptr<dbf::Table> openTableFile(const QString& path, bool exclusive = false)
{
    auto t = std::make_unique<dbf::Table>();
    const QFileInfo file(path);
    t->SetDatabaseName(file.absolutePath());
    t->SetTableName(file.fileName());
    t->SetExclusive(exclusive);
    t->Open();
    return t;
}

} // namespace

// Sizes and widths are in bytes, and a byte holds two characters of the unpacked number. Size is
// the whole field, width one slice of it: five slices in a 30-byte field are 6 bytes each, room
// for 12 characters.
struct TForm1ModifRash::Packed {
    QString oldName, newName;
    int oldSize = 0, newSize = 0;
    int oldWidth = 0, newWidth = 0; // a slice
    int slices = 1;
};

// What Check and Write have to know about one file. A template field is in one list or the other,
// not in both: the names in packed are left out when common is built.
struct TForm1ModifRash::Conversion {
    QList<Packed> packed;
    // Fields both layouts have, with the template's width.
    QList<std::pair<QString, int>> common;
};

QString TForm1ModifRash::TempPath(const QString& target)
{
    // The temporary file lies in the folder of its target, so the final swap stays within one file
    // system. The random part is eight hexadecimal digits padded with zeros: r_poz_c.dbf can
    // become .r_poz_c.dbf.0012ab34.tmp.
    const QFileInfo file(target);
    return file.absolutePath() + QStringLiteral("/.") + file.fileName() +
           QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

// Returns a reference into the memo. A later insertion can move the entries, so the result has to
// be used before the next call, as Repack does.
const TForm1ModifRash::Repacked& TForm1ModifRash::RepackSlice(const char* slice, const Packed& p, Memo& memo) const
{
    // Bytes the slice does not fill stay zero, so a short slice can be compared as one number. The
    // slices of a memo share one old width, hence two different lengths cannot meet in the same
    // number.
    quint64 word = 0;
    if (p.oldWidth <= 8) {
        std::memcpy(&word, slice, size_t(p.oldWidth));
        if (auto it = memo.shortSlices.constFind(word); it != memo.shortSlices.cend())
            return *it;
    } else if (auto it = memo.longSlices.constFind(QByteArray::fromRawData(slice, p.oldWidth));
               it != memo.longSlices.cend()) {
        return *it;
    }
    const TCommonDLL& dll = *PartOf<MainWindowState>(m_form).CommonDll;
    // An owning copy, unlike the raw view used for the lookup: it becomes the key in longSlices
    // and must outlive the record buffer.
    const QByteArray bytes(slice, p.oldWidth);
    const QByteArray digits = dll.Upacks_r(bytes, 2 * p.oldWidth).trimmed();
    Repacked r;
    r.empty = digits.isEmpty();
    // Two characters go into a byte: a new width of 4 takes 8 characters, so nine do not fit and
    // the entry keeps empty bytes. Misfits are remembered as well. A blank slice has no characters
    // and fits.
    r.fits = digits.size() <= 2 * p.newWidth;
    if (r.fits)
        r.bytes = dll.SetDlina(PackFieldText(dll, CodePage::fromOem(digits), 2 * p.newWidth), p.newWidth)
                      .leftJustified(p.newWidth, ' ', true);
    return p.oldWidth <= 8 ? *memo.shortSlices.insert(word, r) : *memo.longSlices.insert(bytes, r);
}

bool TForm1ModifRash::Repack(QByteArrayView field, const Packed& p, char* out) const
{
    // Writes newSize bytes at out, so the buffer must be at least that long. After a false result
    // it may be partly filled and is not to be used.
    std::memset(out, ' ', size_t(p.newSize));
    const int fit = p.newSize / p.newWidth;
    // One memo for each pair of widths, both packed into the key: 6 and 8 give 0x00060008. The
    // same old bytes have a different result at another new width, so the memos must not be mixed.
    Memo& memo = m_repacked[quint32(p.oldWidth) << 16 | quint32(p.newWidth)];
    QVarLengthArray<char, 64> padded(p.oldWidth);
    for (int k = 0; k < p.slices; ++k) {
        // With width 6 and 14 stored bytes, slice 2 starts at 12, has 2 bytes and gets 4 blanks;
        // slice 3 would start at 18, is clamped to the end and becomes all blanks. Without the
        // clamp and the padding the copy would read past the stored bytes.
        const qsizetype at = qsizetype(k) * p.oldWidth;
        const char* slice = field.data() + std::min(at, field.size());
        if (at + p.oldWidth > field.size()) { // trailing blanks are not stored
            const qsizetype have = std::max<qsizetype>(0, field.size() - at);
            std::memcpy(padded.data(), slice, size_t(have));
            std::memset(padded.data() + have, ' ', size_t(p.oldWidth - have));
            slice = padded.data();
        }
        const int to = k * p.newWidth;
        // Zero or negative for a slice that lies wholly past the new field, and then nothing is
        // copied. Where the field does not divide evenly, the tail gets less than a slice.
        const int room = std::min(p.newWidth, p.newSize - to);
        // Equal widths need no unpacking, so the bytes go across as they are. Slices beyond fit
        // still go through RepackSlice, because it tells whether they are empty.
        if (p.oldWidth == p.newWidth && k < fit) {
            std::memcpy(out + to, slice, size_t(room));
            continue;
        }
        const Repacked& r = RepackSlice(slice, p, memo);
        // A slice past the new field's slices is dropped: it must be empty.
        if (!r.fits || (k >= fit && !r.empty))
            return false;
        if (room > 0)
            std::memcpy(out + to, p.oldWidth == p.newWidth ? slice : r.bytes.constData(), size_t(room));
    }
    return true;
}

QString TForm1ModifRash::NormOf(dbf::Table& table) const
{
    // A field the table lacks counts as an empty part, so composing the text does not depend on
    // the layout.
    const auto field = [&](const char* name) {
        const dbf::Field* f = table.FindField(name);
        return f ? f->AsString() : QByteArray();
    };
    return TForm1KodNormativa(m_form).MakeKodNormativa({field("TIP"), field("SBOR"), field("TABL"), field("POZ")});
}

QString TForm1ModifRash::Check(dbf::Table& old, const Conversion& c)
{
    // NormOf reads the current record, so the text must be made while the table still stands on
    // the record that does not fit.
    const auto refusal = [&](const QString& field) {
        return QStringLiteral("Значение поля %1 норматива %2 в файле %3 не помещается в поле шаблона.\n"
                              "Поля с расходом ресурсов не модифицированы.")
            .arg(field, NormOf(old), QFileInfo(old.FilePath()).fileName());
    };
    // The fields are looked up once before the loop; afterwards each gives the bytes of whatever
    // record is current.
    std::vector<std::pair<const dbf::Field*, int>> common;
    for (const auto& [name, width] : c.common)
        common.push_back({&old.FieldByName(name), width});
    std::vector<std::pair<const dbf::Field*, const Packed*>> packed;
    // Grows to the largest new field, since Repack writes the full size. The bytes are thrown
    // away; the result and the filled memo are what counts.
    QByteArray scratch;
    for (const Packed& p : c.packed) {
        packed.push_back({&old.FieldByName(p.oldName), &p});
        scratch.resize(std::max(scratch.size(), qsizetype(p.newSize)));
    }
    for (old.First(); !old.Eof(); old.Next()) {
        // The stored bytes are measured, not the declared width: a 20-byte field holding 12 bytes
        // passes a template width of 15.
        for (const auto& [field, width] : common)
            if (field->Bytes().size() > width)
                return refusal(field->FieldName());
        for (const auto& [field, p] : packed)
            if (!Repack(field->Bytes(), *p, scratch.data()))
                return refusal(p->oldName);
    }
    return {};
}

void TForm1ModifRash::Write(dbf::Table& old, const QString& templatePath, const QString& temp, const Conversion& c,
                            ui::Feedback& progress)
{
    // Fields, version and language driver come from the template's header; its records are not
    // taken over.
    const dbf::Header layout = dbf::readHeader(templatePath);
    dbf::CreateOptions options;
    options.version = layout.version;
    options.languageDriver = layout.languageDriver;
    dbf::createTable(temp, layout.fields, options);
    // Ours alone: no record locks while it is written.
    std::unique_ptr<dbf::Table> fresh = openTableFile(temp, true);

    progress.setRange(old.RecordCount());
    dbf::BatchMove move;
    move.Source = &old;
    move.Destination = fresh.get();
    // The packed fields are mapped too, so the list is never empty; the transform writes them whole.
    for (const auto& common : c.common)
        move.Mappings << common.first;
    struct Target {
        const Packed* p;
        const dbf::Field* from;
        int offset;
    };
    std::vector<Target> targets;
    for (const Packed& p : c.packed) {
        // Written as new=old, because the packed field may have another name in the template.
        move.Mappings << p.newName + u'=' + p.oldName;
        // The offset in the new record lets the transform put packed bytes in place directly, with
        // no text conversion on the way.
        targets.push_back({&p, &old.FieldByName(p.oldName), fresh->FieldByName(p.newName).Def().offset});
    }
    move.Transform = [&](char* record) {
        for (const Target& t : targets)
            if (!Repack(t.from->Bytes(), *t.p, record + t.offset)) // changed by another program since the check
                throw EBaseLocExcept(
                    QStringLiteral("Значение поля %1 норматива %2 в файле %3 не помещается в поле шаблона.")
                        .arg(t.p->oldName, NormOf(old), QFileInfo(old.FilePath()).fileName()));
    };
    dbf::Outcome outcome = dbf::Outcome::Done;
    move.Execute(
        [&progress](qint64 done, qint64) {
            progress.setValue(done);
            return !progress.isCanceled();
        },
        &outcome);
    // The progress is asked once more, since a cancel after the last callback would otherwise pass
    // as a finished copy.
    if (outcome == dbf::Outcome::Cancelled || progress.isCanceled())
        throw EAbort();
    // The new file has to be closed before the command moves it into place.
    fresh->Close();
}

bool TForm1ModifRash::ModifRASHrpozcdbfItem1Click()
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    if (!state.Base.HasFolders() || !state.CommonDll)
        return false;
    if (ui::messageBox(QStringLiteral("Модифицировать поля с расходом ресурсов?"), ui::applicationTitle(),
                       ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question) != ui::MsgResult::Yes)
        return false;
    ui::BusyCursor busy;
    // The template of the parts file is required; the one of the replacement history is optional
    // and tested further down.
    const QString partsTemplate = OpenBase::TemplateFile(schema::TableId::RPozC).str();
    if (!QFileInfo(partsTemplate).isFile()) {
        warnModifRash(QStringLiteral("Не найден файл: ") + partsTemplate);
        return false;
    }
    const QString partsPath = state.Base.File(schema::TableId::RPozC).str();
    const QString zamenaPath = state.Base.File(schema::TableId::RZamena).str();
    const QString zamenaTemplate = OpenBase::TemplateFile(schema::TableId::RZamena).str();

    // The layouts and the check, before anything is written.
    struct Job {
        // path is the file to be replaced and temp the one written; old stays open from the check
        // to the end of the copying.
        QString path, templatePath, temp;
        std::unique_ptr<dbf::Table> old;
        Conversion c;
    };
    std::vector<Job> jobs;
    try {
        const auto commonOf = [](dbf::Table& old, dbf::Table& templ, const QList<Packed>& packed) {
            QList<std::pair<QString, int>> common;
            for (int i = 0; i < templ.FieldCount(); ++i) {
                const dbf::FieldDef& d = templ.Fields(i)->Def();
                bool repacked = false;
                // A name on either side of a packed pair is skipped, so packed bytes are not
                // copied as an ordinary field. Template fields the old table lacks are skipped too
                // and stay unmapped.
                for (const Packed& p : packed)
                    repacked = repacked || p.newName == d.name || p.oldName == d.name;
                if (!repacked && old.FindField(d.name))
                    common.push_back({d.name, d.width});
            }
            return common;
        };
        {
            Job parts{partsPath, partsTemplate, TempPath(partsPath), openTableFile(partsPath), {}};
            std::unique_ptr<dbf::Table> templ = openTableFile(partsTemplate);
            Packed rash;
            rash.oldName = QString::fromLatin1(GetRashFieldName(*parts.old));
            rash.newName = QString::fromLatin1(GetRashFieldName(*templ));
            if (!parts.old->FindField(rash.oldName) || !templ->FindField(rash.newName)) {
                warnModifRash(QStringLiteral("Не найдено поле с расходом ресурсов в файле ") + partsTemplate);
                return false;
            }
            // Slices are counted in the old layout, while each width comes from its own table. 30
            // bytes in 5 slices give 6 and 40 bytes in 5 give 8, so Repack takes 5 slices from 6
            // to 8 bytes.
            rash.slices = GetRashCount(*parts.old);
            rash.oldSize = parts.old->FieldByName(rash.oldName).Size();
            rash.newSize = templ->FieldByName(rash.newName).Size();
            rash.oldWidth = rash.oldSize / rash.slices;
            rash.newWidth = rash.newSize / GetRashCount(*templ);
            parts.c.packed = {rash};
            parts.c.common = commonOf(*parts.old, *templ, parts.c.packed);
            jobs.push_back(std::move(parts));
        }
        // The replacement history goes along when both files exist and both have RASH_OLD;
        // otherwise the command continues with the parts alone.
        if (QFileInfo(zamenaTemplate).isFile() && QFileInfo(zamenaPath).isFile()) {
            Job zamena{zamenaPath, zamenaTemplate, TempPath(zamenaPath), openTableFile(zamenaPath), {}};
            std::unique_ptr<dbf::Table> templ = openTableFile(zamenaTemplate);
            if (zamena.old->FindField("RASH_OLD") && templ->FindField("RASH_OLD")) {
                const int ss = zamena.old->FieldByName("RASH_OLD").Size();
                const int sn = templ->FieldByName("RASH_OLD").Size();
                // Each field is a single slice as wide as itself; the sizes read from RASH_OLD
                // serve RASH_NEW as well.
                for (const char* name : {"RASH_OLD", "RASH_NEW"})
                    if (zamena.old->FindField(name) && templ->FindField(name))
                        zamena.c.packed.push_back(
                            {QString::fromLatin1(name), QString::fromLatin1(name), ss, sn, ss, sn, 1});
                zamena.c.common = commonOf(*zamena.old, *templ, zamena.c.packed);
                jobs.push_back(std::move(zamena));
            }
        }
        // Both files are checked before the first write, so a refusal in the second also spares
        // the first.
        for (Job& job : jobs)
            if (const QString refusal = Check(*job.old, job.c); !refusal.isEmpty()) {
                warnModifRash(refusal);
                return false;
            }
    } catch (const dbf::DbfError& e) {
        warnModifRash(QString::fromUtf8(e.what()));
        return false;
    }

    // The views hear of the new tables once they are open again.
    dbf::NoticeScope notice(kModifRashCaption);
    // Declared outside the body because reopening has to happen after the command has ended, even
    // by failure. It stays empty when the body did not start, and then there is nothing to reopen.
    std::optional<ParkedBaseTables> parked;
    bool done = false;
    {
        std::unique_ptr<ui::Feedback> progress = ui::progress().begin(kModifRashCaption);
        done = RunCommand(f, kModifRashCaption, [&] {
            // The base's own tables are let go first; the jobs go on reading through tables of
            // their own, which are closed just before the swap.
            parked.emplace(f);
            for (Job& job : jobs)
                Write(*job.old, job.templatePath, job.temp, job.c, *progress);
            for (Job& job : jobs)
                job.old->Close();
            // Both complete: each takes the place of its old table.
            for (Job& job : jobs)
                dbf::replaceTable(job.temp, job.path, false);
        });
    }
    // After a failure the old tables can still be open and the temporary files still there. After
    // a success neither test finds anything to do.
    for (Job& job : jobs) {
        if (job.old->Active())
            job.old->Close();
        if (QFileInfo::exists(job.temp))
            QFile::remove(job.temp);
    }
    // Opened again whatever happened; a table a failing write kept closed gets a second try.
    if (parked) {
        parked->Reopen();
        // Collects the slots still closed after the first attempt, so tables that did open are not
        // touched again.
        std::vector<OpenBase::Parked> missing;
        for (const OpenBase::Parked& p : parked->Tables())
            if (!state.Base.IsOpen(p.slot))
                missing.push_back(p);
        if (!missing.empty())
            state.Base.ReopenBaseTables(missing);
    }
    // A failed or cancelled run neither counts as a change nor notifies the views.
    if (done) {
        ++state.ChangeCount;
        notice.publish();
    }
    return done;
}
