#include "contents/InstallKniga.h"

#include "contents/BookViews.h"
#include "contents/TForm1KnigaTabs.h"
#include "ground/Installation.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Hooks.h"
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
    in.keep(PartOf<MainWindowState>(form).Base.Subscribe(
        [&form, &view](const BaseNotice& n) {
            if (n.kind == BaseNotice::Kind::Opened)
                TForm1KnigaTabs(form, view).KnigaIDOnBaseOpened();
            else if (n.kind == BaseNotice::Kind::Closing)
                TForm1KnigaTabs(form, view).ClearKnigaID();
        },
        OpenBase::Place::First));
    PartOf<TForm1Hooks>(form).SbornikChooserClosed.push_back(
        [&form, &view] { TForm1KnigaTabs(form, view).RefillKnigaID(); });
}
