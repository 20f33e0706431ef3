/*
 * Connects the regional prices to the rest of the program: it provides the region choosers, the
 * dialogs and the pricing, and subscribes to the base's notices. The subscriptions are handed to
 * the installation to keep, and both ask for the first place among the subscribers.
 */
#include "regions/InstallPrices.h"

#include "editor/Pricing.h"
#include "ground/Installation.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "openbase/BaseChoosers.h"
#include "regions/TForm1KPriv.h"
#include "regions/TForm1TarifGrid.h"
#include "regions/model/PricesDialogPort.h"
#include "regions/model/TForm1Rayon.h"

namespace {

class Choosers final : public RayonChooser {
public:
    explicit Choosers(PricesDialogPort& dialogs) : m_dialogs(dialogs) {}
    int SelectRayonDialog() override { return m_dialogs.runSelectRayonDialog(); }
    int SelectZonaDialog() override { return m_dialogs.runSelectZonaDialog(); }

private:
    // Held by reference, so the dialogs have to outlive the chooser.
    PricesDialogPort& m_dialogs;
};

class TarifPricing final : public Pricing {
public:
    explicit TarifPricing(TForm1& form) : m_form(form) {}
    // The grid object is built anew for each call and keeps nothing between calls; only the form
    // is shared.
    bool RecalcTarifGrid(QString& path) override { return TForm1TarifGrid(m_form).RecalcWithProtocol(path); }
    long double GetCenaTarifZ0_0001() override { return TForm1TarifGrid(m_form).GetCenaTarifZ0_0001(); }
    // Always declines and leaves the tables untouched.
    bool CalcNormaCost(const NormaCostInput&, NormaCostTables&) override { return false; }

private:
    TForm1& m_form;
};

} // namespace

void InstallRegionLists(Installation& in)
{
    TForm1& form = in.form();
    in.keep(PartOf<MainWindowState>(form).Base.Subscribe(
        [&form](const BaseNotice& n) {
            // Only a change that touches the region table rereads the list; opening a base does
            // not pass this test.
            if (n.kind == BaseNotice::Kind::Changed && n.Touches(schema::TableId::Rayon))
                TForm1Rayon(form).ReloadRayonList();
        },
        OpenBase::Place::First));
}

void InstallPrices(Installation& in, PricesDialogPort& dialogs)
{
    InstallRegionLists(in);
    in.provide<RayonChooser>(std::make_unique<Choosers>(dialogs));
    in.provide<PricesDialogPort>(dialogs);
    in.provide<Pricing>(std::make_unique<TarifPricing>(in.form()));
    // An older base of kind "M" gets its coefficients field before anything reads the resource part.
    TForm1& form = in.form();
    in.keep(PartOf<MainWindowState>(form).Base.Subscribe(
        [&form](const BaseNotice& n) {
            // Runs on opening only, so later changes do not repeat the field check.
            if (n.kind == BaseNotice::Kind::Opened)
                TForm1KPriv(form).EnsureKPrivOnOpening();
        },
        OpenBase::Place::First));
}
