#pragma once
// The dialogs of the price-file checks for tests: the files ticked by their
// letters in the choice dialog ("ceglmopxztu"), every position counted
// (basket, request and abstract materials), and the numbered base checks,
// which these checks never run.
#include "checks/InstallChecks.h"
#include "positions/ViewDialogPort.h"
#include "pricechecks/CenaFileCheck.h"

#include <gtest/gtest.h>

#include <QByteArrayView>

namespace testing_support {

class TickedFiles final : public ViewDialogPort {
public:
    explicit TickedFiles(QByteArrayView letters)
    {
        for (char c : letters)
            ticks[size_t(QByteArrayView("ceglmopxztu").indexOf(c))] = true;
    }
    bool runCheckCenaDialog(std::array<bool, kPriceFilePlaces>& checked) override
    {
        checked = ticks;
        return true;
    }
    std::array<bool, kPriceFilePlaces> ticks{};
};

class EveryPosition final : public CenaOptionsPort {
public:
    bool runCenaOptions(SravnitCenaOptions& options) override
    {
        options.korzina = options.zayavka = options.cxxx9 = true;
        return true;
    }
};

struct NoNumberedChecks final : NumberedChecks {
    void RunCheckNB(int) override { ADD_FAILURE() << "a numbered check ran"; }
};

} // namespace testing_support
