/*
 * Connects the window's release items to their runs and supplies the dialogs those runs ask for.
 * InstallReportLibraryWindow hands the window one kept object with the dialog port, the last
 * contents choice and the link host; the handlers hold it by reference, so it has to outlive them.
 * The two release dialogs are created on first use or by the registered factories, and are reached
 * through global pointers that return to null when a dialog is destroyed. Opening a base drops the
 * remembered contents choice here and in whichever of these dialogs exist.
 */
#include "reports/library/ui/InstallVypuskEdNorma.h"

#include "collections/ui/TSelectSbornikDialogID.h"
#include "contents/ui/TSelectVersionDialog1.h"
#include "core/OpenBase.h"
#include "editor/ui/TSelectRayonsDialog1.h"
#include "ground/MainWindowState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "platform/base/Publisher.h"
#include "platform/ui/DialogRunner.h"
#include "reports/library/LinkedReportAction.h"
#include "reports/library/TForm1VypuskCenaRes.h"
#include "reports/library/TForm1VypuskEdNorma.h"
#include "reports/library/ui/TVypuskEdNormaDialog1.h"
#include "reports/library/ui/TVypuskTekCenaResDialog1.h"
#include "window/TForm1Window.h"

#include <memory>

TVypuskEdNormaDialog1* VypuskEdNormaDialog1 = nullptr;
TVypuskTekCenaResDialog1* VypuskTekCenaResDialog1 = nullptr;

namespace {

// One object implements both ports, so the two release dialogs get the same version and contents
// choosers.
class VypuskEdNormaDialogs final : public VypuskEdNormaDialogPort, public VypuskCenaResDialogPort {
public:
    VypuskEdNormaDialogs(TForm1& form, QWidget* owner, Protocols& protocols)
        : m_form(form), m_owner(owner), m_protocols(protocols)
    {
    }

    TVypuskTekCenaResDialog1& cenaResDialog()
    {
        // The window's registered factory may have made the dialog already; it is then reused with
        // the state it holds.
        if (!VypuskTekCenaResDialog1)
            createCenaRes(m_owner);
        return *VypuskTekCenaResDialog1;
    }

    QWidget* createCenaRes(QWidget* owner)
    {
        VypuskTekCenaResDialog1 = new TVypuskTekCenaResDialog1(owner);
        // The lambda captures nothing and touches only the global, so it stays valid even if this
        // port object goes before the dialog.
        QObject::connect(VypuskTekCenaResDialog1, &QObject::destroyed, [] { VypuskTekCenaResDialog1 = nullptr; });
        VypuskTekCenaResDialog1->SetChoosers(versionChooser(), contentsChooser(), {});
        return VypuskTekCenaResDialog1;
    }

    bool runVypuskTekCenaResDialog(VypuskOglavlChoice& choice, bool currentPrices) override
    {
        TVypuskTekCenaResDialog1& d = cenaResDialog();
        const MainWindowState& state = PartOf<MainWindowState>(m_form);
        d.SetOglavlenie(choice);
        d.SetParams(state.Install.PathNB, state.Install.TipNB, state.GetIniFileName(), currentPrices);
        // On cancel the function leaves before the assignment, so the caller's choice stays as it
        // was.
        if (d.Execute() != QDialog::Accepted)
            return false;
        choice = d.GetOglavlenie();
        return true;
    }

    TVypuskEdNormaDialog1& dialog()
    {
        if (!VypuskEdNormaDialog1)
            create(m_owner);
        return *VypuskEdNormaDialog1;
    }

    QWidget* create(QWidget* owner)
    {
        VypuskEdNormaDialog1 = new TVypuskEdNormaDialog1(owner);
        QObject::connect(VypuskEdNormaDialog1, &QObject::destroyed, [] { VypuskEdNormaDialog1 = nullptr; });
        VypuskEdNormaDialog1->SetChoosers(versionChooser(), contentsChooser(), {});
        return VypuskEdNormaDialog1;
    }

    TVypuskEdNormaDialog1::VersionChooser versionChooser()
    {
        // A local reference lets the lambda capture the form instead of this, so the stored
        // chooser depends on the form's lifetime and not on the port's.
        TForm1& form = m_form;
        return [&form](QWidget* parent, const QString& folder, QString& selection) {
            // CommonDll is fetched at each call, so the chooser gets the one the window state
            // holds at that moment.
            return TSelectVersionDialog1::Choose(PartOf<MainWindowState>(form).CommonDll.get(), parent, folder,
                                                 selection);
        };
    }

    TVypuskEdNormaDialog1::ContentsChooser contentsChooser()
    {
        TForm1& form = m_form;
        Protocols& protocols = m_protocols;
        return [&form, &protocols](QWidget* parent) {
            TVypuskEdNormaDialog1::ContentsResult r;
            // The callback copies what is needed out of the chooser into r, so the result does not
            // refer to the chooser or its nodes. If the callback is not run, r keeps its initial
            // values.
            TSelectSbornikDialogID::ChooseOglavl(form, {protocols, {}}, parent, [&r](TSelectSbornikDialogID& chooser) {
                r.outcome = chooser.WizardResult;
                r.selected = chooser.KnigaID.Selected() != nullptr;
                r.id = chooser.KnigaID.GetSelectedID();
                for (const WKnigaID::RV& n : chooser.SelectedNodes)
                    r.nodes.push_back({n.Flag, n.ID, n.ParentID, n.Level});
                r.caption = chooser.KnigaID.GetSelectedText();
                std::vector<WKnigaID::RV> path;
                // The level is one less than the number GetSelectedPath returns, held at 0 from
                // below: 3 gives 2, while 1 and 0 both give 0. The path itself is dropped.
                r.level = std::max(0, chooser.KnigaID.GetSelectedPath(path) - 1);
            });
            return r;
        };
    }

    bool runVypuskEdNormaDialog(VypuskOglavlChoice& choice, int kind) override
    {
        TVypuskEdNormaDialog1& d = dialog();
        const MainWindowState& state = PartOf<MainWindowState>(m_form);
        d.SetOglavlSelection(choice);
        d.SetBaseParams(state.Install.PathNB, state.Install.TipNB, state.GetIniFileName(), kind);
        if (d.Execute() != QDialog::Accepted)
            return false;
        choice = d.GetOglavlSelection();
        return true;
    }

    bool runSelectRayonsDialog(const QString& baseFolder, bool currentPriceOnly,
                               std::vector<RegionState::sRayon>& chosen) override
    {
        // A local dialog, built anew for each call, unlike the two long-lived ones.
        TSelectRayonsDialog1 chooser(m_owner);
        chooser.SetParams(baseFolder, currentPriceOnly, QString(), true);
        const bool accepted = chooser.Execute();
        // The list is overwritten on cancel too, so the caller has to go by the returned flag and
        // not by whether the list is empty.
        chosen = chooser.Chosen();
        return accepted;
    }

private:
    TForm1& m_form;
    QWidget* m_owner;
    Protocols& m_protocols;
};

// What the window keeps for the commands.
struct VypuskEdNormaKept {
    VypuskEdNormaKept(TForm1& form, QWidget* owner, Protocols& protocols) : dialogs(form, owner, protocols) {}
    VypuskEdNormaDialogs dialogs;
    // One choice shared by all the items below, those of both commands: each run receives it by
    // reference.
    VypuskOglavlChoice last;
    LinkedReportHost host;
    // Declared last and therefore destroyed first, while the members its handler uses still exist.
    Subscription opened;
};

} // namespace

void InstallReportLibraryWindow(TForm1Window& w, RayonsPricingPort& pricing, Protocols& protocols)
{
    TForm1& form = w.form();
    // Has to come before the registrations, the subscription and the items, since their lambdas
    // all capture this reference.
    auto& kept = w.keep(std::make_unique<VypuskEdNormaKept>(form, &w, protocols));
    w.registerLongLivedDialog("TVypuskEdNormaDialog1",
                              [&kept](QWidget* owner) -> QWidget* { return kept.dialogs.create(owner); });
    w.registerLongLivedDialog("TVypuskTekCenaResDialog1",
                              [&kept](QWidget* owner) -> QWidget* { return kept.dialogs.createCenaRes(owner); });
    kept.opened = PartOf<MainWindowState>(form).Base.Subscribe([&kept](const BaseNotice& notice) {
        if (notice.kind != BaseNotice::Kind::Opened)
            return;
        // The remembered nodes were picked in the contents of the base open before, so they must
        // not carry over to the new one.
        kept.last = VypuskOglavlChoice();
        // A dialog not created yet has nothing to reset, and creating it here just for that would
        // be needless.
        if (VypuskEdNormaDialog1)
            VypuskEdNormaDialog1->ResetOglavlenie();
        if (VypuskTekCenaResDialog1)
            VypuskTekCenaResDialog1->ResetOglavlenie();
    });
    // The kind selects the sort of document: for example, 1 and 2 leave out the table-title
    // settings, and 4 and 5 are the enlarged-norm documents.
    const struct {
        const char* item;
        int kind;
    } items[] = {{"PrintSbornikNewTechItem1", 0},
                 {"ZamenaGESNNormItem1", 1},
                 {"NZKRItem1", 2},
                 {"DornezItem1", 3},
                 {"PTMItem1", 4},
                 {"MetroItem1", 5}};
    for (const auto& i : items) {
        // Copied out so that the lambda holds the value; the table is a local array and is gone
        // when the item is used.
        const int kind = i.kind;
        w.connectItem(QString::fromLatin1(i.item), [&w, &form, &kept, &pricing, kind] {
            // The run object lives for one command only; what must last between commands sits in
            // kept. pricing is held by reference and so has to outlive the connection.
            TForm1VypuskEdNorma(form, w.view(), kept.host, &pricing).VypuskEdNorma(kind, kept.dialogs, kept.last);
        });
    }
    // The two flags tell the three items apart: the first sets only current, the second neither,
    // the third only lorvik.
    const struct {
        const char* item;
        bool current, lorvik;
    } cenaRes[] = {{"VypuskTekCenaResItem1", true, false},
                   {"VypuskBaseCenaResItem1", false, false},
                   {"VypuskBaseCenaResFormaLorvikItem1", false, true}};
    for (const auto& i : cenaRes) {
        const bool current = i.current, lorvik = i.lorvik;
        w.connectItem(QString::fromLatin1(i.item), [&w, &form, &kept, current, lorvik] {
            TForm1VypuskCenaRes(form, w.view(), kept.host).VypuskCenaRes(current, lorvik, kept.dialogs, kept.last);
        });
    }
}
