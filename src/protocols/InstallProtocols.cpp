#include "protocols/InstallProtocols.h"

#include "collections/Protocols.h"
#include "ground/Installation.h"
#include "openbase/Navigator.h"
#include "protocols/ProtocolDialogPort.h"
#include "protocols/TForm1Protocol.h"

namespace {

class ProtocolWindows final : public Protocols {
public:
    ProtocolWindows(Installation& in, ProtocolDialogPort& dialogs) : m_in(in), m_dialogs(dialogs) {}

    void ViewProtocolFile(const QString& path) override
    {
        TForm1& f = m_in.form();
        TForm1Protocol(f, m_in.view()).ViewProtocolFile(path, m_dialogs, [&f](const QString& kod) {
            Navigator& navigator = f.Ports.Get<Navigator>();
            navigator.MakeBookmark();
            navigator.GotoKod(kod, 1);
        });
    }
    void ShowProtocolFile() override { m_dialogs.showCheckProtocol(TForm1Protocol::ProtocolFile(m_in.form())); }

private:
    Installation& m_in;
    ProtocolDialogPort& m_dialogs;
};

} // namespace

void InstallProtocols(Installation& in, ProtocolDialogPort& dialogs)
{
    // The ports its commands cannot work without.
    in.require<Navigator>();
    in.provide<Protocols>(std::make_unique<ProtocolWindows>(in, dialogs));
}
