#include "edits/TForm1ModifRash.h"

#include "core/OpenBase.h"
#include "core/TCommonDLL.h"
#include "core/TWriteGuard.h"
#include "platform/dbf/ChangeJournal.h"
#include "undo/RunCommand.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "ground/TForm1.h"
#include "positions/ResursPartLayout.h"
#include "domain/TForm1KodNormativa.h"
#include "platform/dbf/BatchMove.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "schema/Schema.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

const QString kModifRashCaption = QStringLiteral("Модификация полей с расходом ресурсов");

void warnModifRash(const QString& text)
{
    ui::cursor().reset();
    ui::messageBox(text, ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning);
}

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

// The field's whole stored bytes (Bytes() drops trailing blanks).
QByteArray wholeField(const dbf::Field& f, int width)
{
    return f.Bytes().toByteArray().leftJustified(width, ' ');
}

}  // namespace

struct TForm1ModifRash::Conversion {
    struct Packed {
        QString oldName, newName;
        int oldSize = 0, newSize = 0;
        int oldWidth = 0, newWidth = 0;  // a slice
        int slices = 1;
    };
    QList<Packed> packed;
    // Fields both layouts have, with the template's width.
    QList<std::pair<QString, int>> common;
};

QString TForm1ModifRash::TempPath(const QString& target)
{
    const QFileInfo file(target);
    return file.absolutePath() + QStringLiteral("/.") + file.fileName() +
           QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

std::optional<QByteArray> TForm1ModifRash::Repack(QByteArrayView field, int oldWidth, int newWidth, int slices) const
{
    const TCommonDLL& dll = *m_form.CommonDll;
    QByteArray out;
    for (int k = 0; k < slices; ++k) {
        const QByteArray slice = ResursPartLayout::Slice(field, k, oldWidth);
        if (oldWidth == newWidth) {
            out += slice;
            continue;
        }
        // Consumptions repeat: each distinct slice is repacked once.
        const QByteArray memo = slice + char(oldWidth) + char(newWidth);
        auto it = m_repacked.constFind(memo);
        if (it == m_repacked.cend()) {
            const QByteArray digits = dll.Upacks_r(slice, 2 * oldWidth).trimmed();
            std::optional<QByteArray> repacked;
            if (digits.size() <= 2 * newWidth)
                repacked = dll.SetDlina(PackFieldText(dll, CodePage::fromOem(digits), 2 * newWidth), newWidth);
            it = m_repacked.insert(memo, repacked);
        }
        if (!*it)
            return std::nullopt;
        out += **it;
    }
    return out;
}

QString TForm1ModifRash::NormOf(dbf::Table& table) const
{
    const auto field = [&](const char* name) {
        const dbf::Field* f = table.FindField(name);
        return f ? f->AsString() : QByteArray();
    };
    return TForm1KodNormativa(m_form).MakeKodNormativa({field("TIP"), field("SBOR"), field("TABL"), field("POZ")});
}

QString TForm1ModifRash::Check(dbf::Table& old, const Conversion& c)
{
    const auto refusal = [&](const QString& field) {
        return QStringLiteral("Значение поля %1 норматива %2 в файле %3 не помещается в поле шаблона.\n"
                              "Поля с расходом ресурсов не модифицированы.")
            .arg(field, NormOf(old), QFileInfo(old.FilePath()).fileName());
    };
    for (old.First(); !old.Eof(); old.Next()) {
        for (const auto& [name, width] : c.common)
            if (old.FieldByName(name).Bytes().size() > width)
                return refusal(name);
        for (const Conversion::Packed& p : c.packed) {
            const QByteArray bytes = wholeField(old.FieldByName(p.oldName), p.oldSize);
            const std::optional<QByteArray> repacked = Repack(bytes, p.oldWidth, p.newWidth, p.slices);
            if (!repacked)
                return refusal(p.oldName);
            // Slices past the new field must be empty.
            if (repacked->size() > p.newSize)
                for (int k = p.newSize / p.newWidth; k < p.slices; ++k)
                    if (!m_form.CommonDll->Upacks_r(ResursPartLayout::Slice(bytes, k, p.oldWidth), 2 * p.oldWidth)
                             .trimmed()
                             .isEmpty())
                        return refusal(p.oldName);
        }
    }
    return {};
}

void TForm1ModifRash::Write(dbf::Table& old, const QString& templatePath, const QString& temp, const Conversion& c,
                            ui::Feedback& progress)
{
    const dbf::Header layout = dbf::readHeader(templatePath);
    dbf::CreateOptions options;
    options.version = layout.version;
    options.languageDriver = layout.languageDriver;
    dbf::createTable(temp, layout.fields, options);
    // Ours alone: no record locks while it is written.
    std::unique_ptr<dbf::Table> fresh = openTableFile(temp, true);

    const qint64 total = old.RecordCount();
    progress.setRange(2 * total);
    dbf::BatchMove move;
    move.Source = &old;
    move.Destination = fresh.get();
    for (const auto& common : c.common)
        move.Mappings << common.first;
    dbf::Outcome outcome = dbf::Outcome::Done;
    old.First();
    if (!move.Mappings.isEmpty()) {
        move.Execute(
            [&progress](qint64 done, qint64) {
                progress.setValue(done);
                return !progress.isCanceled();
            },
            &outcome);
    } else {
        for (old.First(); !old.Eof(); old.Next()) {
            fresh->Append();
            fresh->Post();
        }
    }
    if (outcome == dbf::Outcome::Cancelled || progress.isCanceled())
        throw EAbort();

    qint64 done = total;
    fresh->First();
    for (old.First(); !old.Eof(); old.Next(), fresh->Next()) {
        if (!c.packed.isEmpty()) {
            fresh->Edit();
            for (const Conversion::Packed& p : c.packed) {
                QByteArray repacked =
                    *Repack(wholeField(old.FieldByName(p.oldName), p.oldSize), p.oldWidth, p.newWidth, p.slices);
                repacked.truncate(p.newSize);
                fresh->FieldByName(p.newName).SetAsString(repacked);
            }
            fresh->Post();
        }
        progress.setValue(++done);
        if (progress.isCanceled())
            throw EAbort();
    }
    fresh->Close();
}

bool TForm1ModifRash::ModifRASHrpozcdbfItem1Click()
{
    TForm1& f = m_form;
    if (!f.Base.HasFolders() || !f.CommonDll)
        return false;
    if (ui::messageBox(QStringLiteral("Модифицировать поля с расходом ресурсов?"), ui::applicationTitle(),
                       ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question) != ui::MsgResult::Yes)
        return false;
    ui::BusyCursor busy;
    const QString partsTemplate = OpenBase::TemplateFile(schema::TableId::RPozC).str();
    if (!QFileInfo(partsTemplate).isFile()) {
        warnModifRash(QStringLiteral("Не найден файл: ") + partsTemplate);
        return false;
    }
    const QString partsPath = f.Base.File(schema::TableId::RPozC).str();
    const QString zamenaPath = f.Base.File(schema::TableId::RZamena).str();
    const QString zamenaTemplate = OpenBase::TemplateFile(schema::TableId::RZamena).str();

    // The layouts and the check, before anything is written.
    struct Job {
        QString path, templatePath, temp;
        std::unique_ptr<dbf::Table> old;
        Conversion c;
    };
    std::vector<Job> jobs;
    try {
        const auto commonOf = [](dbf::Table& old, dbf::Table& templ, const QList<Conversion::Packed>& packed) {
            QList<std::pair<QString, int>> common;
            for (int i = 0; i < templ.FieldCount(); ++i) {
                const dbf::FieldDef& d = templ.Fields(i)->Def();
                bool repacked = false;
                for (const Conversion::Packed& p : packed)
                    repacked = repacked || p.newName == d.name || p.oldName == d.name;
                if (!repacked && old.FindField(d.name))
                    common.push_back({d.name, d.width});
            }
            return common;
        };
        {
            Job parts{partsPath, partsTemplate, TempPath(partsPath), openTableFile(partsPath), {}};
            std::unique_ptr<dbf::Table> templ = openTableFile(partsTemplate);
            Conversion::Packed rash;
            rash.oldName = QString::fromLatin1(GetRashFieldName(*parts.old));
            rash.newName = QString::fromLatin1(GetRashFieldName(*templ));
            if (!parts.old->FindField(rash.oldName) || !templ->FindField(rash.newName)) {
                warnModifRash(QStringLiteral("Не найдено поле с расходом ресурсов в файле ") + partsTemplate);
                return false;
            }
            rash.slices = GetRashCount(*parts.old);
            rash.oldSize = parts.old->FieldByName(rash.oldName).Size();
            rash.newSize = templ->FieldByName(rash.newName).Size();
            rash.oldWidth = rash.oldSize / rash.slices;
            rash.newWidth = rash.newSize / GetRashCount(*templ);
            parts.c.packed = {rash};
            parts.c.common = commonOf(*parts.old, *templ, parts.c.packed);
            jobs.push_back(std::move(parts));
        }
        if (QFileInfo(zamenaTemplate).isFile() && QFileInfo(zamenaPath).isFile()) {
            Job zamena{zamenaPath, zamenaTemplate, TempPath(zamenaPath), openTableFile(zamenaPath), {}};
            std::unique_ptr<dbf::Table> templ = openTableFile(zamenaTemplate);
            if (zamena.old->FindField("RASH_OLD") && templ->FindField("RASH_OLD")) {
                const int ss = zamena.old->FieldByName("RASH_OLD").Size();
                const int sn = templ->FieldByName("RASH_OLD").Size();
                for (const char* name : {"RASH_OLD", "RASH_NEW"})
                    if (zamena.old->FindField(name) && templ->FindField(name))
                        zamena.c.packed.push_back({QString::fromLatin1(name), QString::fromLatin1(name), ss, sn, ss, sn, 1});
                zamena.c.common = commonOf(*zamena.old, *templ, zamena.c.packed);
                jobs.push_back(std::move(zamena));
            }
        }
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
    std::vector<OpenBase::Parked> parked;
    bool done = false;
    {
        std::unique_ptr<ui::Feedback> progress = ui::progress().begin(kModifRashCaption);
        done = RunCommand(f, kModifRashCaption, [&] {
            parked = f.Base.CloseBaseTables();
            for (Job& job : jobs)
                Write(*job.old, job.templatePath, job.temp, job.c, *progress);
            for (Job& job : jobs)
                job.old->Close();
            // Both complete: each takes the place of its old table.
            for (Job& job : jobs)
                dbf::replaceTable(job.temp, job.path, false);
        });
    }
    for (Job& job : jobs) {
        if (job.old->Active())
            job.old->Close();
        if (QFileInfo::exists(job.temp))
            QFile::remove(job.temp);
    }
    // Opened again whatever happened; a table a failing write kept closed gets a second try.
    f.Base.ReopenBaseTables(parked);
    std::vector<OpenBase::Parked> missing;
    for (const OpenBase::Parked& p : parked)
        if (!f.Base.IsOpen(p.slot))
            missing.push_back(p);
    if (!missing.empty())
        f.Base.ReopenBaseTables(missing);
    if (done) {
        ++f.ChangeCount;
        notice.publish();
    }
    return done;
}
