/*
 * Presents the resource components as check boxes and converts them to and from a flag array. The
 * order returned by boxes() ties SetParams and GetParams together: index i stands for the same box
 * in both. Each user click, and each change made by SetParams, leads to UpdateOkButton, which
 * looks at all the boxes again.
 */
#include "regions/ui/TCheckResursDialog1.h"

#include "platform/ui/ButtonRow.h"
#include "platform/ui/Named.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

TCheckResursDialog1::TCheckResursDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("CheckResursDialog1"));
    setWindowTitle(QStringLiteral("Выбор типа ресурсов"));
    const auto box = [this](const char* name, const char* hint) {
        auto* b = ui::named(new QCheckBox(this), name);
        b->setToolTip(QString::fromUtf8(hint));
        // `clicked` comes from the user only; setChecked does not raise it, which is why SetParams
        // calls UpdateOkButton itself.
        connect(b, &QCheckBox::clicked, this, &TCheckResursDialog1::UpdateOkButton);
        return b;
    };
    C1ZatratyTrudaCheckBox1 = box("C1ZatratyTrudaCheckBox1", "Стоимость человеко-часа");
    C1MashineCheckBox1 = box("C1MashineCheckBox1", "Стоимость эксплуатации машин");
    C2MashineCheckBox1 = box("C2MashineCheckBox1", "в т.ч. оплата труда механизаторов");
    C1MaterialsCheckBox1 = box("C1MaterialsCheckBox1", "Сметная цена");
    C2MaterialsCheckBox1 = box("C2MaterialsCheckBox1", "Отпускная цена");
    C1PreyskurantCheckBox1 = box("C1PreyskurantCheckBox1", "Отпускная цена");
    C2PreyskurantCheckBox1 = box("C2PreyskurantCheckBox1", "Отпускная цена");

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("С1"), this), 0, 1, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("С2"), this), 0, 2, Qt::AlignCenter);
    // A null c2 means the row has no box under the second heading, so its cell stays empty and the
    // loop must test the pointer.
    const struct {
        const char16_t* label;
        QCheckBox* c1;
        QCheckBox* c2;
    } rows[] = {{u"Зар. плата:", C1ZatratyTrudaCheckBox1, nullptr},
                {u"Машины:", C1MashineCheckBox1, C2MashineCheckBox1},
                {u"Материалы:", C1MaterialsCheckBox1, C2MaterialsCheckBox1},
                {u"Прейскуранты:", C1PreyskurantCheckBox1, C2PreyskurantCheckBox1}};
    // Row 0 holds the two column headings.
    int row = 1;
    for (const auto& r : rows) {
        const QString label = QString::fromUtf16(r.label);
        grid->addWidget(new QLabel(label, this), row, 0);
        grid->addWidget(r.c1, row, 1, Qt::AlignCenter);
        r.c1->setAccessibleName(label + QStringLiteral(" С1"));
        if (r.c2) {
            grid->addWidget(r.c2, row, 2, Qt::AlignCenter);
            r.c2->setAccessibleName(label + QStringLiteral(" С2"));
        }
        ++row;
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    // OkButton1 is set here, so UpdateOkButton must not run earlier in the constructor.
    layout->addLayout(ui::AcceptCancelHelpRow(this, OkButton1, CancelButton1, HelpButton1));
    OkButton1->setDefault(false);
    // The size hint is only meaningful once the layout holds all its widgets, so this stays last.
    setFixedSize(sizeHint());
}

// The order must match that of Components. If kComponents grew without a new box here, the spare
// entries would be null and the loops below would dereference them.
std::array<QCheckBox*, PriceFieldsDialogPort::kComponents> TCheckResursDialog1::boxes() const
{
    return {C1ZatratyTrudaCheckBox1, C1MashineCheckBox1,     C2MashineCheckBox1,    C1MaterialsCheckBox1,
            C2MaterialsCheckBox1,    C1PreyskurantCheckBox1, C2PreyskurantCheckBox1};
}

void TCheckResursDialog1::SetParams(const PriceFieldsDialogPort::Components& flags)
{
    const auto all = boxes();
    for (size_t i = 0; i < all.size(); ++i) {
        // A box already in the wanted state is skipped and does not touch the button.
        if (all[i]->isChecked() == flags[i])
            continue;
        all[i]->setChecked(flags[i]);
        UpdateOkButton();
    }
}

PriceFieldsDialogPort::Components TCheckResursDialog1::GetParams() const
{
    PriceFieldsDialogPort::Components flags{};
    const auto all = boxes();
    for (size_t i = 0; i < all.size(); ++i)
        flags[i] = all[i]->isChecked();
    return flags;
}

void TCheckResursDialog1::UpdateOkButton()
{
    bool any = false;
    for (QCheckBox* b : boxes())
        any = any || b->isChecked();
    // Recomputed from all the boxes instead of counted, so the result does not depend on the order
    // of changes: with two boxes on, clearing one keeps the button enabled, and clearing the other
    // disables it.
    OkButton1->setEnabled(any);
}
