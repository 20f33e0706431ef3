#pragma once
// The price-file checks and the base checks that the checks of the prices
// run: provided by the subsystems of the checks; the items that need them
// stay disabled while nobody provides it.

#include <QString>

class QIODevice;

namespace dbf {
class Table;
}

class PriceChecks {
public:
    virtual ~PriceChecks() = default;

    struct CenaFileOptions {
        bool korzina = false;       // basket positions too
        bool zayavka = false;       // request positions too
        bool abstractCodes = false; // the materials Сxxx-9xxx
    };
    // TForm1::CheckCenaFile: checks the price file (folder with a trailing
    // separator, table name) for the current region by kind (27 transport
    // calculations, 28 abstract materials); each finding is a numbered line of
    // the protocol (number raised per line), filesWithFindings raised when the
    // file gave one. ktr: the transport calculations for kind 27, else null.
    // False when the file cannot be opened.
    virtual bool CheckCenaFile(const QString& folder, const QString& table, int kind, const CenaFileOptions& options,
                               QIODevice& protocol, int& number, int& filesWithFindings, dbf::Table* ktr) = 0;
    // TForm1::CheckCenaFiles: the price-file check with its own files,
    // options and protocol (29: negative and incorrect prices).
    virtual void CheckCenaFiles(int kind) = 0;
    // TForm1::RunCheckNB: the numbered base check, its protocol shown.
    virtual void RunCheckNB(int number) = 0;
};
