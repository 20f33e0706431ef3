/*
 * Registers the calculation's pricing services and dialogs with the installation and ties the card
 * pricing's lookups to the life of the open base.
 */
#include "calculation/InstallCalculation.h"

#include "calculation/CalculationDialogPort.h"
#include "calculation/TForm1CalcParams.h"
#include "calculation/TForm1CalcZTM.h"
#include "calculation/TForm1CardPricing.h"
#include "calculation/TForm1EditorPricing.h"
#include "calculation/TForm1UchetResurs.h"
#include "ground/Installation.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Hooks.h"

void InstallCalculation(Installation& in, CalculationDialogPort& dialogs)
{
    in.provide<CalculationDialogPort>(dialogs);
    TForm1CardPricing& pricing = in.provide<PositionPricing>(std::make_unique<TForm1CardPricing>(in.form()));
    in.provide<RayonsPricingPort>(pricing);
    // Opened and Closing both empty the lookups, so that nothing looked up in one base is used in
    // the next. The handler holds pricing by reference and must not outlive it.
    in.keep(PartOf<MainWindowState>(in.form()).Base.Subscribe([&pricing](const BaseNotice& n) {
        if (n.kind == BaseNotice::Kind::Opened || n.kind == BaseNotice::Kind::Closing)
            pricing.Lookups().Clear();
        else if (n.kind == BaseNotice::Kind::Changed)
            pricing.Lookups().Changed();
    }));
    in.provide<NormLabour>(std::make_unique<TForm1NormLabour>(in.form()));
    in.provide<NormaPricing>(std::make_unique<TForm1NormaPricing>(in.form()));
    in.provide<Pricing>(std::make_unique<TForm1EditorPricing>(in.form()));
    InstallClosedRates(in);
    TForm1& form = in.form();
    TForm1Hooks& hooks = PartOf<TForm1Hooks>(form);
    // The read waits for the first activation, so form and dialogs, captured by reference, must
    // still exist then.
    hooks.FirstActivation.push_back([&form, &dialogs] { TForm1CalcParams(form, dialogs).ReadCalcParams(); });
}

void InstallClosedRates(Installation& in)
{
    in.provide<ClosedRates>(std::make_unique<TForm1ClosedRates>(in.form()));
}
