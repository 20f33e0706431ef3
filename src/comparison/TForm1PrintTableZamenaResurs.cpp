/*
 * Prints which resources of the norms were replaced, by setting each norm's present resource rows
 * against the replacement history of the open base. The command reads the options, asks for a
 * second base if the switch is on, builds the tree and hands it to the report library. During the
 * walk a row enters the tree only if the history shows a change, and its collection and norm
 * elements are made at that moment. With a second base, its own history may add a third set of
 * attributes to a row.
 */
#include "comparison/TForm1PrintTableZamenaResurs.h"

#include "comparison/AddonRelease.h"
#include "comparison/ComparisonDialogPort.h"
#include "comparison/TForm1CompareResursParty.h"
#include "comparison/ZamenaTables.h"
#include "contents/WKnigaIDCodes.h"
#include "core/ReportLibrary.h"
#include "core/TCommonDLL.h"
#include "core/WIniFile.h"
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
#include "platform/ui/MessageService.h"
#include "positions/TForm1TableNames.h"
#include "schema/Schema.h"
#include "secondbase/WNormBase.h"

const QString TForm1PrintTableZamenaResurs::kNoHistory =
    QStringLiteral("В текущей нормативной базе нет протокола замены ресурсов.");

// Null means a base that cannot be read, a walk that did not finish or a missing history; only the
// last sets `noHistory`, so the caller can tell it from the rest. `noHistory` and `second` may be
// null, and without `second` the tree covers the open base alone.
std::unique_ptr<CcReportElement> TForm1PrintTableZamenaResurs::BuildPrintTableZamenaResurs(const zamena::Choice& choice,
                                                                                           bool* noHistory,
                                                                                           const SecondBase* second)
{
    if (noHistory)
        *noHistory = false;
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    const RegionState& regions = PartOf<RegionState>(f);
    WNormBase mine(f);
    mine.SetInstall(state.Install);
    mine.SetRayon(regions.CurRayon.RAYON, regions.CurRayon.RAYON_X, regions.CurRayon.POYAS, QString());
    if (!mine.Open())
        return nullptr;
    // Closes the open base's reader on every return below, so the early exits need no call of
    // their own.
    struct Closing {
        WNormBase& a;
        ~Closing() { a.Close(); }
    } closing{mine};
    OpenBase* historyBase = mine.OpenHistory();
    if (!historyBase) {
        if (noHistory)
            *noHistory = true;
        return nullptr;
    }
    WZamenaResurs history(*historyBase, state.CommonDll.get());
    WNormBase other(f);
    std::unique_ptr<WZamenaResurs> otherHistory;
    if (second) {
        other.SetPath(second->base.PathNB, second->base.TipNB, second->base.PathDop);
        other.SetRayon(second->rayon.RAYON, second->rayon.RAYON_X, second->rayon.POYAS, QString());
        if (!other.Open())
            return nullptr;
        // A second base without a history is no failure: the pointer stays null and the rows are
        // written without the FER attributes.
        if (OpenBase* b = other.OpenHistory())
            otherHistory = std::make_unique<WZamenaResurs>(*b, state.CommonDll.get());
    }
    // The second reader is opened only when a second base was given, so `open` keeps the
    // destructor from closing one that never was.
    struct ClosingOther {
        WNormBase& b;
        bool open;
        ~ClosingOther()
        {
            if (open)
                b.Close();
        }
    } closingOther{other, second != nullptr};
    dbf::Table* sborniki = zamena::SbornikiByKey(mine);
    if (!sborniki)
        return nullptr;

    auto root = std::make_unique<CcReportElement>();
    // Depends only on a second base being given, not on its having a history or adding anything to
    // a row.
    if (second)
        root->SetAttribute(QStringLiteral("UseEtalonNB"), QStringLiteral("1"));
    const WKnigaIDCodes codes(*state.CommonDll, state.Install.TipNB);
    const SbornikState::tSbornik current = PartOf<SbornikState>(f).CurSbornik;
    TForm1RplNorms src(f);
    // The collection of the last element made. Together with `sbornik` they tell when the walk has
    // moved into another one.
    QByteArray lastTip, lastSbor;
    CcReportElement* sbornik = nullptr;
    const zamena::KodOfKey kodOf = [&mine](const QByteArray& stored) { return mine.MakeKodResursa(stored); };

    std::vector<WNormBase::stRV> read;
    std::vector<WZamenaResurs::stZamenaResurs> records;
    const bool walked = zamena::WalkRange(
        mine, zamena::RangeFilter(choice, codes, current.TIP, current.SBOR), [&](const PositionKey& key) {
            records.clear();
            // Norms without replacement records are left before their resource rows are read.
            if (history.GetZamenaPoz(key, records) == 0)
                return;
            // A chain ends only in a resource some record took in: only those
            // rows are read.
            read.clear();
            mine.ReadResursParty(key, read, false, true, false, zamena::ChainEnds(records));
            QString normName;
            CcReportElement* norma = nullptr;
            for (const WNormBase::stRV& r : read) {
                const PositionKey row(r.TIP, r.SBOR, r.TABL, r.POZ);
                // Filled by the call below with the resource that stood there before: its key,
                // code and consumption.
                zamena::Replaced old;
                if (!zamena::IsZamenaResursChanged(records, kodOf, r.Kod, row, r.sRash, old))
                    continue;
                // Reached only for a changed row, so a collection without changes gets no element.
                // The comparison is with the last collection only, so it relies on the walk giving
                // the norms of one collection in a row; otherwise the collection would appear
                // twice.
                if (!sbornik || key.tip != lastTip || key.sbor != lastSbor) {
                    lastTip = key.tip;
                    lastSbor = key.sbor;
                    sbornik = &root->AddChild(QString());
                    const QString type = zamena::SbornikTypeOf(codes, key);
                    if (!type.isEmpty())
                        sbornik->SetAttribute(QStringLiteral("SbornikType"), type);
                    sbornik->SetAttribute(QStringLiteral("SbornikNumber"),
                                          CodePage::fromOem(state.CommonDll->Upacks_r(key.sbor, 6)).trimmed());
                    QString kod, name;
                    TForm1TableNames(f).ReadSbornikName(*sborniki, key.tip, key.sbor, kod, name);
                    sbornik->SetAttribute(QStringLiteral("Name"), name);
                }
                // Made at the first changed row and used for the others of the norm, so a norm
                // whose rows are all unchanged leaves no empty element.
                if (!norma) {
                    QByteArray kei;
                    bool found = false;
                    normName = mine.GetPositionNaim(key, kei, found);
                    norma = &sbornik->AddChild(QString());
                    norma->SetAttribute(QStringLiteral("Code"), src.SrcKod(key));
                    norma->SetAttribute(QStringLiteral("Name"), normName);
                }
                // The type is brought to upper case before the replaced resource is looked up for
                // its code, unit and name; old.key itself stays as the history stores it, for the
                // search further down.
                const PositionKey gesn = zamena::UpperTip(old.key);
                // One element per changed row: the TER attributes describe the row as it stands,
                // the GESN ones the resource it replaced.
                CcReportElement& e = norma->AddChild(QString());
                e.SetAttribute(QStringLiteral("TERCode"), src.SrcKod(zamena::UpperTip(row)));
                e.SetAttribute(QStringLiteral("TERRash"), r.sRash);
                e.SetAttribute(QStringLiteral("TERUnit"), r.EdIzm);
                e.SetAttribute(QStringLiteral("TERName"), r.Naim);
                e.SetAttribute(QStringLiteral("GESNCode"), src.SrcKod(gesn));
                e.SetAttribute(QStringLiteral("GESNRash"), old.rash);
                // The consumption above comes from the history record, but unit and name are
                // looked up in the open base.
                e.SetAttribute(QStringLiteral("GESNUnit"), mine.GetEdIzm(mine.GetKeiPoz(gesn)));
                QByteArray gkei;
                bool gfound = false;
                e.SetAttribute(QStringLiteral("GESNName"), mine.GetPositionNaim(gesn, gkei, gfound));
                if (otherHistory) {
                    WZamenaResurs::End last;
                    bool hit = otherHistory->FindNewZamena(key, old.key, old.rash, last);
                    // The two histories may store the type letter in different case, so a miss is
                    // tried once more with the case flipped. An empty type has nothing to flip.
                    if (!hit && !old.key.tip.isEmpty()) {
                        PositionKey flipped = old.key;
                        flipped.tip = zamena::FlipTypeCase(old.key.tip);
                        hit = otherHistory->FindNewZamena(key, flipped, old.rash, last);
                    }
                    // A replacement that ends in no resource has nothing to look up or print.
                    if (hit && !last.resurs.tip.trimmed().isEmpty()) {
                        const QString lastKod = other.MakeKodResursa(PositionKey::StoredOf(
                            last.resurs.tip, last.resurs.sbor, last.resurs.tabl, last.resurs.poz));
                        // The second base's result is added only if it differs from the replaced
                        // resource in code or consumption. FindPoz comes last because it also
                        // places the second reader on the resource, and the three reader calls
                        // below describe the position it stands on.
                        if (zamena::DiffersFrom(old.kod, old.rash, lastKod, last.rash) &&
                            other.FindPoz(zamena::UpperTip(last.resurs))) {
                            e.SetAttribute(QStringLiteral("FERCode"), zamena::SourceCode(other));
                            e.SetAttribute(QStringLiteral("FERRash"), last.rash);
                            e.SetAttribute(QStringLiteral("FERUnit"), other.GetEdIzmPoz());
                            e.SetAttribute(QStringLiteral("FERName"), other.GetNamePoz());
                        }
                    }
                }
            }
        });
    // An unfinished walk gives no tree; `noHistory` stays false, so the caller shows no message
    // for it.
    if (!walked)
        return nullptr;
    return root;
}

ZamenaDialogParams TForm1PrintTableZamenaResurs::DialogParams()
{
    // Here the switch starts off and can be changed, unlike in the comparison of resource parts,
    // which names the same section.
    return {.switchOn = false,
            .switchEnabled = true,
            .switchVisible = true,
            .caption = QStringLiteral("Выпуск таблиц замены ресурсов"),
            .switchCaption = QStringLiteral("Дополнительно выводить замену для ФЕР"),
            .section = QStringLiteral("PrintTableZamenaResurs")};
}

int TForm1PrintTableZamenaResurs::PrintTableZamenaResursItem1Click(ComparisonDialogPort& dialogs)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    std::vector<stSborniki> chosen;
    const ZamenaDialogParams params = DialogParams();
    if (!dialogs.runZamenaDialog(params, chosen))
        return -1;
    bool useSecond = false;
    // The dialog returns only the collections, so the state of the switch is taken from the
    // settings file.
    WIniFile().ReadBool(state.IniFileName, params.section, QStringLiteral("bUseEtalonNB"), useSecond);
    SecondBase second;
    // The chooser appears only when the switch is on. Cancelling it ends the command before the
    // new choice is stored.
    if (useSecond) {
        second = SecondBase::Read(state.IniFileName);
        if (!dialogs.chooseSecondBase(second))
            return -1;
        second.Write(state.IniFileName);
    }
    zamena::Choice choice = zamena::ReadChoice(state.IniFileName, params.section);
    choice.chosen = chosen;
    std::unique_ptr<CcReportElement> root;
    bool noHistory = false;
    {
        // The block ends the busy cursor before the message box below can open.
        ui::BusyCursor busy;
        root = BuildPrintTableZamenaResurs(choice, &noHistory, useSecond ? &second : nullptr);
    }
    // A missing history is told to the user and gives 0, not the -1 of a cancelled dialog.
    if (noHistory) {
        ui::messageBox(kNoHistory, QStringLiteral("Kalmora"), ui::MsgButtons::Ok, ui::MsgIcon::Information);
        return 0;
    }
    if (!root)
        return 0;
    // The tree uses the same row attributes as the comparison of resource parts, so it shares that
    // report's template.
    return HandToReportLibrary(m_form, m_library, *root, TForm1CompareResursParty::kTemplate) ? 1 : 0;
}
