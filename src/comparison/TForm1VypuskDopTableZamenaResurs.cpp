/*
 * Compares the resource replacements of two editions of a base and hands the differences to the
 * report library as a tree. The command asks for the previous edition first, then for the range,
 * and only then builds. Two walks fill one tree: the open base yields Add and Change, the previous
 * edition yields Delete. In both, a norm's history records and resource rows are turned into one
 * reused list of effective replacements, and the norm is written only when that list is not empty.
 */
#include "comparison/TForm1VypuskDopTableZamenaResurs.h"

#include "comparison/AddonRelease.h"
#include "comparison/ComparisonDialogPort.h"
#include "comparison/TForm1CompareResursParty.h"
#include "comparison/ZamenaTables.h"
#include "contents/WKnigaIDCodes.h"
#include "core/ReportLibrary.h"
#include "core/TCommonDLL.h"
#include "edits/TForm1RplNorms.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "indices/TForm1PrintIndexses.h"
#include "openbase/WZamenaResurs.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "positions/TForm1TableNames.h"
#include "regions/model/RayonScope.h"
#include "schema/Schema.h"
#include "secondbase/WNormBase.h"
#include "secondbase/ZamenaCompare.h"

const QString TForm1VypuskDopTableZamenaResurs::kSection = QStringLiteral("PrintDopTableZamenaResurs");

namespace {

// The effective replacements of one norm's rows, on the row side and the
// replaced side, codes and units looked up in the open base.
struct ZamenaRow {
    QString terCode, terRash, terUnit, gesnCode, gesnRash, gesnUnit;
};

// Refills out from scratch; false tells the caller to leave the norm out. kodOf must belong to the
// base the rows were read from, because its result is compared with r.Kod, while mine and src stay
// the open base in both passes and supply the printed codes and units.
bool ZamenaRows(const std::vector<WZamenaResurs::stZamenaResurs>& records, const zamena::KodOfKey& kodOf,
                const std::vector<WNormBase::stRV>& read, WNormBase& mine, TForm1RplNorms& src,
                std::vector<ZamenaRow>& out)
{
    out.clear();
    for (const WNormBase::stRV& r : read) {
        const PositionKey row(r.TIP, r.SBOR, r.TABL, r.POZ);
        zamena::Replaced old;
        if (!zamena::IsZamenaResursChanged(records, kodOf, r.Kod, row, r.sRash, old))
            continue;
        // Both keys get an upper-case type letter before the lookups, since a stored key may carry
        // the letter in either case.
        const PositionKey gesn = zamena::UpperTip(old.key);
        out.push_back({src.SrcKod(zamena::UpperTip(row)), r.sRash, r.EdIzm, src.SrcKod(gesn), old.rash,
                       mine.GetEdIzm(mine.GetKeiPoz(gesn))});
    }
    return !out.empty();
}

// The previous edition's history, none when it has no ZEN\r_zamena.dbf.
std::unique_ptr<WZamenaResurs> HistoryOf(WNormBase& base, const TCommonDLL* dll)
{
    // Null acts as an empty history: without one in the previous edition every norm written by
    // pass 1 is an Add, and without one in the open base pass 1 is skipped.
    if (OpenBase* b = base.OpenHistory())
        return std::make_unique<WZamenaResurs>(*b, dll);
    return nullptr;
}

} // namespace

// When nothing differs the result is still a tree, with IsAddon and no children; null is kept for
// unreadable bases and a cancelled walk.
std::unique_ptr<CcReportElement>
TForm1VypuskDopTableZamenaResurs::BuildVypuskDopTableZamenaResurs(const zamena::Choice& choice,
                                                                  const SecondBase& previous)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    EditionPair bases(f);
    if (!bases.Open(previous))
        return nullptr;
    WNormBase& mine = bases.mine;
    WNormBase& prev = bases.other;
    const std::unique_ptr<WZamenaResurs> history = HistoryOf(mine, state.CommonDll.get());
    const std::unique_ptr<WZamenaResurs> prevHistory = HistoryOf(prev, state.CommonDll.get());
    dbf::Table* sborniki = zamena::SbornikiByKey(mine);
    dbf::Table* prevSborniki = zamena::SbornikiByKey(prev);
    if (!sborniki || !prevSborniki)
        return nullptr;

    // The filter keeps references to choice and codes, so both must outlive the walks. It judges
    // the previous edition's keys by the open base's kinds too; prevCodes serves only the
    // collection type written in pass 2.
    const WKnigaIDCodes codes(*state.CommonDll, state.Install.TipNB);
    const WKnigaIDCodes prevCodes(*state.CommonDll, previous.base.TipNB);
    const SbornikState::tSbornik current = PartOf<SbornikState>(f).CurSbornik;
    const zamena::RangeFilter inRange(choice, codes, current.TIP, current.SBOR);
    auto root = std::make_unique<CcReportElement>();
    TForm1RplNorms src(f);
    const zamena::ResursLookup mineLookup = zamena::LookupIn(mine);
    const zamena::ResursLookup prevLookup = zamena::LookupIn(prev);
    std::vector<WNormBase::stRV> read;
    std::vector<WZamenaResurs::stZamenaResurs> records;
    std::vector<ZamenaRow> rows;

    QByteArray lastTip, lastSbor;
    CcReportElement* sbornik = nullptr;
    const auto write = [&](const PositionKey& key, const QString& stateText, const QString& code,
                           const WKnigaIDCodes& kinds, dbf::Table& names) {
        // A collection is compared only with the last one written, so the grouping relies on the
        // walk order: norms of 01, 01, 02 give two elements, 01, 02, 01 would give three. The
        // element is made with its first listed norm, so a collection without one does not appear.
        if (!sbornik || key.tip != lastTip || key.sbor != lastSbor) {
            lastTip = key.tip;
            lastSbor = key.sbor;
            sbornik = &root->AddChild(QString());
            const QString type = zamena::SbornikTypeOf(kinds, key);
            if (!type.isEmpty())
                sbornik->SetAttribute(QStringLiteral("SbornikType"), type);
            sbornik->SetAttribute(QStringLiteral("SbornikNumber"),
                                  CodePage::fromOem(state.CommonDll->Upacks_r(key.sbor, 6)).trimmed());
            QString kod, name;
            TForm1TableNames(f).ReadSbornikName(names, key.tip, key.sbor, kod, name);
            sbornik->SetAttribute(QStringLiteral("Name"), name);
        }
        CcReportElement& norma = sbornik->AddChild(QString());
        norma.SetAttribute(QStringLiteral("State"), stateText);
        norma.SetAttribute(QStringLiteral("Code"), code);
        for (const ZamenaRow& r : rows) {
            CcReportElement& e = norma.AddChild(QString());
            e.SetAttribute(QStringLiteral("TERCode"), r.terCode);
            e.SetAttribute(QStringLiteral("TERRash"), r.terRash);
            e.SetAttribute(QStringLiteral("TERUnit"), r.terUnit);
            e.SetAttribute(QStringLiteral("GESNCode"), r.gesnCode);
            e.SetAttribute(QStringLiteral("GESNRash"), r.gesnRash);
            e.SetAttribute(QStringLiteral("GESNUnit"), r.gesnUnit);
        }
    };

    // Pass 1: the open base.
    if (history) {
        const zamena::KodOfKey kodOf = [&mine](const QByteArray& stored) { return mine.MakeKodResursa(stored); };
        // GetStatusPoz takes no key and reads the row the base stands on, so this test holds only
        // while WalkRange is on that key.
        const auto kept = [&](const PositionKey& key) { return inRange(key) && mine.GetStatusPoz() != u"К"; };
        const bool walked = zamena::WalkRange(mine, kept, [&](const PositionKey& key) {
            records.clear();
            if (history->GetZamenaPoz(key, records) == 0)
                return;
            QString stateText;
            // Being in both histories is not enough for a Change: equal net replacements end here,
            // and differing ones are still dropped below when no row has an effective replacement.
            if (prevHistory && prevHistory->HasZamenaPoz(key)) {
                // Histories that cannot be compared count as differing.
                if (zamena::CompareZamenaPoz(*history, mineLookup, *prevHistory, prevLookup, key) ==
                    zamena::Comparison::Same)
                    return;
                stateText = QStringLiteral("Change");
            } else {
                stateText = QStringLiteral("Add");
            }
            read.clear();
            mine.ReadResursParty(key, read, false, true, false, zamena::ChainEnds(records));
            if (ZamenaRows(records, kodOf, read, mine, src, rows))
                write(key, stateText, src.SrcKod(key), codes, *sborniki);
        });
        // A cancelled walk discards what was collected so far, so a partial tree is not handed on.
        if (!walked)
            return nullptr;
    }

    // Pass 2: the previous edition, norms only its history holds.
    if (prevHistory) {
        const zamena::KodOfKey kodOf = [&prev](const QByteArray& stored) { return prev.MakeKodResursa(stored); };
        // Forces a new collection element even when pass 2 begins in the collection pass 1 ended
        // with, so its name and type come from the previous edition.
        sbornik = nullptr;
        // A norm the open history holds is left out even when pass 1 wrote nothing for it, for
        // instance because its open position has status К.
        const auto kept = [&](const PositionKey& key) {
            return inRange(key) && prev.GetStatusPoz() != u"К" && !(history && history->HasZamenaPoz(key));
        };
        const bool walked = zamena::WalkRange(prev, kept, [&](const PositionKey& key) {
            records.clear();
            if (prevHistory->GetZamenaPoz(key, records) == 0)
                return;
            read.clear();
            prev.ReadResursParty(key, read, false, true, false, zamena::ChainEnds(records));
            // The norm's own code is read from the previous edition's current row, as the open
            // base may no longer hold the norm; the codes and units of its rows still come from
            // the open base.
            if (ZamenaRows(records, kodOf, read, mine, src, rows))
                write(key, QStringLiteral("Delete"), zamena::SourceCode(prev), prevCodes, *prevSborniki);
        });
        if (!walked)
            return nullptr;
    }
    root->SetAttribute(QStringLiteral("IsAddon"), QStringLiteral("1"));
    return root;
}

ZamenaDialogParams TForm1VypuskDopTableZamenaResurs::DialogParams()
{
    return {.switchOn = false,
            .switchEnabled = true,
            .switchVisible = false,
            .caption = QStringLiteral("Выпуск таблиц замены ресурсов"),
            .switchCaption = QStringLiteral("Дополнительно выводить замену для ФЕР"),
            .section = kSection};
}

bool TForm1VypuskDopTableZamenaResurs::ChoosePreviousAndRange(TForm1& form, ComparisonDialogPort& dialogs,
                                                              const ZamenaDialogParams& params, SecondBase& previous,
                                                              zamena::Choice& choice)
{
    PricesDialogPort* regions = dialogs.regionDialogs();
    if (!regions ||
        !prices::SelectOtherBaseRayon(
            form, [&dialogs] { return dialogs.choosePreviousEdition(); }, *regions, previous.base, previous.rayon))
        return false;
    std::vector<stSborniki> chosen;
    if (!dialogs.runZamenaDialog(params, chosen))
        return false;
    // ReadChoice returns an empty chosen list, so the dialog's list goes in afterwards; in the
    // opposite order it would be lost and the range Chosen would pass no norm.
    choice = zamena::ReadChoice(PartOf<MainWindowState>(form).IniFileName, params.section);
    choice.chosen = chosen;
    return true;
}

int TForm1VypuskDopTableZamenaResurs::VypuskDopTableZamenaResursItem1Click(ComparisonDialogPort& dialogs)
{
    TForm1& f = m_form;
    SecondBase previous;
    zamena::Choice choice;
    if (!ChoosePreviousAndRange(f, dialogs, DialogParams(), previous, choice))
        return -1;
    return ReleaseToReportLibrary(
               f, m_library, [&] { return BuildVypuskDopTableZamenaResurs(choice, previous); },
               TForm1CompareResursParty::kTemplate)
               ? 1
               : 0;
}
