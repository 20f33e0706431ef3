#include "transport/InstallTransport.h"

#include "contents/TransportServices.h"
#include "ground/Installation.h"
#include "transport/TransportDialogPort.h"

namespace {

class BookPicker final : public TransportServices {
public:
    explicit BookPicker(TransportDialogPort& dialogs) : m_dialogs(dialogs) {}
    bool PickTransportCalc(QString& number) override { return m_dialogs.runTransportCalcBook(number, true); }

private:
    TransportDialogPort& m_dialogs;
};

} // namespace

void InstallTransport(Installation& in, TransportDialogPort& dialogs)
{
    in.provide<TransportDialogPort>(dialogs);
    in.provide<TransportServices>(std::make_unique<BookPicker>(dialogs));
}
