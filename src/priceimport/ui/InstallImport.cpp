#include "priceimport/ui/InstallImport.h"

#include "priceimport/TForm1AddNewResurs.h"
#include "priceimport/ui/PriceImportDialogs.h"

#include "window/TForm1Window.h"

void InstallImport(TForm1Window& w)
{
    TForm1& form = w.form();
    TForm1View& view = w.view();
    auto& dialogs = w.keep(std::make_unique<PriceImportDialogs>(form, view, &w));
    w.connectItem(QStringLiteral("AddNewResursItem1"),
                  [&form, &view, &dialogs] { TForm1AddNewResurs(form, view).AddNewResursItem1Click(dialogs); });
}
