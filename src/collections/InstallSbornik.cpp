/*
 * Supplies the collection choice to the rest of the program through an adapter with no state of
 * its own: a request builds a short-lived TForm1ChooseSbornik or TForm1Sbornik over the
 * installation's form and passes its result on unchanged.
 */
#include "collections/InstallSbornik.h"

#include "collections/Protocols.h"
#include "collections/SbornikDialogPort.h"
#include "collections/TForm1ChooseSbornik.h"
#include "collections/TForm1Sbornik.h"
#include "ground/Installation.h"
#include "openbase/BaseChoosers.h"

namespace {

class Chooser final : public SbornikChooser {
public:
    Chooser(Installation& in, SbornikDialogPort& dialogs) : m_in(in), m_dialogs(dialogs) {}
    int SelectSbornikDialog() override
    {
        return TForm1ChooseSbornik(m_in.form(), m_in.view(), m_in.controls()).RunSbornikChooser(m_dialogs);
    }
    void LoadSborniki() override { TForm1Sbornik(m_in.form()).LoadSborniki(); }
    int SelectSbornik(const QByteArray& tip, const QByteArray& sbor) override
    {
        return TForm1Sbornik(m_in.form()).SelectSbornik(tip, sbor);
    }

private:
    Installation& m_in;
    SbornikDialogPort& m_dialogs;
};

} // namespace

SbornikChooser& InstallSbornik(Installation& in, SbornikDialogPort& dialogs)
{
    // The ports its commands cannot work without.
    in.require<Protocols>();
    // The chooser refers to `dialogs` without owning it, so the port must live as long as the
    // chooser can be called.
    return in.provide<SbornikChooser>(std::make_unique<Chooser>(in, dialogs));
}
