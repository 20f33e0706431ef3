// The check of typed numbers names a box of the position editor as a person
// reads it on the screen: "12x" typed into every box of every kind of
// position of the demo bases G, M and 4, and saved; each refusal names the
// box by its label or hint, never by an object of the code ("AmortEdit1").

#include "editor/ui/CostPageFixture.h"

#include "ground/StateParts.h"
#include "openbase/TForm1CloseBase.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>

#include <set>

using namespace testing_support;

namespace {

class NumberBoxNames : public cost_pages_test::CostPageFixture {
protected:
    void switchBase(char kind)
    {
        if (options.kind == kind)
            return;
        if (baseOpen())
            TForm1CloseBase(*form, view, *controls).CloseNormBase();
        make(kind);
    }
    // The boxes a person types into on the editor's pages: shown, enabled, not read-only.
    static QStringList typingBoxes(TAddResursDialog1& d)
    {
        QStringList names;
        for (QLineEdit* e : d.findChildren<QLineEdit*>()) {
            const QWidget* parent = e->parentWidget();
            if (e->objectName().isEmpty() || e->isReadOnly() || !e->isEnabled() || !e->isVisibleTo(&d) ||
                qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent))
                continue;
            names << e->objectName();
        }
        return names;
    }
};

TEST_F(NumberBoxNames, EveryRefusedNumberNamesItsBoxByItsLabel)
{
    // An object of the code: a Latin word with digits or an underscore ("RTOEdit1", "NR_PRC_Edit1").
    const QRegularExpression objectWord(QStringLiteral("[A-Za-z_]+[0-9_][A-Za-z0-9_]*"));
    ui.messages.onUnexpected = [](const QString&) {};
    for (const char kind : {'G', 'M', '4'}) {
        switchBase(kind);
        std::set<char> priceKinds;
        for (const basegen::Position& p : plan.positions)
            priceKinds.insert(p.priceKind);
        priceKinds.erase('o');
        for (const char priceKind : priceKinds) {
            SCOPED_TRACE(std::string("base ") + kind + ", price kind " + priceKind);
            openOn(priceKind);
            QStringList boxes;
            expectEditor([&boxes](TAddResursDialog1& d) {
                boxes = typingBoxes(d);
                return int(QDialog::Rejected);
            });
            edit();
            int refused = 0;
            for (const QString& name : boxes) {
                SCOPED_TRACE(name.toStdString());
                const qsizetype before = ui.messages.shown().size();
                expectEditor([&name](TAddResursDialog1& d) {
                    if (auto* e = d.findChild<QLineEdit*>(name))
                        e->setText(QStringLiteral("12x"));
                    d.OkButton1->click();
                    return int(QDialog::Rejected);
                });
                edit();
                for (qsizetype i = before; i < ui.messages.shown().size(); ++i) {
                    const QString text = ui.messages.shown().at(i).text;
                    if (!text.contains(QStringLiteral("12x")))
                        continue;
                    ++refused;
                    EXPECT_FALSE(text.contains(objectWord)) << text.toStdString();
                    EXPECT_FALSE(text.contains(name)) << text.toStdString();
                }
            }
            EXPECT_GT(refused, 0) << "no box refused 12x";
        }
    }
}

TEST_F(NumberBoxNames, TheMachineCostPartsAreNamedByTheirLabels)
{
    for (const auto& [box, label] : {std::pair{"AmortEdit1", "Амортизация"}, std::pair{"RTOEdit1", "Ремонт и ТО"}}) {
        SCOPED_TRACE(box);
        openOn('x');
        ui.messages.expect(QStringLiteral("Значение \"12x\" поля %1 не является числом").arg(QString::fromUtf8(label)));
        expectEditor([box = QString::fromLatin1(box)](TAddResursDialog1& d) {
            d.findChild<QLineEdit*>(box)->setText(QStringLiteral("12x"));
            d.OkButton1->click();
            return int(QDialog::Rejected);
        });
        edit();
        EXPECT_EQ(ui.messages.pending(), 0);
    }
}

} // namespace
