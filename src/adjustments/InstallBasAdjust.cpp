/*
 * Provides the card tab that fills the adjustments page. ShowTab does nothing unless that page is
 * the active one, and makes a short-lived TForm1BazPop for each fill.
 */
#include "adjustments/InstallBasAdjust.h"

#include "adjustments/TForm1BazPop.h"
#include "ground/Installation.h"
#include "ground/TForm1View.h"
#include "positions/CardTab.h"

namespace {

class BazPopTab final : public CardTab {
public:
    BazPopTab(TForm1& form, TForm1View& view) : m_form(form), m_view(view) {}
    void ShowTab(dbf::Table& positions) override
    {
        if (m_view.activePage(QStringLiteral("PageControl1")) == int(CardPage::BazPop))
            TForm1BazPop(m_form, m_view).ShowBazPop(positions);
    }

private:
    // Held by reference: the form and the view must outlive the tab.
    TForm1& m_form;
    TForm1View& m_view;
};

} // namespace

void InstallBasAdjust(Installation& in)
{
    in.provide<CardTab>(std::make_unique<BazPopTab>(in.form(), in.view()));
}
