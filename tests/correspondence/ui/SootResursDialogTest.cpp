// "Замена цен у ресурсов" through the modal runner: the reference pair shown
// unless its price is -1000, the source unit red when the units do not match,
// the new price to cents, the coefficient "" / "abc" / "0" refused with the
// focus kept, "2,5" accepted as 2.5, and the three results.

#include "correspondence/ui/TSootResursDialog1.h"

#include "correspondence/UnitMatch.h"
#include "platform/ui/DialogRunner.h"
#include "support/TestUiWidgets.h"
#include "support/WindowInput.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

struct Outcome {
    int result;
    long double koef;
};

Outcome run(soot::EIexTable& units, long double referencePrice, long double koef,
            const std::function<void(TSootResursDialog1&)>& steps, const char* sourceUnit = "1000 кг")
{
    ScopedScriptedWidgets ui;
    TSootResursDialog1 d(units);
    d.SetParams(QStringLiteral("Текущая"), QStringLiteral("Исходная"), QStringLiteral("Цена в НБ \"Ruvudoduv\""),
                QStringLiteral("С101-0001"), QStringLiteral("С101-0002"), QStringLiteral("1 т"),
                QString::fromUtf8(sourceUnit), QStringLiteral("Цемент"), QStringLiteral("Цемент М400"), 100, 10.333L,
                referencePrice, koef);
    ui.dialogs.expect("TSootResursDialog1", [&](QDialog& dialog) {
        EXPECT_TRUE(showActive(dialog));
        steps(d);
        return dialog.result();
    });
    Outcome r;
    r.result = d.Execute();
    r.koef = d.GetKPriv();
    EXPECT_EQ(ui.dialogs.pending(), 0);
    EXPECT_EQ(ui.messages.pending(), 0);
    return r;
}

TEST(SootResursDialog, TheCoefficientIsRefusedUntilItIsANumberOtherThanZero)
{
    soot::EIexTable units;
    const Outcome r = run(units, -1000, 1.5L, [](TSootResursDialog1& d) {
        EXPECT_FALSE(d.NBNameGosEtalPanel1->isVisible());
        EXPECT_FALSE(d.UnitsMatch()) << "1 т and 1000 кг without a pair";
        EXPECT_EQ(d.CenaNewPanel1->text(), " 15.50") << "10.333 × 1.5 = 15.4995, to cents";
        for (const char* refused : {"", "abc", "0"}) {
            SCOPED_TRACE(refused);
            d.KPrivEdit1->setText(QString::fromLatin1(refused));
            ScopedScriptedUi boxes;
            boxes.messages.expect(QString());
            clickOn(d.OkButton1);
            EXPECT_EQ(boxes.messages.pending(), 0);
            EXPECT_TRUE(d.isVisible());
            EXPECT_TRUE(d.KPrivEdit1->hasFocus());
        }
        d.KPrivEdit1->setText(QStringLiteral("2,5"));
        EXPECT_EQ(d.CenaNewPanel1->text(), " 25.83");
        pressKey(Qt::Key_Return);
    });
    EXPECT_EQ(r.result, TSootResursDialog1::Accept);
    EXPECT_EQ(r.koef, 2.5L);
}

TEST(SootResursDialog, SkipAbortAndEscEndTheRunTheirWay)
{
    soot::EIexTable units;
    units.Add(QStringLiteral("1000 кг"), QStringLiteral("т")); // words кг / т: a pair, but 1 and 1000 differ
    const struct {
        const char* what;
        std::function<void(TSootResursDialog1&)> steps;
        int result;
    } cases[] = {
        {"Пропустить", [](TSootResursDialog1& d) { clickOn(d.CancelButton1); }, TSootResursDialog1::Skip},
        {"Прервать процедуру", [](TSootResursDialog1& d) { clickOn(d.AbortButton1); }, TSootResursDialog1::Abort},
        {"Esc", [](TSootResursDialog1&) { pressKey(Qt::Key_Escape); }, TSootResursDialog1::Skip},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(run(units, 0, 1, c.steps).result, c.result);
    }
    // A reference price of 0 shows the pair, a blank coefficient an empty field; "1 кг" meets "1 т" through the
    // pair (the other's word кг, the open base's т, equal numbers).
    run(
        units, 0, 0,
        [](TSootResursDialog1& d) {
            EXPECT_TRUE(d.NBNameGosEtalPanel1->isVisible());
            EXPECT_TRUE(d.KPrivEdit1->text().isEmpty());
            EXPECT_TRUE(d.UnitsMatch());
            clickOn(d.CancelButton1);
        },
        "1 кг");
}

} // namespace
