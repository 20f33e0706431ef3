/*
 * Collects two index files, a tolerance and a print option, and lets them out after OK has checked
 * them. The picked paths live in m_source and m_etalon while the dialog is open, and m_params
 * keeps the last set or accepted values until every check has passed. SetParams has to run before
 * the dialog is shown if stored values are to appear. A file is checked when it is picked, which
 * merely warns, and again on OK, which decides.
 */
#include "indices/ui/TCompareFileIndexsesDialog1.h"
#include "core/ui/NumberBox.h"

#include "core/ui/PointOnly.h"
#include "indices/IndexFileFields.h"
#include "indices/ui/IndexFileDialog.h"
#include "platform/base/StoredPath.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Named.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Spliced into the message of `fits` between "Выбранный" and "индексный файл", so the words must
// agree with those in form.
const QString kSourceKind = QStringLiteral("проверяемый");
const QString kEtalonKind = QStringLiteral("эталонный");

const QString kCaption = QStringLiteral("Сравнение двух индексных файлов");

// A warning captioned with the dialog's caption; the dialog stays open.
void refuse(const QString& text)
{
    ui::messageBox(text, kCaption, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
}

} // namespace

TCompareFileIndexsesDialog1::TCompareFileIndexsesDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("CompareFileIndexsesDialog1"));
    setWindowTitle(kCaption);
    SourceButton1 = ui::named(new QPushButton(QStringLiteral("Проверяемый индексный файл >>"), this), "SourceButton1");
    SourcePanel1 = ui::named(new QLabel(this), "SourcePanel1");
    SourcePanel1->setAccessibleName(QStringLiteral("Проверяемый индексный файл"));
    EtalonButton1 = ui::named(new QPushButton(QStringLiteral("Эталонный индексный файл >>"), this), "EtalonButton1");
    EtalonPanel1 = ui::named(new QLabel(this), "EtalonPanel1");
    EtalonPanel1->setAccessibleName(QStringLiteral("Эталонный индексный файл"));
    for (QLabel* panel : {SourcePanel1, EtalonPanel1}) {
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setMinimumWidth(420);
    }
    auto* procentLabel = new QLabel(QStringLiteral("Процент расхождения значений индексов:"), this);
    ProcentCenaEdit1 = ui::named(new QLineEdit(this), "ProcentCenaEdit1");
    procentLabel->setBuddy(ProcentCenaEdit1);
    TypedNumber tolerance;
    // An empty tolerance box is accepted.
    tolerance.empty = true;
    numberbox::Declare(ProcentCenaEdit1, tolerance);
    PrintFormaCheckBox1 =
        ui::named(new QCheckBox(QStringLiteral("Печать выходной формы"), this), "PrintFormaCheckBox1");
    OkButton1 = ui::named(new QPushButton(QStringLiteral("Принять"), this), "OkButton1");
    OkButton1->setDefault(true);
    CancelButton1 = ui::named(new QPushButton(QStringLiteral("Отменить"), this), "CancelButton1");
    HelpButton1 = ui::named(new QPushButton(QStringLiteral("Справка"), this), "HelpButton1");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SourceButton1, 0, Qt::AlignLeft);
    layout->addWidget(SourcePanel1);
    layout->addWidget(EtalonButton1, 0, Qt::AlignLeft);
    layout->addWidget(EtalonPanel1);
    auto* procent = new QHBoxLayout;
    procent->addWidget(procentLabel);
    procent->addWidget(ProcentCenaEdit1);
    layout->addLayout(procent);
    layout->addWidget(PrintFormaCheckBox1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkButton1);
    buttons->addWidget(HelpButton1);
    buttons->addWidget(CancelButton1);
    layout->addLayout(buttons);

    PointOnly(ProcentCenaEdit1);
    // `choose` gets the path member by reference and stores the pick straight into it.
    connect(SourceButton1, &QPushButton::clicked, this, [this] { choose(SourcePanel1, m_source, kSourceKind); });
    connect(EtalonButton1, &QPushButton::clicked, this, [this] { choose(EtalonPanel1, m_etalon, kEtalonKind); });
    connect(OkButton1, &QPushButton::clicked, this, &TCompareFileIndexsesDialog1::OkButton1Click);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
}

// The paths go into both m_params and the working members: the first stays as given until OK, the
// second follows each pick.
void TCompareFileIndexsesDialog1::SetParams(const CompareFileIndexsesParams& params)
{
    m_params = params;
    m_source = params.SourceFile;
    m_etalon = params.EtalonFile;
    showPath(SourcePanel1, m_source);
    showPath(EtalonPanel1, m_etalon);
    ProcentCenaEdit1->setText(params.Procent);
    PrintFormaCheckBox1->setChecked(params.PrintForma);
}

void TCompareFileIndexsesDialog1::showPath(QLabel* panel, const QString& path)
{
    // The leading blank is a margin for the eye and is trimmed off again for the tooltip, which
    // helps with a path wider than the panel.
    panel->setText(u' ' + path);
    panel->setToolTip(panel->text().trimmed());
    // The path is resolved for the existence test alone; the panel shows it as stored, in red when
    // there is no such file.
    const bool exists = QFileInfo(StoredPath::resolve(path)).isFile();
    panel->setStyleSheet(exists ? QStringLiteral("color: black;") : QStringLiteral("color: red;"));
}

void TCompareFileIndexsesDialog1::choose(QLabel* panel, QString& path, const QString& kind)
{
    const QString chosen = ChooseIndexFile(this, path);
    // A cancelled dialog keeps the earlier path and its colour.
    if (chosen.isEmpty())
        return;
    // Stored before the check, so a file that does not fit stays visible as the choice. The result
    // of `fits` is not used here, since its box is the whole effect; OkButton1Click repeats the
    // test and then refuses.
    path = chosen;
    showPath(panel, path);
    fits(path, kind);
}

bool TCompareFileIndexsesDialog1::fits(const QString& path, const QString& kind)
{
    switch (indices::HasIndexFields(path, indices::CompareFields(), 1)) {
    case indices::FieldsCheck::Missing:
        // No box is shown by this method in this case; the file is just refused.
        return false;
    case indices::FieldsCheck::Lacking:
        refuse(QStringLiteral("Выбранный ") + kind +
               QStringLiteral(" индексный файл не соответствует структуре индексного файла!"));
        return false;
    case indices::FieldsCheck::Fits:
        break;
    }
    return true;
}

void TCompareFileIndexsesDialog1::OkButton1Click()
{
    // The tests run from cheap to costly: empty paths, then equal paths, then opening the files,
    // and the tolerance last. The first failure returns and the dialog stays open.
    const QString source = m_source.trimmed();
    const QString etalon = m_etalon.trimmed();
    if (source.isEmpty())
        return refuse(QStringLiteral("Не выбран исходный файл!"));
    if (etalon.isEmpty())
        return refuse(QStringLiteral("Не выбран эталонный файл!"));
    // Compared as text without regard to case, so "IND.DBF" and "ind.dbf" count as one file.
    if (source.compare(etalon, Qt::CaseInsensitive) == 0)
        return refuse(QStringLiteral("Необходимо выбрать два разных индексных файла!"));
    // The reference file is not examined until the checked file has passed, so the user deals with
    // one file at a time.
    if (!fits(source, kSourceKind) || !fits(etalon, kEtalonKind))
        return;
    // No value means that the entry was refused; the dialog stays open for a correction.
    const std::optional<QString> procent = numberbox::Text(ProcentCenaEdit1, windowTitle());
    if (!procent)
        return;
    // Nothing is stored before this point, so GetParams gives either the old values or a complete
    // new set, with the paths trimmed.
    m_params.SourceFile = source;
    m_params.EtalonFile = etalon;
    m_params.Procent = *procent;
    m_params.PrintForma = PrintFormaCheckBox1->isChecked();
    accept();
}
