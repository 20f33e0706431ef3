/*
 * Walks the positions of a source base and writes the keys of those still lacking a counterpart in
 * the open base to a work table made from a template. Make opens the source base and the lookup
 * tables, replaces the old list, then fills the new one inside one command. The ini file that
 * names the source is written last, after a complete walk, and StoredSource later reads it back to
 * reopen the list against the same base. Since the list holds keys only, it can be shown only
 * together with that source.
 */
#include "correspondence/SootResProtocol.h"

#include "core/OpenBase.h"
#include "core/WDbfFile.h"
#include "core/WResurs.h"
#include "correspondence/SootBases.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/base/NativePath.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "priceimport/SootFileList.h"
#include "schema/Schema.h"
#include "secondbase/WNormBase.h"
#include "undo/RunCommand.h"

#include <QFile>
#include <QFileInfo>

#include <memory>

const QString SootResProtocol::kCaption = QStringLiteral("Протокол соответствия ресурсов");

namespace {

const QString kListSection = QStringLiteral("Install2"), kListRayonSection = QStringLiteral("Rayon2");

void warn(const QString& text)
{
    ui::messageBox(text, SootResProtocol::kCaption, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
}

} // namespace

QString SootResProtocol::TablePath(const QString& baseFolder)
{
    return NativePath::fromNative(baseFolder).file(u"protocol_soot_res.dbf").str();
}

QString SootResProtocol::IniPath(const QString& baseFolder)
{
    return NativePath::fromNative(baseFolder).file(u"protocol_soot_res.ini").str();
}

bool SootResProtocol::CanView(const QString& baseFolder)
{
    return QFileInfo::exists(TablePath(baseFolder)) && QFileInfo::exists(IniPath(baseFolder));
}

SecondBase SootResProtocol::ReadSource(const QString& baseFolder)
{
    return SecondBase::Read(IniPath(baseFolder), kListSection, kListRayonSection);
}

// The source is filled in even when a refusal comes back, so the caller can still show what was
// stored. The null reference folder skips the check that concerns the reference base.
QString SootResProtocol::StoredSource(SecondBase& source) const
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    source = ReadSource(state.Base.BaseFolder().str());
    return SootBases::Refusal(state.Install.PathNB, PartOf<RegionState>(m_form).CurRayon.RAYON, source.base.PathNB,
                              source.rayon.RAYON, nullptr);
}

SootResProtocol::Result SootResProtocol::Make(const SecondBase& source, const Kinds& kinds, ui::Feedback& progress)
{
    Result result;
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const QString folder = state.Base.BaseFolder().str();

    WNormBase base(m_form);
    base.SetPath(source.base.PathNB, source.base.TipNB, source.base.PathDop);
    base.SetRayon(source.rayon.RAYON, source.rayon.RAYON_X, source.rayon.POYAS, QString());
    // The closer below does not exist yet, so this exit leaves without its clean-up; the exits
    // after it rely on it.
    if (!base.Open())
        return result;
    WDbfFile::TablePtr positions, soot, list;
    // Every table and the source base closed on every way out.
    struct Closer {
        WNormBase& base;
        // Pointers to the table variables, not to the tables: they are still null when the closer
        // is built, and the destructor closes whichever were opened by then. Being declared after
        // the base and the tables, the closer is destroyed before them.
        WDbfFile::TablePtr* tables[3];
        ~Closer()
        {
            for (WDbfFile::TablePtr* t : tables)
                if (*t)
                    WDbfFile().Close(*t);
            base.Close();
        }
    } closer{base, {&positions, &soot, &list}};

    // The count serves as the progress range and as the limit of the walk.
    const quint32 n = base.FirstPoz();
    OpenBase::Options opts;
    opts.index = QStringLiteral("TSTPR_IND");
    if (!OpenBase::OpenFile(positions, state.Base.File(schema::TableId::OPoz).str(), opts))
        return result;
    const QString sootPath = state.Base.BaseFile(soot::kBaseFile).str();
    // Without the correspondence file a Yes leaves soot null, and the walk then treats no resource
    // as mapped. Any other answer ends the making before the old list is touched.
    if (!QFileInfo::exists(sootPath)) {
        if (ui::messageBox(QStringLiteral("В текущей НБ не найден файл соответствия ресурсов: ") + sootPath +
                               QStringLiteral("\nПродолжить проверку?"),
                           kCaption, ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1, true) != ui::MsgResult::Yes)
            return result;
    } else if (!WDbfFile().OpenEx(soot, sootPath, 1, true,
                                  {{QStringLiteral("TSTPOLDIND"), QStringLiteral("TIP_OLD+SBOR_OLD+TABL_OLD+POZ_OLD"),
                                    QStringLiteral("TIP_OLD")}},
                                  QStringLiteral("TSTPOLDIND"))) {
        return result;
    }

    const QString path = TablePath(folder);
    // Registered as a work file before the old copy is removed and the new one is filled, so that
    // the list stays outside the undo steps from the start.
    dbf::setWorkFile(path);
    QFile::remove(path);
    // The index file goes with its table: it describes the rows of the old list and would not fit
    // the fresh copy.
    QFile::remove(QFileInfo(path).path() + u'/' + QFileInfo(path).completeBaseName() + QStringLiteral(".mdx"));
    const QString templ = state.ProgramFolder + QStringLiteral("Kalmora/Shablon/Resurs/protocol_soot_res.dbf");
    if (!QFileInfo::exists(templ)) {
        warn(QStringLiteral("Не найден файл: ") + templ);
        return result;
    }
    if (!QFile::copy(templ, path)) {
        warn(QStringLiteral("Ошибка при копировании файла: ") + templ + QStringLiteral("\nв файл: ") + path);
        return result;
    }
    // QFile::copy carries the template's permissions over, so a read-only template would give a
    // list that cannot be written.
    QFile(path).setPermissions(QFile(path).permissions() | QFileDevice::WriteOwner);
    if (!WDbfFile().OpenEx(list, path, 1, true,
                           {{QStringLiteral("TSTP_IND"), QStringLiteral("TIP+SBOR+TABL+POZ"), QStringLiteral("TIP")}},
                           QStringLiteral("TSTP_IND")))
        return result;

    // Base rows are found by this ROST value in the OEM code page, the form in which the key is
    // compared; converted once, outside the loop.
    const QByteArray baseRow = CodePage::toOem(u"А");
    const QString tipNB = source.base.TipNB;
    bool cancelled = false;
    int listed = 0;
    const bool ran = RunCommand(m_form, kCaption, Writes::UserFiles, [&] {
        listed = 0;
        progress.setRange(n);
        ui::PercentPoll poll(progress, n);
        base.GoFirstPoz();
        for (quint32 i = 0; i < n; ++i) {
            // GoFirstPoz has already placed the base on the first row, so the step forward begins
            // with the second pass; stepping at i = 0 would lose that row.
            if (i > 0 && !base.NextPoz())
                break;
            if (!poll.Continue(i)) {
                cancelled = true;
                break;
            }
            const QString code = base.GetKodPoz().trimmed();
            const bool material = WResurs::IsMaterial(code), machine = WResurs::IsMashina(code),
                       labour = WResurs::IsTrud(code);
            // A code of none of the three kinds fails all three tests and is passed over too.
            if (!(material && kinds.material) && !(machine && kinds.mashine) && !(labour && kinds.labour))
                continue;
            if (material && kinds.cxxx9xxx && WResurs::IsGesnMaterial9(code, tipNB))
                continue;
            const PositionKey key = base.CurrentKey();
            // The key is looked up as an old code, by the tag opened above. A mapped resource is
            // dropped here, before its price is read.
            if (soot && soot->FindKey({key.tip, key.sbor, key.tabl, key.poz}))
                continue;
            // The lookup needs all five parts, the last being the base row mark; a row found with
            // another status lets the resource through to the price test.
            if (positions->FindKey({key.tip, key.sbor, key.tabl, key.poz, baseRow}) &&
                CodePage::fromOem(positions->FieldByName("STATUS").AsString()).trimmed() == u"З")
                continue;
            WNormBase::CenaArray values;
            // Cleared for each row, so that a price of the previous position cannot be taken for
            // this one's.
            ClearCenaValues(values);
            long double nr = 0, sp = 0;
            QString t1, t2, t3, t4;
            base.GetCenaPoz(values, nr, sp, t1, t2, t3, t4);
            // Zero and negative prices are both left out.
            if (!(values[WNormBase::kCena1] > 0))
                continue;
            list->Append();
            list->FieldByName("TIP").SetAsString(key.tip);
            list->FieldByName("SBOR").SetAsString(key.sbor);
            list->FieldByName("TABL").SetAsString(key.tabl);
            list->FieldByName("POZ").SetAsString(key.poz);
            list->Post();
            ++listed;
        }
    });
    // A command that did not run reports NotMade with a count of 0, whatever the walk had counted.
    if (!ran)
        return result;
    result.listed = listed;
    // Leaves before the ini file is written, yet still reports how many rows were listed.
    if (cancelled) {
        result.outcome = Outcome::Cancelled;
        return result;
    }
    source.Write(IniPath(folder), kListSection, kListRayonSection);
    result.outcome = Outcome::Made;
    return result;
}
