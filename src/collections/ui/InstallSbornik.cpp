/*
 * Connects the choice of a collection to the main window: two menu items and a button that open or
 * switch it, one that refreshes the order, and three dialogs registered by name. What is stored
 * here is mostly callbacks; dialogs and control wrappers are made when a callback runs. The ports
 * are read through their holder only at that moment, so they may still be unset during the
 * install. The callbacks capture the window, the ports and the dialog port by reference, so these
 * must outlive them.
 */
#include "collections/ui/InstallSbornik.h"

#include "collections/InstallSbornik.h"
#include "collections/TForm1ChooseSbornik.h"
#include "collections/ui/SbornikDialogs.h"
#include "collections/ui/TInputNormaDialog1.h"
#include "collections/ui/TSelectSbornikDialog1.h"
#include "collections/ui/TSelectTableDialog1.h"
#include "ground/TForm1Controls.h"
#include "openbase/BaseChoosers.h"
#include "window/TForm1Window.h"

namespace {

// The window's collection dialogs, made as they run: the ports of their
// contents choosers are set after this install.
class WindowSbornikDialogs final : public SbornikDialogPort {
public:
    WindowSbornikDialogs(TForm1Window& w, const HandedLater<SbornikPorts>& ports) : m_w(w), m_ports(ports) {}
    int runSelectSbornik() override { return dialogs().runSelectSbornik(); }
    int runSelectSbornikID(bool& contentsChanged) override { return dialogs().runSelectSbornikID(contentsChanged); }
    bool runSelectOglavlNode(QByteArray& id) override { return dialogs().runSelectOglavlNode(id); }

private:
    // Builds a fresh SbornikDialogs for each call, so the ports are dereferenced when a dialog is
    // run. Building it once in the constructor would read them before they have been handed over.
    SbornikDialogs dialogs() const
    {
        return SbornikDialogs(m_w.form(), &m_w, {m_ports->protocols, ChooserWindow{m_w.view(), m_ports->navigator}});
    }

    TForm1Window& m_w;
    const HandedLater<SbornikPorts>& m_ports;
};

} // namespace

void InstallSbornikWindow(TForm1Window& w, const HandedLater<SbornikPorts>& ports)
{
    TForm1& form = w.form();
    // The window keeps the object because the callbacks below refer to it after this function has
    // returned; a local one would leave them with a dangling reference.
    auto& dialogs = w.keep(std::make_unique<WindowSbornikDialogs>(w, ports));
    SbornikChooser& chooser = InstallSbornik(w.installation(), dialogs);
    w.registerLongLivedDialog("TSelectSbornikDialog1", [&form, &w, &ports](QWidget* owner) -> QWidget* {
        SelectSbornikDialog1 = new TSelectSbornikDialog1(form, owner);
        SelectSbornikDialog1->Window.emplace(TSelectSbornikDialog1::Host{w.view(), ports->navigator});
        return SelectSbornikDialog1;
    });
    w.registerLongLivedDialog("TInputNormaDialog1", [&form](QWidget* owner) -> QWidget* {
        InputNormaDialog1 = new TInputNormaDialog1(form, owner);
        return InputNormaDialog1;
    });
    w.registerLongLivedDialog("TSelectTableDialog1", [&form](QWidget* owner) -> QWidget* {
        SelectTableDialog1 = new TSelectTableDialog1(form, owner);
        return SelectTableDialog1;
    });
    const auto open = [&w, &dialogs, &ports, &chooser] {
        TForm1Controls controls(w.form(), w.view());
        TForm1ChooseSbornik(w.form(), w.view(), controls).OpenSbornik1Click(dialogs, {ports->navigator, chooser});
    };
    w.connectItem(QStringLiteral("OpenSbornik1"), open);
    w.connectButton(QStringLiteral("OpenSbornikButton1"), open);
    w.connectItem(QStringLiteral("ExtendedModeForSbornikItem1"), [&w] {
        TForm1Controls controls(w.form(), w.view());
        TForm1ChooseSbornik(w.form(), w.view(), controls).ExtendedModeForSbornikItem1Click();
    });
    w.connectWritingItem(QStringLiteral("RefreshPoryadokItem1"), [&w] {
        TForm1Controls controls(w.form(), w.view());
        TForm1ChooseSbornik(w.form(), w.view(), controls).RefreshPoryadokItem1Click();
    });
}
