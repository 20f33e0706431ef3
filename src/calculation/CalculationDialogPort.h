#pragma once
// The dialogs of the calculation front end. The Qt dialogs implement it in
// ui/ (CalculationDialogs), which the install function also provides in
// TForm1::Ports for the price commands of other subsystems; tests script it.

#include "calculation/TCalcSredCena.h"
#include "ground/RegionState.h"

#include <QString>

#include <vector>

class CalculationDialogPort {
public:
    // What the technical-part viewer TTechTDialog1 is given: the position's
    // collection code and the code to look up (both empty without a
    // position), the base's type code, folder (stored form, trailing
    // separator) and its KodAlter flag.
    struct TechTParams {
        QString sKodSbornik;
        QString sKodNorma;
        QString sTipNB;
        QString sPathNB;
        bool bKodAlter = false;
        bool operator==(const TechTParams&) const = default;
    };

    // TCalcParamDialog1 filled (SetParams) and read back (GetParams): the
    // rounding variant (1 rounded, 2 "Методика ДМБ", else not rounded), the
    // precision row shown or not, the precision, the two flags and the base's
    // money unit.
    struct CalcParamValues {
        int variant = 1;
        bool showPrecision = false;
        long double precision = 0;
        bool calcOborud = false;
        QString moneyUnit;
        bool hiPrecision = false;
    };

    // The answers of TOpenCloseNormaDialog1 ("Открыть/закрыть ресурсы").
    struct OpenCloseNormaParams {
        int Which = 2; // 3 all resources С, Х, З; 2 the one typed code
        QString Kod;   // trimmed
        int Mode = 0;  // 0 made accounted, 1 made not accounted
        int Range = 0; // 0 the current collection, 1 all collections
        bool MakeProtocol = false;
    };

    // TParametersOpenCloseSbornikDialog1: given the display codes of the
    // current rate and collection, the settings path, the mode and whether
    // the current region has a base-price region; answers the scope (0 the
    // current collection, 1 all collections, 2 the current rate) and the
    // three flags.
    struct OpenCloseSbornikParams {
        QString kodPosition;
        QString kodSbornik;
        QString iniFile;
        bool close = false;
        bool rayonBase = false;
        int NumberSbornik = 0;
        bool UchetResurs = true;
        bool PrinuditOtkrSbor = true;
        bool InvertOtkrResurs = false;
    };

    virtual ~CalculationDialogPort() = default;

    // Shows the viewer modally.
    virtual void runTechTDialog(const TechTParams& params) = 0;
    // TSelectRayonForCalcCena1Dialog1 over the regions of a base folder, the
    // current region's name shown: true on "Принять" with the one chosen
    // reference region in `etal`.
    virtual bool runSelectRayonForCalcCena1Dialog(const QString& pathNB, const QString& tekRayonName,
                                                  RegionState::sRayon& etal) = 0;
    // TCalcSredCenaDialog1: the settings path and the current base's
    // base-price region with the four lines of the question; true on OK
    // with the answers.
    virtual bool runCalcSredCenaDialog(const QString& iniFile, const RegionState::sRayon& rayonBase,
                                       const QStringList& lines, TCalcSredCena::Answer& answer) = 0;
    // Shows the dialog modally; true on "Принять" with the values read back.
    virtual bool runCalcParamDialog(CalcParamValues& values) = 0;
    // The dialog with its settings (section OpenCloseNorma) loaded; true on
    // OK with the answers (a typed code the parser accepted).
    virtual bool runOpenCloseNormaDialog(OpenCloseNormaParams& params) = 0;
    // The dialog shown modally; true on "Принять" with the answers read
    // back. A world without it answers Cancel.
    virtual bool runParametersOpenCloseSbornikDialog(OpenCloseSbornikParams&) { return false; }
    // TSelectRayonsDialog1 over the current-price regions of the base folder:
    // the regions chosen (in list order) and whether the chooser was
    // accepted or took its one listed region by itself.
    virtual bool runSelectRayonsDialog(const QString& baseFolder, std::vector<RegionState::sRayon>& chosen)
    {
        (void)baseFolder;
        chosen.clear();
        return false;
    }
};
