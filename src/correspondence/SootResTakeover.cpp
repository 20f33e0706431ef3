/*
 * Carries the prices of one source position over to a chosen position of the open base. Run first
 * reads what it needs from the source base, lets `ask` settle a doubtful pair and checks the
 * correspondence file; these steps write nothing. Then a single command appends the pair if
 * wanted, writes the prices and deletes the list row. TargetOf prepares the Target for Run by
 * reading the open base through a WNormBase of its own. Both keep their bases open only for the
 * call, with small closer structs that cover the early returns.
 */
#include "correspondence/SootResTakeover.h"

#include "contents/NameCompare.h"
#include "core/TCommonDLL.h"
#include "core/WDbfFile.h"
#include "correspondence/PriceTransferStep.h"
#include "correspondence/SootResProtocol.h"
#include "correspondence/UnitMatch.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"
#include "platform/ui/MessageService.h"
#include "priceimport/SootFileList.h"
#include "regions/TForm1CenaResursRayon.h"
#include "secondbase/WNormBase.h"
#include "transport/TransportSources.h"
#include "undo/RunCommand.h"

#include <QDateTime>
#include <QFileInfo>

const QString SootResTakeover::kAddCaption = QStringLiteral("Заменить цены и добавить в файл соответствия");
const QString SootResTakeover::kNoAddCaption = QStringLiteral("Заменить цены без добавления в файл соответствия");
const QString SootResTakeover::kPairExists = QStringLiteral("Данный ресурс уже существует в файле соответствия!");

bool SootResTakeover::Run(const SecondBase& sourceBase, const PositionKey& sourceKey, const Target& target, bool add,
                          const QString& userName, const std::function<bool(PriceTransfer::Pair&)>& ask)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    // A copy, not a reference: the prices go to the region that was current at the start, even if
    // it changes while `ask` waits for an answer.
    const RegionState::sRayon region = PartOf<RegionState>(m_form).CurRayon;

    WNormBase source(m_form);
    source.SetPath(sourceBase.base.PathNB, sourceBase.base.TipNB, sourceBase.base.PathDop);
    source.SetRayon(sourceBase.rayon.RAYON, sourceBase.rayon.RAYON_X, sourceBase.rayon.POYAS, QString());
    if (!source.Open())
        return false;
    struct BaseCloser {
        WNormBase& b;
        ~BaseCloser() { b.Close(); }
    } closeSource{source};
    // Makes the position current in the source base. The price, unit, name and code getters below
    // take no key and read from that position, so this has to succeed first.
    if (!source.FindPoz(sourceKey))
        return false;
    WNormBase::CenaArray values;
    ClearCenaValues(values);
    {
        long double nr = 0, sp = 0;
        QString t1, t2, t3, t4;
        source.GetCenaPoz(values, nr, sp, t1, t2, t3, t4);
    }
    const QString sourceUnit = source.GetEdIzmPoz(), sourceNaim = source.GetNamePoz().trimmed();
    const QString sourceKod = source.GetKodPoz().trimmed();

    const QString sootPath = state.Base.BaseFile(soot::kBaseFile).str();
    if (!QFileInfo::exists(sootPath))
        return false;
    WDbfFile::TablePtr soot;
    // Opened on TSTP_IND, the tag by the new code; the second tag serves the search by the old
    // code further down.
    if (!WDbfFile().OpenEx(soot, sootPath, 1, true,
                           {{QStringLiteral("TSTP_IND"), QStringLiteral("TIP+SBOR+TABL+POZ"), QStringLiteral("TIP")},
                            {QStringLiteral("TSTPOLDIND"), QStringLiteral("TIP_OLD+SBOR_OLD+TABL_OLD+POZ_OLD"),
                             QStringLiteral("TIP_OLD")}},
                           QStringLiteral("TSTP_IND")))
        return false;
    struct Closer {
        WDbfFile::TablePtr& t;
        ~Closer() { WDbfFile().Close(t); }
    } closeSoot{soot};

    NameCompareOptions names;
    names.bUpper = names.bNoSpaces = names.bNoPunct = names.bLatinToCyr = true;
    const soot::EIexTable units = soot::EIexTable::Read(state.Base.DictFolder().str());
    // Stays 1 when units and names agree: `ask` is not called then, the source prices go over
    // unscaled and the pair is stored with the coefficient 1.
    long double koef = 1;
    if (!units.Same(target.unit, sourceUnit) || !IsSameNaim(target.naim, sourceNaim, names)) {
        PriceTransfer::Pair pair{state.Install.NameNB.trimmed(),
                                 sourceBase.base.NameNB.trimmed(),
                                 target.kod,
                                 sourceKod,
                                 target.unit,
                                 sourceUnit,
                                 target.naim,
                                 sourceNaim,
                                 target.price,
                                 values[WNormBase::kCena1],
                                 -1000,
                                 1};
        // Written as a negated comparison so that 0, a negative number and a NaN are all refused.
        // The scaling below comes after the answer and uses the coefficient as `ask` left it.
        if (!ask(pair) || !(pair.koef > 0))
            return false;
        koef = pair.koef;
        const auto [c1, c2] = soot::ScaledSourcePrices(values[WNormBase::kCena1], values[WNormBase::kCena2], koef);
        values[WNormBase::kCena1] = c1;
        values[WNormBase::kCena2] = c2;
    }

    // Tested before the command starts, so a refusal opens no undo step. Without `add` the file is
    // not searched, and prices can be taken over again for a pair it already holds.
    if (add) {
        bool present = false;
        {
            // TagScope keeps the old-code tag for this block; leaving the block puts the table
            // back on TSTP_IND, which the search for the target's key below depends on.
            TagScope old(*soot, QStringLiteral("TSTPOLDIND"));
            present = soot->FindKey({sourceKey.tip, sourceKey.sbor, sourceKey.tabl, sourceKey.poz});
        }
        present = present || soot->FindKey({target.key.tip, target.key.sbor, target.key.tabl, target.key.poz});
        // One known side is enough to refuse: A to B is turned down when the file holds A to C,
        // and also when it holds D to B.
        if (present) {
            ui::messageBox(kPairExists, SootResProtocol::kCaption, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
            return false;
        }
    }

    // Lower-cased so that both cases of the letter choose the same writer: a code beginning with
    // "С" gives "с", the material prices.
    const QString kind = target.kod.left(1).toLower();
    const TForm1CenaResursRayon::TrSplit split = &transport::CalcTRFromProcent;
    const TCommonDLL& dll = *state.CommonDll;
    const QString listPath = SootResProtocol::TablePath(state.Base.BaseFolder().str());
    // Declared before the command begins, so the delete inside it already counts as a change to a
    // work file.
    dbf::setWorkFile(listPath);
    // The list fields are brought to this same stored form by StoredOf before they are compared.
    const QByteArray listed = sourceKey.Position().Stored();
    return RunCommand(m_form, add ? kAddCaption : kNoAddCaption, [&] {
        if (add) {
            soot->Append();
            soot->FieldByName("DA_NET").SetAsText(QStringLiteral("*"));
            const char* oldNames[] = {"TIP_OLD", "SBOR_OLD", "TABL_OLD", "POZ_OLD"};
            const char* newNames[] = {"TIP", "SBOR", "TABL", "POZ"};
            const QByteArray oldParts[] = {sourceKey.tip, sourceKey.sbor, sourceKey.tabl, sourceKey.poz};
            const QByteArray newParts[] = {target.key.tip, target.key.sbor, target.key.tabl, target.key.poz};
            // One index runs through all four arrays, so their order TIP, SBOR, TABL, POZ has to
            // stay the same in each.
            for (int f = 0; f < 4; ++f) {
                soot->FieldByName(oldNames[f]).SetAsString(oldParts[f]);
                soot->FieldByName(newNames[f]).SetAsString(newParts[f]);
            }
            // Packed to the size of the KV_ field; the user name below is cut to its field in the
            // same way.
            soot->FieldByName("KV_").SetAsString(soot::PackKoef(dll, koef, soot->FieldByName("KV_").Size()));
            soot->FieldByName("STATUS").SetAsText(QStringLiteral("H"));
            soot->FieldByName("DATETIME")
                .SetAsText(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")));
            dbf::Field& user = soot->FieldByName("USERNAME");
            user.SetAsText(userName.left(user.Size()));
            soot->Post();
        }
        TForm1CenaResursRayon writer(m_form);
        if (kind == u"с")
            writer.WriteCenaMaterialRayon(target.key, region, values[WNormBase::kCena1], values[WNormBase::kCena2],
                                          &split);
        else if (kind == u"х")
            writer.WriteCenaMashineRayon(target.key, region, values[WNormBase::kCena1], values[WNormBase::kCena2]);
        else if (kind == u"з")
            writer.WriteCenaResursRayon(target.key, region, values[WNormBase::kCena1]);
        if (QFileInfo::exists(listPath)) {
            dbf::Table list;
            list.SetTableName(listPath);
            list.Open();
            for (list.First(); !list.Eof(); list.Next())
                if (PositionKey::StoredOf(list.FieldByName("TIP").Bytes(), list.FieldByName("SBOR").Bytes(),
                                          list.FieldByName("TABL").Bytes(),
                                          list.FieldByName("POZ").Bytes()) == listed) {
                    // The first matching row goes and the loop ends at once, so Next is not called
                    // after the delete.
                    list.Delete();
                    break;
                }
            list.Close();
        }
    });
}

std::optional<SootResTakeover::Target> SootResTakeover::TargetOf(TForm1& form, const PositionKey& key)
{
    const RegionState::sRayon& region = PartOf<RegionState>(form).CurRayon;
    WNormBase open(form);
    open.SetInstall(PartOf<MainWindowState>(form).Install);
    open.SetRayon(region.RAYON, region.RAYON_X, region.POYAS, QString());
    if (!open.Open())
        return std::nullopt;
    struct BaseCloser {
        WNormBase& b;
        ~BaseCloser() { b.Close(); }
    } closeOpen{open};
    if (!open.FindPoz(key))
        return std::nullopt;
    Target t;
    // The key as the base itself holds it, not the one passed in; Run writes the prices under this
    // key.
    t.key = open.CurrentKey();
    t.kod = open.GetKodPoz().trimmed();
    t.naim = open.GetNamePoz().trimmed();
    t.unit = open.GetEdIzmPoz();
    WNormBase::CenaArray values;
    // Cleared first, so a position without a price record does not hand over stale stack values.
    ClearCenaValues(values);
    long double nr = 0, sp = 0;
    QString t1, t2, t3, t4;
    open.GetCenaPoz(values, nr, sp, t1, t2, t3, t4);
    t.price = values[WNormBase::kCena1];
    return t;
}
