/*
 * Ties the contents checks to the collection type ranges: each TForm1Oglavl made here resolves
 * types through one callback.
 */
#include "mainwindow/view/TForm1OglavlCheck.h"

#include "ground/TForm1.h"
#include "mainwindow/sbornik/TForm1Sbornik.h"

#include <memory>
#include <optional>

TForm1Oglavl MakeOglavl(TForm1& form)
{
    // The ranges are built once, on first use.
    auto types = std::make_shared<std::optional<TSbornicTypeDiapason<QByteArray>>>();
    // Copies of the callback share the ranges; the form is held by reference and must outlive
    // them.
    return TForm1Oglavl(form, [&form, types](const QByteArray& tip, const QByteArray& sbor) {
        if (!*types)
            *types = TForm1Sbornik(form).SbornicTypes();
        uint8_t type = 0;
        (*types)->GetType(TForm1Sbornik::DiapasonCode(tip, sbor), type);
        return int(type);
    });
}

void CheckOglavlAtOpening(TForm1& form)
{
    TForm1Oglavl oglavl = MakeOglavl(form);
    oglavl.CheckOglavlStructure();
    oglavl.CheckOglavlFormat(form.Base.BaseFolder().str(), form.Install.TipNB, true);
}
