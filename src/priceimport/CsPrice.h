#pragma once
// The records of a price-list conversion: the setting of one worksheet, one
// converted line, and one entry of the code dictionary.

#include <QString>

// What a worksheet holds and which block of it is read.
struct CsWorkSheet {
    int Kind = 0; // 0 not processed, 1 materials, 2 equipment, 3 machines, 4 salaries
    bool AutoRange = true;
    int LastCol = 0;
    int LastRow = 0;
    int FirstCol = 0;
    int FirstRow = 0;
};

// One price-list code and the base code given to it.
struct CsPrcCode {
    int Sheet = 0; // 0 for an entry read from the dictionary file
    int Row = 0;
    int Col = 0; // the price-list code column of the conversion that made it
    QString PrcCode;
    QString NbCode;
    QString C1;
    QString C2;
};

// One converted line. Prices have "." and two decimals, or are empty.
struct CsPrice {
    int Id = 0;    // from 1, never taken twice by the lines of one converter
    int Sheet = 0; // 0 for salary lines
    int Row = 0;
    QString Kind; // "С", "П", "Х" or "З"
    QString ExcelCode;
    QString Code;
    QString Name;
    QString Unit;
    QString C1;
    QString C2;
    // Why a price cell of the line gave no price (PriceCellProblem); empty
    // when it gave one or the price has no column.
    QString C1Problem;
    QString C2Problem;
    // Why the line is not imported (a price import's row whose code cell
    // gives no code); empty for a line that is.
    QString Refused;
    // What the result grid says of the line: Refused, else the price
    // problems ("C1: …; C2: …"); empty for a line without either.
    QString Reason;
    QString Qual;
    QString Transp;
    QString Storage;
    QString Cargo;
    QString NetMass;
    QString GrossMass;
    QString OPK;
    QString TrScheme;
    QString UnitError;
    CsPrcCode* DictEntry = nullptr; // owned by the dictionary
};
