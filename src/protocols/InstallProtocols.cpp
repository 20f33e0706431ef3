#include "protocols/InstallProtocols.h"

#include "collections/Protocols.h"
#include "ground/Installation.h"
#include "ground/PortTable.h"
#include "ground/StateParts.h"
#include "openbase/Navigator.h"
#include "protocols/ProtocolDialogPort.h"
#include "protocols/TForm1Protocol.h"

namespace {

class ProtocolWindows final : public Protocols {
public:
    ProtocolWindows(Installation& in, ProtocolDialogPort& dialogs, std::function<void(int)> viewGrid)
        : m_in(in), m_dialogs(dialogs), m_viewGrid(std::move(viewGrid))
    {
    }

    void ViewProtocolFile(const QString& path) override
    {
        TForm1& f = m_in.form();
        TForm1Protocol(f, m_in.view()).ViewProtocolFile(path, m_dialogs, [&f](const QString& kod) {
            Navigator& navigator = PartOf<PortTable>(f).Get<Navigator>();
            navigator.MakeBookmark();
            navigator.GotoKod(kod, 1);
        });
    }
    void ShowProtocolFile() override { m_dialogs.showCheckProtocol(TForm1Protocol::ProtocolFile(m_in.form())); }
    void ViewProtocolInGrid(int kind) override
    {
        if (m_viewGrid)
            m_viewGrid(kind);
    }

private:
    Installation& m_in;
    ProtocolDialogPort& m_dialogs;
    std::function<void(int)> m_viewGrid;
};

} // namespace

void InstallProtocols(Installation& in, ProtocolDialogPort& dialogs, std::function<void(int kind)> viewGrid)
{
    // The ports its commands cannot work without.
    in.require<Navigator>();
    in.provide<Protocols>(std::make_unique<ProtocolWindows>(in, dialogs, std::move(viewGrid)));
}
