/*
 * Provides an Installation with the transport dialogs and with a TransportServices built over
 * them. That service picks a calculation number through the dialogs' book, and works out transport
 * costs by filling TransportParams from its arguments and the form's state and passing them, with
 * the opened calculation table, to the transport rules.
 */
#include "transport/InstallTransport.h"

#include "contents/TransportServices.h"
#include "ground/Installation.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "regions/TrCalcIds.h"
#include "schema/Schema.h"
#include "transport/KtrTarif.h"
#include "transport/TransportDialogPort.h"

namespace {

class BookPicker final : public TransportServices {
public:
    BookPicker(TransportDialogPort& dialogs, TForm1& form) : m_dialogs(dialogs), m_form(form) {}
    bool PickTransportCalc(QString& number) override { return m_dialogs.runTransportCalcBook(number, true); }

    bool CheckTransportParams(const QString& number, long double mass, const QString& massUnit,
                              long double releasePrice, long double& amount, long double& percent) override
    {
        // Cleared first, so the early returns leave both results at 0.
        amount = 0;
        percent = 0;
        const QString path = PartOf<MainWindowState>(m_form).Base.File(schema::TableId::Ktr).str();
        if (path.isEmpty())
            return false;
        std::unique_ptr<dbf::Table> table;
        if (!OpenKtrForLookup(m_form, table))
            return false;
        transport::TransportParams in;
        // The parameters want RAYON in the OEM code page, as the table stores it.
        in.rayon = CodePage::toOem(PartOf<RegionState>(m_form).CurRayon.RAYON);
        in.number = number;
        in.mass = mass;
        in.massUnit = massUnit;
        in.c2 = releasePrice;
        in.percent = true;
        // The call needs a counter, but with null lines no protocol is kept and the count is
        // dropped here.
        int counter = 0;
        try {
            return transport::CheckTransportParams(*table, in, amount, percent, nullptr, counter);
        } catch (const dbf::DbfError&) {
            amount = 0;
            percent = 0;
            return false;
        }
    }

private:
    TransportDialogPort& m_dialogs;
    TForm1& m_form;
};

} // namespace

void InstallTransport(Installation& in, TransportDialogPort& dialogs, TForm1& form)
{
    in.provide<TransportDialogPort>(dialogs);
    // The service keeps references to dialogs and form, so both must outlive it.
    in.provide<TransportServices>(std::make_unique<BookPicker>(dialogs, form));
}
