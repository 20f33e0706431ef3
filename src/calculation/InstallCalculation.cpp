#include "calculation/InstallCalculation.h"

#include "calculation/CalculationDialogPort.h"
#include "calculation/TForm1CalcParams.h"
#include "calculation/TForm1CalcTexts.h"
#include "calculation/TForm1Pricing.h"
#include "core/CcExc.h"
#include "core/WNormBaseInfo.h"
#include "ground/Installation.h"
#include "positions/PositionPricing.h"

namespace {

class CardPricing final : public PositionPricing {
public:
    explicit CardPricing(TForm1& form) : m_form(form) {}

    bool CalcCardRow(const PositionKey& key, const QString& kod, int priceKind, Row& row) override
    {
        row = {};
        TForm1Pricing::Request request;
        request.key = key;
        request.kod = kod;
        request.priceKind = priceKind;
        try {
            const PricingResult r = TForm1Pricing(m_form).CalcNormaCost(request);
            const TForm1CalcTexts::Texts t = TForm1CalcTexts::MakeCalcResultTexts(
                r.prices[0], kod, 0, false, WNormBaseInfo::IsMtsn(m_form.Install.TipNB),
                TForm1CalcTexts::GetUkrupRoundDigits(m_form.CalcParams.CalcUkrupWithHiPrecisionRound));
            row = {t[TForm1CalcTexts::C1],    t[TForm1CalcTexts::C2], t[TForm1CalcTexts::C3],
                   t[TForm1CalcTexts::C4],    t[TForm1CalcTexts::C5], t[TForm1CalcTexts::Overheads],
                   t[TForm1CalcTexts::Profit]};
            return true;
        } catch (const CcExc& e) {
            showCcExc(e, QString());
            return false;
        }
    }

private:
    TForm1& m_form;
};

} // namespace

void InstallCalculation(Installation& in, CalculationDialogPort& dialogs)
{
    in.provide<CalculationDialogPort>(dialogs);
    in.provide<PositionPricing>(std::make_unique<CardPricing>(in.form()));
    TForm1& form = in.form();
    form.Hooks.FirstActivation.push_back([&form, &dialogs] { TForm1CalcParams(form, dialogs).ReadCalcParams(); });
}
