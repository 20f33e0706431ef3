#include "contents/InstallKniga.h"

#include "contents/BookViews.h"
#include "contents/TForm1KnigaTabs.h"
#include "ground/Installation.h"
#include "openbase/BaseChoosers.h"
#include "openbase/Navigator.h"

void InstallKniga(Installation& in)
{
    // The ports its commands cannot work without.
    in.require<BookViews>();
    in.require<Navigator>();
    in.require<SbornikChooser>();
    TForm1& form = in.form();
    TForm1View& view = in.view();
    in.keep(form.Base.Subscribe(
        [&form, &view](const BaseNotice& n) {
            if (n.kind == BaseNotice::Kind::Opened)
                TForm1KnigaTabs(form, view).KnigaIDOnBaseOpened();
            else if (n.kind == BaseNotice::Kind::Closing)
                TForm1KnigaTabs(form, view).ClearKnigaID();
        },
        OpenBase::Place::First));
    form.Hooks.SbornikChooserClosed.push_back([&form, &view] { TForm1KnigaTabs(form, view).RefillKnigaID(); });
}
