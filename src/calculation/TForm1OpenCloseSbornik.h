#pragma once
// "Закрыть сборник..." and "Открыть сборники...": the unit rates of the
// current collection, of every unit-rate collection or the current rate
// closed (priced for every region, the prices written, the resources marked)
// or opened (the closed prices cleared, the resources marked) at once.
//
// Base-price mode (the current region has no base-price region): every
// base-price region of rayon.dbf, no coefficient asked. Current-price mode:
// the regions chosen in the chooser (run only when it was accepted or took
// its one region by itself) and, for the current collection or rate, the
// coefficients asked again until a number is typed ("," read as ".").
//
// One write guard for the run: Cancel in the progress window keeps the
// positions done and says "Выполнение команды прервано.", a failure puts
// every record back under one box. One undo step named "Закрыть сборник" or
// "Открыть сборники"; ChangeCount rises once. The current region and
// collection and the place of the positions table are put back on every way
// out. Resources unpriced in some base-price region go to
// Kalmora\protocol.txt, shown at the end; their prices are read once a run.

#include "calculation/CalculationDialogPort.h"
#include "calculation/TForm1ZakrNormaCena.h"
#include "domain/PositionKey.h"
#include "ground/RegionState.h"

#include <QString>

#include <vector>

class Protocols;
class TForm1;

class TForm1View;

class TForm1OpenCloseSbornik {
public:
    using Koefs = TForm1ZakrNormaCena::Koefs;

    struct Params {
        bool closing = true;
        int NumberSbornik = 0; // 0 the current collection, 1 all collections, 2 the current rate
        bool UchetResurs = true;
        bool PrinuditOtkrSbor = true;
        bool InvertOtkrResurs = false;
        // Region by region for each rate, every resource's prices read
        // afresh and a row's closed prices cleared region by region, as the
        // serial order does; else each rate read once for all regions and
        // priced on worker threads, a row cleared once (the same bytes, for
        // the tests).
        bool referencePath = false;
        // The worker threads of the pricing: -1 as many as the processors
        // allow, 0 none (all on the window thread).
        int threads = -1;
    };
    // How a run ended.
    enum class Outcome { Done, Canceled, Failed, NotRun };

    TForm1OpenCloseSbornik(TForm1& form, TForm1View& view) : m_form(form), m_view(view) {}

    static const QString kCloseStep; // "Закрыть сборник"
    static const QString kOpenStep;  // "Открыть сборники"

    // The regions a run reads prices in: those priced, then their base
    // regions and, when the run marks, every base-price region (the marks'
    // check), each once.
    static std::vector<RegionState::sRayon> ReadRegions(TForm1& form, const std::vector<RegionState::sRayon>& priced,
                                                        bool marks);

    void OpenNormaInSbornikItem1Click(CalculationDialogPort& dialogs, Protocols& protocols)
    {
        OpenCloseSbornik(false, dialogs, protocols);
    }
    void CloseNormaInSbornikItem1Click(CalculationDialogPort& dialogs, Protocols& protocols)
    {
        OpenCloseSbornik(true, dialogs, protocols);
    }
    // The parameters, the regions, the coefficients, then the run; its
    // protocol shown through `protocols`.
    Outcome OpenCloseSbornik(bool closing, CalculationDialogPort& dialogs, Protocols& protocols);

    // The coefficients of a closing of the current collection or rate in
    // current-price mode, asked and stored in the settings file; false when
    // a prompt was cancelled. Elsewhere all are 1.
    bool AskKoefs(Koefs& koefs);

    // The run over the positions (keys as stored) with the region table of
    // its mode; `chosen` is the chooser's list in current-price mode.
    Outcome CalcZakrNormaForRayons(const std::vector<PositionKey>& positions, const Params& params,
                                   const std::vector<RegionState::sRayon>& chosen, const Koefs& koefs,
                                   Protocols& protocols);

    // The positions of a scope: the main list's (scope 0), the current one
    // (scope 2), every unit rate of the base by its first row (scope 1; the
    // kinds Е, Ц, У, Р, Э, К, Б, Т). Each position once, in table order.
    std::vector<PositionKey> ScopeKeys(int scope);

    // A coefficient in the input box "Ввод значения" under `prompt`, offering
    // `value`, asked until a number (TypedNumber, named by the prompt) or
    // Cancel (false); `value` becomes the number.
    static bool AskKoef(const QString& prompt, QString& value);

private:
    // Asks one coefficient, offering the stored one; false on Cancel.
    bool askKoef(const QString& section, const QString& key, const QString& prompt, QString& value);

    TForm1& m_form;
    TForm1View& m_view;
};
