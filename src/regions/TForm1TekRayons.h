#pragma once
// Regions for current prices: "По одному району для каждого базисного..."
// (one for every base-price region) and "Задать произвольное количество..."
// (N zones of the current region). The new regions point to their base-price
// region through RAYON_BASE, carry the period in their name and PERIOD_W, and
// get empty field groups but for K2_R, NR_PRC_ and SP_PRC_ of their source.
// Questions first; then rayon.dbf (RAYON_BASE and PERIOD_W made when missing),
// the price files and the transport calculations in one guard and undo step.

#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "regions/TForm1CloneRayons.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class TForm1;
class MainWindowState;

class RegionsDialogPort;

class TForm1TekRayons {
public:
    explicit TForm1TekRayons(TForm1& form)
        : m_form(form), m_state(PartOf<MainWindowState>(form)), m_regions(PartOf<RegionState>(form))
    {
    }

    // "Количество районов" asked in its input box until a whole number
    // (TypedNumber) or Cancel; nullopt when cancelled or left blank.
    static std::optional<int> AskCount();

    // Codes no new region may take (upper case): every region's RAYON,
    // RAYON_X and POYAS.
    QSet<QString> TakenCodes() const;
    // The first free code of T0..T9, D0..D9, B0..B9, A0..A9; empty when none
    // is. A code is free when it is not taken, fits `width` and its field
    // names fit.
    static QString FindFreeRayonCode(const QSet<QString>& taken, int width);
    // "T" + the code without its leading "0" when that is free, else the first
    // free code of the forty.
    static QString MakeTekRayonCode(const QString& base, const QSet<QString>& taken, int width);

    struct NewRayon {
        RayonPair pair;
        int zona = 0; // 1.. for the zones of one region, 0 for one region a base region
    };
    // The new regions for `sources` (base-price regions only; current-price
    // ones are passed over), codes taken in turn. Stops at the first region
    // without a free code, `failed` set.
    QList<NewRayon> PlanTekRayons(const std::vector<RegionState::sRayon>& sources, bool zones, bool& failed) const;
    // The name of a new region: the source's name cut to the field's width
    // less 12, the period (or "период не задан") in brackets, the zone.
    static QString TekRayonName(const QString& name, int width, const QString& period, int zona);

    // The change (questions asked before): true when it was made.
    bool AddTekRayons(const QList<NewRayon>& plan, const QString& period, bool cloneCalcs) const;
    // Inside the caller's guard: RAYON_BASE as wide as RAYON and PERIOD_W made
    // or widened, then the rows appended.
    static void AppendTekRayonRows(const QString& rayonPath, const QList<NewRayon>& plan, const QString& period);

    void AddTekRayonItem1Click();
    void AddTekRayonsForSingleBaseRayonItem1Click();

    // "Клонирование района с текущими ценами...": regions typed row by row,
    // each a copy of a chosen region with its values, its period and its
    // RAYON_BASE (the clone of a current-price region belongs to the same
    // base-price region).
    struct stCloneRayon {
        QString naim;
        QString kodRayon;
        QString rayon; // the new code
        QString period;
        QString srcKod;   // the source as shown
        QString srcRayon; // the source's code
    };
    // The refusal of the rows, or empty: the checks of new regions (a
    // period is a cell to fill as well).
    QString CheckCloneRows(const QList<stCloneRayon>& rows) const;
    // The generator of names, region codes and periods: months ("январь"
    // .. "декабрь") or quarters ("I" .. "IV", "1" .. "4").
    static const QStringList& MonthNames();
    static const QStringList& QuarterTexts();
    // "ноябрь 2024 г.", "№квартала IV 2024 г.".
    static QString PeriodText(bool quarters, const QString& text, const QString& year);
    // The year's third and fourth characters and the month in two digits,
    // the quarter "I".."IV" itself or "_" and the quarter "1".."4"; empty
    // for a text of neither list.
    static QString MakeKodRayonByPeriod(const QString& year, const QString& text);
    // The following month or quarter, the year one more after the last;
    // a text of neither list stays, and so does the year.
    static void NextPeriod(QString& text, QString& year);
    // The name a generated row starts from: the region `srcRayon`'s, or
    // without one the base's only base-price region's (empty when there
    // are none or several).
    QString GeneratedBaseName(const QString& srcRayon) const;
    // The rows' names, region codes and periods from the first period on.
    void GeneratePeriods(QList<stCloneRayon>& rows, bool quarters, QString text, QString year) const;
    // `count` free codes of the forty into `codes`; else the refusal.
    QString FreeCloneCodes(int count, QStringList& codes) const;
    QList<RayonPair> ClonePairs(const QList<stCloneRayon>& rows) const;
    // The change (questions asked before): true when it was made.
    bool CloneRayonForTekCena(const QList<stCloneRayon>& rows, bool cloneCalcs) const;
    // The number asked (a base holds at most 50 rows of rayon.dbf after it),
    // the dialog, the field check (refused: the number is asked again).
    void CloneRayonForTekCenaItem1Click(RegionsDialogPort& dialogs) const;

private:
    // The period, then the change and its closing box; `caption` the box's
    // text before the count.
    void run(const std::vector<RegionState::sRayon>& sources, bool zones, const QString& closing) const;

    TForm1& m_form;
    MainWindowState& m_state;
    RegionState& m_regions;
};
