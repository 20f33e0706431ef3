#pragma once
// PriceChecks over this folder's price-file checks and the numbered base
// checks: kind 28 of one price file, the price-file command of a kind (its
// dialogs given by the window), and the numbered checks.

#include "regions/PriceChecks.h"

#include <functional>

class NumberedChecks;
class TForm1;

class PriceChecksPort final : public PriceChecks {
public:
    // cenaFiles: the whole price-file command of a kind, with its dialogs.
    PriceChecksPort(TForm1& form, NumberedChecks& numbered, std::function<void(int kind)> cenaFiles)
        : m_form(form), m_numbered(numbered), m_cenaFiles(std::move(cenaFiles))
    {
    }

    // Kinds 27 (over `ktr`) and 28 only; false for another kind and for a file that cannot be opened.
    bool CheckCenaFile(const QString& folder, const QString& table, int kind, const CenaFileOptions& options,
                       QIODevice& protocol, int& number, int& filesWithFindings, dbf::Table* ktr) override;
    void CheckCenaFiles(int kind) override { m_cenaFiles(kind); }
    void RunCheckNB(int number) override;

private:
    TForm1& m_form;
    NumberedChecks& m_numbered;
    std::function<void(int)> m_cenaFiles;
};
