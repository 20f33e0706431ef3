/*
 * Collects the parameters of a price calculation: an index number, one of four resource ranges and
 * a switch. The caller's values go in through SetParams, Execute runs the dialog, and GetParams
 * hands back m_params. The index, the range kind and the switch reach m_params only when
 * OkButton1Click accepts them, while the contents nodes are written there as soon as the chooser
 * returns. The second range button, the chooser button and the caption panel are kept in step by
 * UpdateOglavlButton.
 */
#include "regions/ui/TSelectDiapasonNBDialog1.h"
#include "core/ui/NumberBox.h"

#include "platform/ui/ButtonRow.h"
#include "platform/ui/Choice.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Named.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

TSelectDiapasonNBDialog1::TSelectDiapasonNBDialog1(ChooseOglavl chooseOglavl, QWidget* owner)
    : QDialog(owner), m_chooseOglavl(std::move(chooseOglavl))
{
    setObjectName(QStringLiteral("SelectDiapasonNBDialog1"));
    setWindowTitle(QStringLiteral("Параметры расчета цен ресурсов"));
    Label1 = ui::named(new QLabel(QStringLiteral("Индекс:"), this), "Label1");
    IndexEdit1 = ui::named(new QLineEdit(this), "IndexEdit1");
    Label1->setBuddy(IndexEdit1);
    IndexEdit1->setAccessibleName(QStringLiteral("Индекс"));
    numberbox::Declare(IndexEdit1, TypedNumber{});
    // textEdited comes only from the user's typing, so the setText below does not call this
    // handler again. Replacing one character by one keeps the length, so the old caret position
    // still fits: "12,5" with the caret at 3 becomes "12.5" with the caret at 3. Without restoring
    // it, setText would leave the caret at the end.
    connect(IndexEdit1, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!text.contains(u','))
            return;
        const int caret = IndexEdit1->cursorPosition();
        IndexEdit1->setText(QString(text).replace(u',', u'.'));
        IndexEdit1->setCursorPosition(caret);
    });

    auto* range = ui::named(new QGroupBox(QStringLiteral("Диапазон ресурсов"), this), "GroupBox1");
    AllNBRadioButton1 = ui::named(new QRadioButton(QStringLiteral("Вся нормативная база"), range), "AllNBRadioButton1");
    TekSbornikRadioButton1 =
        ui::named(new QRadioButton(QStringLiteral("Текущий сборник"), range), "TekSbornikRadioButton1");
    OglavlRadioButton1 = ui::named(new QRadioButton(QStringLiteral("По оглавлению"), range), "OglavlRadioButton1");
    SelectPositionRadioButton1 =
        ui::named(new QRadioButton(QStringLiteral("По выделенным позициям"), range), "SelectPositionRadioButton1");
    ui::Choice(this, {AllNBRadioButton1, TekSbornikRadioButton1, OglavlRadioButton1, SelectPositionRadioButton1});
    OglavlSpeedButton1 = ui::named(new QPushButton(QStringLiteral("Выбор оглавления >>"), range), "OglavlSpeedButton1");
    OglavlenieNamePanel1 = ui::named(new QLabel(range), "OglavlenieNamePanel1");
    OglavlenieNamePanel1->setFrameShape(QFrame::Panel);
    OglavlenieNamePanel1->setFrameShadow(QFrame::Sunken);
    auto* rangeLayout = new QVBoxLayout(range);
    for (QWidget* w :
         std::initializer_list<QWidget*>{AllNBRadioButton1, TekSbornikRadioButton1, OglavlRadioButton1,
                                         SelectPositionRadioButton1, OglavlSpeedButton1, OglavlenieNamePanel1})
        rangeLayout->addWidget(w);
    // clicked is not emitted by setChecked, so a choice made in code does not refresh the contents
    // button; Execute does that before the dialog shows.
    for (QRadioButton* b : {AllNBRadioButton1, TekSbornikRadioButton1, OglavlRadioButton1, SelectPositionRadioButton1})
        connect(b, &QRadioButton::clicked, this, &TSelectDiapasonNBDialog1::UpdateOglavlButton);
    connect(OglavlSpeedButton1, &QPushButton::clicked, this, &TSelectDiapasonNBDialog1::OglavlSpeedButton1Click);

    auto* options = ui::named(new QGroupBox(QStringLiteral("Параметры"), this), "GroupBox2");
    SaveOnlyZeroCenaCheckBox1 =
        ui::named(new QCheckBox(QStringLiteral("Заполнять только ресурсы с нулевыми ценами в НБ"), options),
                  "SaveOnlyZeroCenaCheckBox1");
    (new QVBoxLayout(options))->addWidget(SaveOnlyZeroCenaCheckBox1);

    auto* layout = new QVBoxLayout(this);
    auto* index = new QHBoxLayout;
    index->addWidget(Label1);
    index->addWidget(IndexEdit1);
    layout->addLayout(index);
    layout->addWidget(range);
    layout->addWidget(options);
    // The accept action is OkButton1Click rather than accept(), so its checks decide whether the
    // dialog closes.
    layout->addLayout(
        ui::AcceptCancelHelpRow(this, OkButton1, CancelButton1, HelpButton1, [this] { OkButton1Click(); }));
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [] {});
    // The window follows the size hint of its layout and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TSelectDiapasonNBDialog1::SetParams(const PriceCommandsDialogPort::Diapason& params)
{
    // Copies the whole structure, so the nodes passed in stay in m_params until the chooser
    // replaces them.
    m_params = params;
    IndexEdit1->setText(params.index);
    // The position in this array is the range kind: it must keep the same order as the numbers
    // given out in OkButton1Click.
    QRadioButton* buttons[] = {AllNBRadioButton1, TekSbornikRadioButton1, OglavlRadioButton1,
                               SelectPositionRadioButton1};
    // Qt does not let the checked button of an auto-exclusive group be unchecked, so the
    // exclusivity is lifted for the moment of clearing.
    for (QRadioButton* b : buttons)
        b->setAutoExclusive(false), b->setChecked(false), b->setAutoExclusive(true);
    // A stored kind the dialog does not offer: the whole base.
    buttons[params.vid >= 0 && params.vid <= 3 ? params.vid : 0]->setChecked(true);
    SaveOnlyZeroCenaCheckBox1->setChecked(params.onlyZero);
}

void TSelectDiapasonNBDialog1::UpdateOglavlButton()
{
    // The contents button works only while the contents range is checked; the caption stays
    // visible but turns grey for the other ranges.
    const bool on = OglavlRadioButton1->isChecked();
    OglavlSpeedButton1->setEnabled(on);
    QPalette p = OglavlenieNamePanel1->palette();
    p.setColor(QPalette::WindowText, on ? QColor(Qt::black) : QColor(0xc0, 0xc0, 0xc0));
    OglavlenieNamePanel1->setPalette(p);
}

void TSelectDiapasonNBDialog1::OglavlSpeedButton1Click()
{
    std::vector<QByteArray> nodes;
    QString caption;
    // An empty chooser function counts as nothing chosen instead of being called, which would
    // throw.
    const bool chosen = m_chooseOglavl && m_chooseOglavl(nodes, caption);
    m_params.nodes = nodes;
    OglavlenieNamePanel1->clear();
    OglavlenieNamePanel1->setToolTip(QString());
    if (!chosen)
        return;
    // The space only sets the text off from the panel's frame; the tooltip carries the caption as
    // it came.
    OglavlenieNamePanel1->setText(u' ' + caption);
    OglavlenieNamePanel1->setToolTip(caption);
    m_oglavlChosen = true;
    UpdateOglavlButton();
}

void TSelectDiapasonNBDialog1::OkButton1Click()
{
    // Both checks come before any write to the index, kind or switch, and a failed one returns
    // without accept(), so the dialog stays open for a correction.
    if (OglavlRadioButton1->isChecked() && !m_oglavlChosen) {
        ui::messageBox(QStringLiteral("Не выбрано оглавление!"), windowTitle(), ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning);
        return;
    }
    const std::optional<QString> index = numberbox::Text(IndexEdit1, windowTitle());
    if (!index)
        return;
    m_params.index = *index;
    // The first checked button gives the number, and none of the three checked means 0, the whole
    // base. With the contents range checked, for example, vid becomes 2, which SetParams maps back
    // to the same button.
    m_params.vid = TekSbornikRadioButton1->isChecked()       ? 1
                   : OglavlRadioButton1->isChecked()         ? 2
                   : SelectPositionRadioButton1->isChecked() ? 3
                                                             : 0;
    m_params.onlyZero = SaveOnlyZeroCenaCheckBox1->isChecked();
    accept();
}

int TSelectDiapasonNBDialog1::Execute()
{
    UpdateOglavlButton();
    return ui::execDialog(*this);
}
