/*
 * Translates between the order of the main window's price tables and that of the choice dialog,
 * using the table's letter as the link.
 */
#include "regions/PriceFilePlaces.h"

#include "ground/MainWindowState.h"
#include "ground/TForm1Settings.h"

namespace price_places {

namespace {
constexpr char kPlaceLetters[] = "ceglmopxztu";
}

int PlaceOfTable(int table)
{
    // Letter "t" gives place 9 and "x" place 7; an unlisted letter gives -1.
    const QChar letter = MainWindowState::PriceLetter(table);
    for (int place = 0; place < ViewDialogPort::kPriceFilePlaces; ++place)
        if (QLatin1Char(kPlaceLetters[place]) == letter)
            return place;
    return -1;
}

Ticks ReadTicks(const QString& iniFile)
{
    Ticks ticks{};
    const TForm1Settings settings(iniFile);
    // Place 0 reads the key Z_POZ_C.
    for (int place = 0; place < ViewDialogPort::kPriceFilePlaces; ++place)
        ticks[size_t(place)] =
            settings.ReadCheckTable(QStringLiteral("Z_POZ_") + QChar::fromLatin1(kPlaceLetters[place]).toUpper());
    return ticks;
}

} // namespace price_places
