#pragma once
// What the parameters dialog of the two-base comparison enables for the
// states of its check boxes, and its check of the tolerance on acceptance.

#include "comparison/CompareSettings.h"

#include <QString>

#include <array>

struct CompareParamsEnabled {
    // The picture of each kind box (unit rates, materials, machines, labour,
    // price lists) when checked, its shadow when not.
    std::array<bool, 5> kindPicture{};
    bool ok = false;
    bool materialsCxxx9xxx = false;
    // Enabled with any kind.
    bool compareCena = false, compareSost = false, compareName = false, compareEdIzm = false, compareOpred = false,
         compareKodOKP = false, compareAlterSourceKod = false, compareVersion = false,
         outputResursNotInOthersNB = false, inputInProtocolZeroCena = false, addDeleteVedZeroInKod = false,
         useFileSootEtal = false, noUsedKorzina = false, noUsedZayavka = false, checkVersion = false;
    bool chistkaName = false;
    bool chistkaEdIzm = false, noUchetKratnyeEdIzm = false, noUseLastComma = false;
    bool compareSostavRabot = false, compareTableName = false, chistkaSostavRabot = false, chistkaTable = false;
    bool version = false; // the version text and its chooser button
    bool compareKodGSMMasine = false, compareRublSost = false;
    bool tolerance = false; // its label, text and kind
    bool compareOnlyC1 = false;
    bool compareOglavl = true;
    bool operator==(const CompareParamsEnabled&) const = default;
};

// The controls enabled for the checked states.
CompareParamsEnabled EnabledControls(const CompareSettings& checked);

// The tolerance kinds of the dialog's list; -1 when none is chosen.
enum class ToleranceItem { None = -1, Percent = 0, Coefficient = 1 };

// The warning that keeps the dialog open, empty when the tolerance text
// is accepted for the chosen kind.
QString ToleranceWarning(const QString& text, ToleranceItem item);
