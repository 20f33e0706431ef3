#pragma once
// CtOutResPotrebEx ("PotrebResursEh", "Выборка ресурсов расширенная"): the
// extended requirement list of a resource calculation, a table of its own for
// each kind present: workers' labour (as a list, or with "ShowTarif" as the
// table of hourly rates by average grade 1,0 to 6,0), machines, materials and
// kind 5, each under its title and column header; machinists' labour (kind 2)
// is not printed. With equipment held apart, what is counted as equipment
// follows in a table "Оборудование", as in the short list.
//
// In the grade table the costs of one grade add up; a grade outside 1,0 to
// 6,0 is listed after the table, one line "Разряд вне таблицы: <grade>" each.
// Rows, prices and codes as in CtOutResPotreb.

#include "reportengine/CtBaseFormWord.h"

#include <map>

class CtOutResPotrebEx : public CtBaseFormWord {
public:
    CtOutResPotrebEx(ui::Feedback& feedback, const Str::CStr& outFile, CcResCalc* resCalc, CcSmeta* smeta);

    // The three grades of row k (0 to 16) of the grade table, in tenths:
    // 10 + k, 27 + k, 44 + k.
    static int TarifGradeTenths(int row, int column);
    // A grade in tenths as the table looks it up ("2.6") and prints it ("2,6").
    static Str::CStr GradeKey(int tenths);
    static Str::CStr GradeText(int tenths);

    Str::CStr DashIfEmpty(const Str::CStr& text) const;

    bool Run() override;
    void ResetState() override;
    void InitFormInfo() override;
    void SetParamKeys() override;
    void RegisterParams() override;
    void RemoveUnusedParams() override;
    void ApplyPageFormatSuffix() override;
    // Never written by this form's run.
    void PrintTableHeader() override {}
    // WriteSmetaBody: WriteResourceBody.
    void PrintBody(const CcSmeta&) override { WriteResourceBody(); }
    void PrintEnding(const LocalSmetaCalculation::CcKonzovka*, int, bool) override {}
    void BuildRowTemplate(CtPage& page, int, int) override { SetupBodyPage(page, false); }
    // WriteResourceRows.
    void PrintResourceGroup(const CcResCalc& resCalc, unsigned char priceType, CtPage& page, int& counter,
                            bool equipment) override;

    void WriteResourceBody();
    void SetupBodyPage(CtPage& page, bool bold);
    void SetupTarifPage(CtPage& page, bool bold);
    void WriteTarifRows(const CcResCalc& resCalc, unsigned char priceType, CtPage& page, int& counter, bool equipment);
    // A sub-table's title, its columns (key, caption) and their header.
    void WriteHeader(const Str::CStr& title, const std::vector<std::pair<Str::CStr, Str::CStr>>& columns);
    void WriteTrudHeader();
    void WriteTarifHeader();
    void WriteMashineHeader();
    void WriteMaterialHeader(const Str::CStr& title);

    Str::CStr ColKeyKod, ColKeyNaim, ColKeyEI, ColKeyPrSmetnaya, ColKeyPrOtpusknaya;
    Str::CStr ColKeyRazr[3], ColKeyStoim[3];
    Str::CStr CapKod, CapNaim, CapEI, CapPrSmetnaya, CapPrOtpusknaya, CapRazr, CapStoim;
    Str::CStr KeyShowPrOtpusknaya, CapShowPrOtpusknaya;

private:
    bool flag(const char* key) const;
    bool withPrices() const;
    void writeRows(const CcResCalc& calc, unsigned char priceType, int& counter, bool equipment);
};
