/*
 * Builds two dialogs of check boxes that say which differences between names are to be ignored.
 * The first one converts between its boxes and a CleaningSet by position, with boxes() as the
 * single place that fixes the order; SetParams and GetParams both walk that list. The second has
 * no such conversion and leaves its boxes to be set and read directly.
 */
#include "comparison/ui/TCompareNameResursDialog1.h"

#include "platform/ui/ButtonRow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

// The parent owns the box and deletes it, so the dialogs keep plain pointers.
QCheckBox* box(QWidget* parent, const char* name, const QString& caption, bool checked)
{
    auto* b = new QCheckBox(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setChecked(checked);
    return b;
}

// The Latin H and K first, the Cyrillic Н and К after them.
const QString kEngToRus = QStringLiteral("не различать английские H, K и русские \u041D, \u041A");

} // namespace

TCompareNameResursDialog1::TCompareNameResursDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("CompareNameResursDialog1"));
    setWindowTitle(QStringLiteral("Параметры сравнения наименований"));
    RegisterCheckBox1 = box(this, "RegisterCheckBox1", QStringLiteral("без учета регистра"), true);
    ProbelCheckBox1 = box(this, "ProbelCheckBox1", QStringLiteral("без учета пробелов"), true);
    CommaCheckBox1 = box(this, "CommaCheckBox1", QStringLiteral("без учета знаков препинания"), true);
    EngToRusCheckBox1 = box(this, "EngToRusCheckBox1", kEngToRus, true);
    // This box and the next start unticked, unlike the four before them; SetParams overrides all
    // six.
    DefisTireCheckBox1 =
        box(this, "DefisTireCheckBox1", QStringLiteral("не различать дефисы и тире разной кодировки"), false);
    KavjichkiCheckBox1 =
        box(this, "KavjichkiCheckBox1", QStringLiteral("не различать кавычки разной кодировки"), false);
    auto* layout = new QVBoxLayout(this);
    // boxes() copies the member pointers, so it must be called after all six boxes exist; earlier
    // it would return nulls.
    for (QCheckBox* b : boxes())
        layout->addWidget(b);
    layout->addLayout(ui::AcceptCancelHelpRow(this, OkButton1, CancelButton1, HelpButton1));
    setSizeGripEnabled(false);
}

// The order here is the index order of CleaningSet: position 0 is the letter case, position 3 the
// Latin and Cyrillic letters, position 5 the quote marks. Reordering it changes the meaning of
// sets kept by callers, and the coloured markers of the parameters dialog, which are named in the
// same order, would no longer match.
std::array<QCheckBox*, 6> TCompareNameResursDialog1::boxes() const
{
    return {RegisterCheckBox1, ProbelCheckBox1,    CommaCheckBox1,
            EngToRusCheckBox1, DefisTireCheckBox1, KavjichkiCheckBox1};
}

void TCompareNameResursDialog1::SetParams(const CleaningSet& set)
{
    const auto b = boxes();
    for (size_t i = 0; i < b.size(); ++i)
        b[i]->setChecked(set[i]);
}

CleaningSet TCompareNameResursDialog1::GetParams() const
{
    CleaningSet set{};
    const auto b = boxes();
    for (size_t i = 0; i < b.size(); ++i)
        set[i] = b[i]->isChecked();
    return set;
}

// The four shared switches sit in a group box that is also their parent; the switch about units
// stands below it as a child of the dialog.
TSravnitNormaNameDialog1::TSravnitNormaNameDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("SravnitNormaNameDialog1"));
    setWindowTitle(QStringLiteral("Настройка параметров сравнения наименований материалов и машин"));
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("GroupBox2"));
    RegisterCheckBox1 = box(group, "RegisterCheckBox1", QStringLiteral("без учета регистра"), true);
    ProbelCheckBox1 = box(group, "ProbelCheckBox1", QStringLiteral("без учета пробелов"), true);
    CommaCheckBox1 = box(group, "CommaCheckBox1", QStringLiteral("без учета знаков препинания"), true);
    EngToRusCheckBox1 = box(group, "EngToRusCheckBox1", kEngToRus, true);
    auto* inGroup = new QVBoxLayout(group);
    for (QCheckBox* b : {RegisterCheckBox1, ProbelCheckBox1, CommaCheckBox1, EngToRusCheckBox1})
        inGroup->addWidget(b);
    CompareEdIzmCheckBox1 =
        box(this, "CompareEdIzmCheckBox1",
            QStringLiteral("Не учитывать нормативы с одинаковыми наименованиями и разными ед. изм."), false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(CompareEdIzmCheckBox1);
    layout->addLayout(ui::AcceptCancelHelpRow(this, OkButton1, CancelButton1, HelpButton1));
}
