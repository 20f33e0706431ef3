/*
 * Registers with the installation an object that passes protocol requests on to the dialogs, the
 * navigator and the grid callback. It holds the first three arguments by reference, so they must
 * outlive it, and owns only the callback.
 */
#include "protocols/InstallProtocols.h"

#include "collections/Protocols.h"
#include "ground/Installation.h"
#include "openbase/Navigator.h"
#include "protocols/ProtocolDialogPort.h"
#include "protocols/TForm1Protocol.h"

namespace {

class ProtocolWindows final : public Protocols {
public:
    ProtocolWindows(Installation& in, Navigator& navigator, ProtocolDialogPort& dialogs,
                    std::function<void(int)> viewGrid)
        : m_in(in), m_navigator(navigator), m_dialogs(dialogs), m_viewGrid(std::move(viewGrid))
    {
    }

    void ViewProtocolFile(const QString& path) override
    {
        // The form and view are asked for on each call and not kept from installation time.
        TForm1& f = m_in.form();
        Navigator& navigator = m_navigator;
        TForm1Protocol(f, m_in.view()).ViewProtocolFile(path, m_dialogs, [&navigator](const QString& kod) {
            // The bookmark is made before the jump, so that it marks the place being left.
            navigator.MakeBookmark();
            navigator.GotoKod(kod, 1);
        });
    }
    void ShowProtocolFile() override { m_dialogs.showCheckProtocol(TForm1Protocol::ProtocolFile(m_in.form())); }
    void ViewProtocolInGrid(int kind) override
    {
        // The callback is optional, and calling an empty std::function would throw.
        if (m_viewGrid)
            m_viewGrid(kind);
    }

private:
    Installation& m_in;
    Navigator& m_navigator;
    ProtocolDialogPort& m_dialogs;
    std::function<void(int)> m_viewGrid;
};

} // namespace

void InstallProtocols(Installation& in, Navigator& navigator, ProtocolDialogPort& dialogs,
                      std::function<void(int kind)> viewGrid)
{
    in.provide<Protocols>(std::make_unique<ProtocolWindows>(in, navigator, dialogs, std::move(viewGrid)));
}
