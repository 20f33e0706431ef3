#pragma once
// The arithmetic of the position editor's cost pages, without widgets: codes
// and units of the fuel rows, amounts from percentages, transport and storage
// split out of the prices, the lists of the material page and the expected
// estimate price C1 of each kind.

#include <QString>
#include <QStringList>

#include <optional>

class TAddResursCalc {
public:
    // The code trimmed with its first character upper-cased ("" stays "").
    static QString PrepareKod(const QString& code);
    // The leading digits of a unit name and the word after them, both trimmed,
    // the word cut before a blank: "100 м3" -> "100", "м3"; "т" -> "", "т".
    static void SplitUnitText(const QString& unit, QString& number, QString& word);
    // The factor from one unit name to another: the ratio of their numbers
    // (below 1e-10, or none, counts as 1), times 0.001 from кг to т and 1000
    // from т to кг. False for different words (factor keeps the ratio).
    static bool GetUnitFactor(const QString& from, const QString& to, long double& factor);

    // A number typed into a box: trimmed, "," read as "."; 0 when not a number.
    static long double ReadNumber(const QString& text);

    // halfAwayTolerant(base × percentage × 0.01, 2).
    static long double GetValueByProcent(long double base, long double percentage);
    // halfAwayTolerant((release price + transport) × percentage × 0.01, 2).
    static long double GetZSRByProcent(long double c2, long double transport, long double percentage);

    // Storage and transport contained in an estimate price c1 over a release
    // price c2 at the storage percentage p: storage = halfAwayTolerant(c1 × p × 0.01 /
    // (p × 0.01 + 1), 2), transport = c1 - c2 - storage. None when the
    // storage is not below c1 - c2 (then kSplitWarning is shown).
    struct TransportSklad {
        long double sklad = 0;
        long double transport = 0;
    };
    static std::optional<TransportSklad> SplitTransportSklad(long double c1, long double c2, long double p);
    static const QString kSplitWarning;

    // The storage percentage list of the material page: "0.75", "1.2", "2"
    // and the stored percentage (long format, "" for 0) when it differs from
    // each by more than 1e-8.
    static QStringList SkladProcentList(long double stored);
    // The cargo classes "I".."IV" and the stored class when it is none of them.
    static QStringList KlassGruzaList(const QString& stored);
    // The long number format: at most 7 decimals, trailing zeros cut, "" for 0.
    static QString LongFormat(long double value);

    // ---- the expected estimate price C1 ----
    // What the editor shows, numbers as typed (read by ReadNumber).
    struct C1Inputs {
        QString kod;
        bool gesnSubType1 = false; // base type "G" with SubTypeNB "1"
        QString c2, c3, c5;
        // transport positions
        QString ukrNR, ukrSP;
        bool vklNRSP = false; // "НР и СП включены в прямые затраты"
        // materials
        QString skladRash, transportRash;
        // machines: the cost parts, the five fuel costs, overhead and profit
        QString amort, rto, zamenaBCh, smazMat, perebaz;
        QString fuel[5];
        QString nr, sp;
        // labour of the tariff grid: the coefficient and the price of З0-0001
        QString tarifKoeff;
        long double tarifZ0 = 0;
        // enlarged norms: the price the calculation engine gives, when it can
        std::optional<long double> ukrupnenka;
    };
    // The C1 the other amounts imply, by the code's first letter; none when
    // the kind has no rule (or its condition fails).
    static std::optional<long double> CalcC1(const C1Inputs& in);
    // The C1 of a labour position of the tariff grid from its coefficient:
    // halfAwayTolerant(P × k, 2); none outside base G of sub-type 1, for З1000-0001
    // and for an empty coefficient.
    static std::optional<long double> CalcTarifC1(const C1Inputs& in);
    // The colour and hint of C1_Edit1: nothing to do (no expected value, or
    // an enlarged norm), else red with the computed value in the hint when
    // the typed C1 departs from it by more than 1e-7, black without a hint.
    struct C1Check {
        bool apply = false;
        bool red = false;
        QString hint;
    };
    static C1Check CheckC1(const C1Inputs& in, const QString& c1, const QString& moneyUnit);
};
