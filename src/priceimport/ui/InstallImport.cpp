#include "priceimport/ui/InstallImport.h"

#include "priceimport/TForm1CalcCenaMashine.h"
#include "priceimport/TForm1ImportTekCena.h"
#include "priceimport/ui/ImportDialogs.h"
#include "window/TForm1Window.h"

void InstallImport(TForm1Window& w)
{
    TForm1& form = w.form();
    auto& dialogs = w.keep(std::make_unique<ImportDialogs>(form, &w));
    w.connectItem(QStringLiteral("ImportCenaFormatKLM1"),
                  [&form, &dialogs] { TForm1ImportTekCena(form).ImportCenaFormatKLM1Click(dialogs); });
    w.connectItem(QStringLiteral("CalcCenaMashineItem1"),
                  [&form, &dialogs] { TForm1CalcCenaMashine(form).CalcCenaMashineItem1Click(dialogs); });
}
