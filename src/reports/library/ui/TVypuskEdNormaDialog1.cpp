#include "reports/library/ui/TVypuskEdNormaDialog1.h"

#include "core/WResurs.h"
#include "platform/base/CodePage.h"
#include "platform/ui/Choice.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"
#include "reports/library/ui/DialogRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace dialog_rows;

TVypuskEdNormaDialog1::TVypuskEdNormaDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TVypuskEdNormaDialog1"));
    setWindowTitle(QStringLiteral("Параметры выпуска единичных расценок"));
    m_files = [](QWidget* parent) {
        return QFileDialog::getOpenFileName(parent, QString(), QString(), QStringLiteral("(*.dbf)"));
    };
    auto* layout = new QVBoxLayout(this);

    auto* oglavl = new QGroupBox(QStringLiteral("Оглавление"), this);
    auto* ol = new QVBoxLayout(oglavl);
    OglavlSpeedButton1 = smallButton(QStringLiteral("Выбор оглавления >>"), {}, oglavl);
    OglavlenieNamePanel1 = panel(oglavl);
    PrintOglavlCheckBox1 = new QCheckBox(QStringLiteral("Печатать оглавление"), oglavl);
    NoPrintFirstPositionOglavlCheckBox1 =
        new QCheckBox(QStringLiteral("Не учитывать первую позицию оглавления"), oglavl);
    MoreReportsCheckBox1 = new QCheckBox(QStringLiteral("Печатать каждый сборник"), oglavl);
    MoreReportsLabel1 = new QLabel(QStringLiteral("в отдельный файл"), oglavl);
    MoreReportsLabel1->installEventFilter(this);
    inRow(ol, {OglavlSpeedButton1, OglavlenieNamePanel1});
    inRow(ol, {PrintOglavlCheckBox1});
    inRow(ol, {NoPrintFirstPositionOglavlCheckBox1});
    inRow(ol, {MoreReportsCheckBox1, MoreReportsLabel1});
    layout->addWidget(oglavl);

    auto* filters = new QGroupBox(QStringLiteral("Фильтрация вывода"), this);
    auto* fl = new QVBoxLayout(filters);
    CheckVersionCheckBox1 = new QCheckBox(QStringLiteral("Фильтровать по номерам версий:"), filters);
    VersionEdit1 = new QLineEdit(filters);
    VersionButton1 = smallButton(QStringLiteral("..."), QStringLiteral("Выбрать из списка"), filters);
    FileFilterCheckBox1 = new QCheckBox(QStringLiteral("Использовать файл с фильтром по кодам:"), filters);
    FileFilterPanel1 = panel(filters);
    FileFlterSpeedButton1 = smallButton(QStringLiteral("..."), QStringLiteral("Выбор файла"), filters);
    OutZeroC1CheckBox1 = new QCheckBox(QStringLiteral("при нулевом значении С1"), filters);
    OutNoZeroC1CheckBox1 = new QCheckBox(QStringLiteral("при ненулевом значении С1"), filters);
    inRow(fl, {CheckVersionCheckBox1, VersionEdit1, VersionButton1});
    inRow(fl, {FileFilterCheckBox1, FileFilterPanel1, FileFlterSpeedButton1});
    inRow(fl, {new QLabel(QStringLiteral("Выводить позиции:"), filters), OutZeroC1CheckBox1, OutNoZeroC1CheckBox1});
    layout->addWidget(filters);

    auto* look = new QGroupBox(QStringLiteral("Визуализация вывода"), this);
    auto* ll = new QVBoxLayout(look);
    MarkerCheckBox1 = new QCheckBox(look);
    MarkerCheckBox1->setToolTip(QStringLiteral("Помечать позиции"));
    auto* with = new QGroupBox(QStringLiteral("Чем помечать позиции"), look);
    auto* wl = new QVBoxLayout(with);
    ColorMarkerRadioButton1 = new QRadioButton(QStringLiteral("Цветом"), with);
    KodMarkerRadioButton1 = new QRadioButton(QStringLiteral("Добавлять к кодам:"), with);
    ui::Choice(this, {ColorMarkerRadioButton1, KodMarkerRadioButton1});
    KodMarkerEdit1 = new QLineEdit(with);
    inRow(wl, {ColorMarkerRadioButton1});
    inRow(wl, {KodMarkerRadioButton1, KodMarkerEdit1});
    auto* mark = new QGroupBox(QStringLiteral("Помечать позиции"), look);
    auto* mlay = new QVBoxLayout(mark);
    VersionMarkerCheckBox1 = new QCheckBox(QStringLiteral("По номерам версий:"), mark);
    VersionEdit2 = new QLineEdit(mark);
    VersionButton2 = smallButton(QStringLiteral("..."), QStringLiteral("Выбрать из списка"), mark);
    StatusMarkerCheckBox1 = new QCheckBox(QStringLiteral("По  статусу:"), mark);
    StatusComboBox1 = new QComboBox(mark);
    StatusComboBox1->addItems(
        {QStringLiteral("Заявочные"), QStringLiteral("Корзиночные"), QStringLiteral("Ресурсы-представители")});
    inRow(mlay, {VersionMarkerCheckBox1, VersionEdit2, VersionButton2});
    inRow(mlay, {StatusMarkerCheckBox1, StatusComboBox1});
    FullNameCheckBox1 = new QCheckBox(QStringLiteral("Выделять общую часть наименования"), look);
    AddDvoetochieCheckBox1 = new QCheckBox(QStringLiteral("добавлять двоеточие к общей части"), look);
    auto* kod = new QGroupBox(QStringLiteral("Вывод шифра в"), look);
    auto* kl = new QVBoxLayout(kod);
    KodKLMRadioButton1 = new QRadioButton(QStringLiteral("формате КЛМ"), kod);
    KodGESNRadioButton1 = new QRadioButton(QStringLiteral("альтернативной кодировке"), kod);
    KodSourceRadioButton1 = new QRadioButton(QStringLiteral("исходной кодировке"), kod);
    ui::Choice(this, {KodKLMRadioButton1, KodGESNRadioButton1, KodSourceRadioButton1});
    inRow(kl, {KodKLMRadioButton1, KodGESNRadioButton1, KodSourceRadioButton1});
    inRow(ll, {MarkerCheckBox1});
    ll->addWidget(with);
    ll->addWidget(mark);
    inRow(ll, {FullNameCheckBox1, AddDvoetochieCheckBox1});
    ll->addWidget(kod);
    layout->addWidget(look);

    auto* table = new QGroupBox(QStringLiteral("Наименование таблицы"), this);
    auto* tl = new QVBoxLayout(table);
    TablePrefixCheckBox1 = new QCheckBox(QStringLiteral("Префикс  +"), table);
    TableKodCheckBox1 = new QCheckBox(QStringLiteral("Код  +"), table);
    TableCommaCheckBox1 = new QCheckBox(QStringLiteral("Точка +"), table);
    TableNameCheckBox1 = new QCheckBox(QStringLiteral("Наименование"), table);
    TableNameUpperCheckBox1 = new QCheckBox(QStringLiteral("Заглавными буквами"), table);
    inRow(tl,
          {TablePrefixCheckBox1, TableKodCheckBox1, TableCommaCheckBox1, TableNameCheckBox1, TableNameUpperCheckBox1});
    layout->addWidget(table);
    table->setVisible(false);

    OkButton1 = new QPushButton(QStringLiteral("Принять"), this);
    OkButton1->setDefault(true);
    CancelButton1 = new QPushButton(QStringLiteral("Отменить"), this);
    HelpButton1 = new QPushButton(QStringLiteral("Справка"), this);
    for (QPushButton* b : {CancelButton1, HelpButton1})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {OkButton1, CancelButton1, HelpButton1})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    for (QCheckBox* b : {FileFilterCheckBox1, CheckVersionCheckBox1, FullNameCheckBox1, MarkerCheckBox1,
                         VersionMarkerCheckBox1, StatusMarkerCheckBox1, PrintOglavlCheckBox1, TableKodCheckBox1})
        connect(b, &QCheckBox::toggled, this, [this] { UpdateControls(); });
    for (QRadioButton* r : {ColorMarkerRadioButton1, KodMarkerRadioButton1})
        connect(r, &QRadioButton::toggled, this, [this] { UpdateControls(); });
    connect(VersionButton1, &QPushButton::clicked, this, [this] { VersionButtonClick(VersionEdit1); });
    connect(VersionButton2, &QPushButton::clicked, this, [this] { VersionButtonClick(VersionEdit2); });
    connect(FileFlterSpeedButton1, &QPushButton::clicked, this, [this] { FileFlterSpeedButton1Click(); });
    connect(OglavlSpeedButton1, &QPushButton::clicked, this, [this] { OglavlSpeedButton1Click(); });
    connect(OkButton1, &QPushButton::clicked, this, [this] { OkButton1Click(); });
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
}

void TVypuskEdNormaDialog1::SetChoosers(VersionChooser versions, ContentsChooser contents, FileChooser files)
{
    m_versions = std::move(versions);
    m_contents = std::move(contents);
    if (files)
        m_files = std::move(files);
}

void TVypuskEdNormaDialog1::SetOglavlSelection(const VypuskOglavlChoice& choice)
{
    m_choice = choice;
    showChoice();
}

void TVypuskEdNormaDialog1::SetBaseParams(const QString& baseFolder, const QString& baseType, const QString& iniFile,
                                          int kind)
{
    m_baseFolder = baseFolder;
    m_baseType = baseType;
    m_iniFile = iniFile;
    m_kind = kind;
}

void TVypuskEdNormaDialog1::ResetOglavlenie()
{
    m_choice = VypuskOglavlChoice();
    showChoice();
}

void TVypuskEdNormaDialog1::showChoice()
{
    OglavlenieNamePanel1->setText(m_choice.caption);
    OglavlenieNamePanel1->setToolTip(m_choice.hint);
}

int TVypuskEdNormaDialog1::Execute()
{
    FormActivate();
    return ui::execDialog(*this);
}

void TVypuskEdNormaDialog1::FormActivate()
{
    const reporttree::VypuskEdNormaParams p = reporttree::VypuskEdNormaParams::Read(m_iniFile, 0);
    CheckVersionCheckBox1->setChecked(p.checkVersion);
    VersionEdit1->setText(p.strVersion);
    FileFilterCheckBox1->setChecked(p.useFileFilter);
    FileFilterPanel1->setText(p.fileFilterName);
    FullNameCheckBox1->setChecked(p.fullName);
    AddDvoetochieCheckBox1->setChecked(p.addDvoetochie);
    MarkerCheckBox1->setChecked(p.marker);
    (p.colorMarker ? ColorMarkerRadioButton1 : KodMarkerRadioButton1)->setChecked(true);
    KodMarkerEdit1->setText(p.kodMarker);
    VersionMarkerCheckBox1->setChecked(p.versionMarker);
    StatusMarkerCheckBox1->setChecked(p.statusMarker);
    VersionEdit2->setText(p.strVersionMarker);
    StatusComboBox1->setCurrentIndex(p.statusIndex >= 0 && p.statusIndex <= 2 ? p.statusIndex : -1);
    (p.kodGesn == 1   ? KodGESNRadioButton1
     : p.kodGesn == 2 ? KodSourceRadioButton1
                      : KodKLMRadioButton1)
        ->setChecked(true);
    TableNameUpperCheckBox1->setChecked(p.tableNameUpper);
    OutNoZeroC1CheckBox1->setChecked(p.outNoZeroC1);
    OutZeroC1CheckBox1->setChecked(p.outZeroC1);
    PrintOglavlCheckBox1->setChecked(p.printOglavl);
    NoPrintFirstPositionOglavlCheckBox1->setChecked(p.noPrintFirstPositionOglavl);
    MoreReportsCheckBox1->setChecked(p.moreReports);
    const bool fixed = m_kind == 1 || m_kind == 2;
    TablePrefixCheckBox1->setChecked(fixed || p.tablePrefix);
    TableKodCheckBox1->setChecked(fixed || p.tableKod);
    TableCommaCheckBox1->setChecked(!fixed && p.tableComma);
    TableNameCheckBox1->setChecked(fixed || p.tableName);
    for (QCheckBox* b : {TablePrefixCheckBox1, TableKodCheckBox1, TableCommaCheckBox1, TableNameCheckBox1})
        b->setEnabled(!fixed);
    UpdateControls();
}

void TVypuskEdNormaDialog1::UpdateControls()
{
    VersionEdit1->setEnabled(CheckVersionCheckBox1->isChecked());
    VersionButton1->setEnabled(CheckVersionCheckBox1->isChecked());
    FileFlterSpeedButton1->setEnabled(FileFilterCheckBox1->isChecked());
    FileFilterPanel1->setStyleSheet(FileFilterCheckBox1->isChecked() ? QStringLiteral("color: black")
                                                                     : QStringLiteral("color: silver"));
    if (!FullNameCheckBox1->isChecked())
        AddDvoetochieCheckBox1->setChecked(false);
    AddDvoetochieCheckBox1->setEnabled(FullNameCheckBox1->isChecked());
    const bool marker = MarkerCheckBox1->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{VersionMarkerCheckBox1, StatusMarkerCheckBox1,
                                                      ColorMarkerRadioButton1, KodMarkerRadioButton1})
        w->setEnabled(marker);
    KodMarkerEdit1->setEnabled(KodMarkerRadioButton1->isEnabled() && KodMarkerRadioButton1->isChecked());
    const bool byVersion = VersionMarkerCheckBox1->isEnabled() && VersionMarkerCheckBox1->isChecked();
    VersionEdit2->setEnabled(byVersion);
    VersionButton2->setEnabled(byVersion);
    StatusComboBox1->setEnabled(StatusMarkerCheckBox1->isEnabled() && StatusMarkerCheckBox1->isChecked());
    NoPrintFirstPositionOglavlCheckBox1->setEnabled(PrintOglavlCheckBox1->isChecked());
    if (m_kind == 1 || m_kind == 2)
        return;
    TableCommaCheckBox1->setEnabled(TableKodCheckBox1->isChecked());
    if (!TableCommaCheckBox1->isEnabled())
        TableCommaCheckBox1->setChecked(false);
}

reporttree::VypuskEdNormaParams TVypuskEdNormaDialog1::Params() const
{
    reporttree::VypuskEdNormaParams p;
    p.checkVersion = CheckVersionCheckBox1->isChecked();
    p.strVersion = VersionEdit1->text();
    p.useFileFilter = FileFilterCheckBox1->isChecked();
    p.fileFilterName = FileFilterPanel1->text().trimmed();
    p.fullName = FullNameCheckBox1->isChecked();
    p.addDvoetochie = AddDvoetochieCheckBox1->isChecked();
    p.marker = MarkerCheckBox1->isChecked();
    p.colorMarker = ColorMarkerRadioButton1->isChecked();
    p.kodMarker = KodMarkerEdit1->text();
    p.versionMarker = VersionMarkerCheckBox1->isChecked();
    p.statusMarker = StatusMarkerCheckBox1->isChecked();
    p.strVersionMarker = VersionEdit2->text();
    p.statusIndex = StatusComboBox1->currentIndex();
    p.kodGesn = KodGESNRadioButton1->isChecked() ? 1 : KodSourceRadioButton1->isChecked() ? 2 : 0;
    p.tablePrefix = TablePrefixCheckBox1->isChecked();
    p.tableKod = TableKodCheckBox1->isChecked();
    p.tableComma = TableCommaCheckBox1->isChecked();
    p.tableName = TableNameCheckBox1->isChecked();
    p.tableNameUpper = TableNameUpperCheckBox1->isChecked();
    p.outNoZeroC1 = OutNoZeroC1CheckBox1->isChecked();
    p.outZeroC1 = OutZeroC1CheckBox1->isChecked();
    p.printOglavl = PrintOglavlCheckBox1->isChecked();
    p.noPrintFirstPositionOglavl = NoPrintFirstPositionOglavlCheckBox1->isChecked();
    p.moreReports = MoreReportsCheckBox1->isChecked();
    return p;
}

void TVypuskEdNormaDialog1::OkButton1Click()
{
    Params().Write(m_iniFile, m_kind);
    accept();
}

void TVypuskEdNormaDialog1::OglavlSpeedButton1Click()
{
    if (!m_contents)
        return;
    const ContentsResult r = m_contents(this);
    if (!r.selected || r.outcome != 1)
        return; // the choice stays as it was
    if (m_kind == 0 && WResurs::IsKodT(CodePage::fromOem(r.id)) && r.level == 0) {
        ui::messageBox(QStringLiteral("Сборники перевозок нельзя выпускать с выбранного уровня!"), windowTitle(),
                       ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        m_choice.chosen = false;
        return;
    }
    m_choice.chosen = true;
    m_choice.id = r.id;
    m_choice.nodes = r.nodes;
    m_choice.caption = u' ' + r.caption;
    m_choice.hint = r.caption;
    showChoice();
    UpdateControls();
}

void TVypuskEdNormaDialog1::VersionButtonClick(QLineEdit* edit)
{
    QString selection = edit->text();
    if (m_versions && m_versions(this, m_baseFolder, selection))
        edit->setText(selection);
}

void TVypuskEdNormaDialog1::FileFlterSpeedButton1Click()
{
    const QString path = m_files ? m_files(this) : QString();
    if (!path.isEmpty())
        FileFilterPanel1->setText(path);
}

bool TVypuskEdNormaDialog1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == MoreReportsLabel1 && event->type() == QEvent::MouseButtonRelease) {
        MoreReportsCheckBox1->toggle();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
