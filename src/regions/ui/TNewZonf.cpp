/*
 * Creates a new zone for the current region: a dbf file in the ZON folder and a row in the table
 * of zones. The constructor reads that table once, filling the template list and, in the same
 * order, m_files with the file names. OkButton1Click checks the input, then has
 * ZonaCommands::AddZona run the work: an empty file is made from the first zone's layout, copyRows
 * fills it if a template is wanted, and appendZonaRow registers the zone. The dialog closes only
 * when all of this succeeds.
 */
#include "regions/ui/TNewZonf.h"

#include "regions/ZonaCommands.h"

#include "core/TaskModalBox.h"
#include "core/WDbfFile.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/DbfError.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Choice.h"
#include "platform/ui/DialogRunner.h"
#include "regions/model/RayonRecord.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("Создание файла зоны");

// Joins base folder, ZON and file name, adding a separator only where one is lacking: "C:\NB" and
// "5-A1.dbf" give "C:\NB\ZON\5-A1.dbf". An empty base folder gives a relative path. The result has
// backslashes, so it goes through StoredPath::resolve before a QFileInfo sees it.
QString zonaFolderFile(const QString& baseFolder, const QString& file)
{
    QString folder = baseFolder;
    if (!folder.isEmpty() && !folder.endsWith(u'\\') && !folder.endsWith(u'/'))
        folder += u'\\';
    return folder + QStringLiteral("ZON\\") + file.trimmed();
}

} // namespace

TNewZonf::TNewZonf(TForm1& form, QWidget* owner)
    : QDialog(owner), m_form(form), m_state(PartOf<MainWindowState>(form)), m_regions(PartOf<RegionState>(form))
{
    setObjectName(QStringLiteral("NewZonf"));
    const QString title = QStringLiteral("Создание новой зоны");

    LabeledEdit1 = new QLineEdit(this);
    LabeledEdit1->setObjectName(QStringLiteral("LabeledEdit1"));
    LabeledEdit1->setMaxLength(5);
    LabeledEdit1->installEventFilter(this);
    LabeledEdit2 = new QLineEdit(this);
    LabeledEdit2->setObjectName(QStringLiteral("LabeledEdit2"));
    LabeledEdit2->setMaxLength(30);
    RadioButton1 = new QRadioButton(QStringLiteral("Пустой"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("Использовать шаблон"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    ui::Choice(this, {RadioButton1, RadioButton2});
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEnabled(false);
    ui::MakeAcceptCancelHelp(this, OkButton1, CancelButton1, HelpButton1);

    auto* form1 = new QFormLayout;
    form1->addRow(QStringLiteral("Имя файла"), LabeledEdit1);
    form1->addRow(QStringLiteral("Название"), LabeledEdit2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form1);
    layout->addWidget(RadioButton1);
    layout->addWidget(RadioButton2);
    layout->addWidget(ComboBox1);
    layout->addLayout(ui::RightAlignedRow({OkButton1, CancelButton1, HelpButton1}));

    // The template list can be used only while the template button is on; it starts disabled
    // because RadioButton1 is checked first.
    connect(RadioButton2, &QRadioButton::toggled, ComboBox1, &QComboBox::setEnabled);
    connect(OkButton1, &QPushButton::clicked, this, &TNewZonf::OkButton1Click);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);

    WDbfFile::TablePtr zona;
    if (WDbfFile().Open(zona, prices::ZonaFilePath(m_state.Install.PathNB), 1)) {
        for (zona->First(); !zona->Eof(); zona->Next()) {
            // Each row adds one entry here and one to the combo box, so combo index i belongs to
            // m_files[i]; skipping or sorting in only one of them would copy the wrong zone. A row
            // with region 5 and zone A1 gives "5-A1.dbf".
            m_files << prices::FieldText(*zona, "RAYON") + u'-' + prices::FieldText(*zona, "ZONA") +
                           QStringLiteral(".dbf");
            ComboBox1->addItem(prices::RowName(*zona));
        }
        WDbfFile().Close(zona);
    }
    if (ComboBox1->count() > 0)
        ComboBox1->setCurrentIndex(0);
    setWindowTitle(title + QStringLiteral(" для района №") + m_regions.CurRayon.RAYON + QStringLiteral(" : ") +
                   m_regions.CurRayon.Naim);
}

int TNewZonf::Execute()
{
    return ui::execDialog(*this);
}

// Compares explicit ranges because QChar::isLetterOrNumber would also admit Cyrillic letters.
bool TNewZonf::IsFileNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
}

bool TNewZonf::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == LabeledEdit1 && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Keys without printable text, such as arrows, Enter and Backspace, must pass through, or
        // the field could not be edited.
        if (!text.isEmpty() && text.at(0).isPrint() && !IsFileNameChar(text.at(0))) {
            LabeledEdit1->backspace();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Appends the rows of one zone file to another. Both tables are closed on every return path,
// including the one where only the first could be opened.
bool TNewZonf::copyRows(const QString& fromPath, const QString& toPath)
{
    WDbfFile file;
    WDbfFile::TablePtr from;
    WDbfFile::TablePtr to;
    if (!file.Open(from, fromPath, 1))
        return false;
    if (!file.Open(to, toPath, 1)) {
        file.Close(from);
        return false;
    }
    bool ok = true;
    try {
        // Fields are matched by position, not by name. The target has the first zone's layout
        // while the source may be another zone, so the counts can differ: with 12 and 10 fields
        // only the first 10 are copied.
        const int count = std::min(from->FieldCount(), to->FieldCount());
        for (from->First(); !from->Eof(); from->Next()) {
            to->Append();
            for (int i = 0; i < count; ++i)
                to->Fields(i)->SetAsString(from->Fields(i)->Bytes());
            to->Post();
        }
    } catch (const dbf::DbfError& e) {
        // An error between Append and Post leaves a half-filled row, which is dropped before the
        // table is closed.
        if (to->State() != dbf::DataSetState::Browse)
            to->Cancel();
        showTaskModalBox(e.Message(), kCaption);
        ok = false;
    }
    file.Close(to);
    file.Close(from);
    return ok;
}

bool TNewZonf::appendZonaRow(const QString& zona, const QString& name)
{
    WDbfFile file;
    WDbfFile::TablePtr table;
    if (!file.Open(table, prices::ZonaFilePath(m_state.Install.PathNB), 1))
        return false;
    bool ok = true;
    try {
        table->Append();
        // The region number is stored with a blank in front, so 5 becomes " 5"; zonaFolderFile
        // trims the file names built from such a value.
        table->FieldByName(u"RAYON").SetAsText(QStringLiteral(" ") + m_regions.CurRayon.RAYON);
        table->FieldByName(u"ZONA").SetAsText(zona);
        table->FieldByName(u"NAIM").SetAsText(name);
        // Not every table needs to have NAIM_W: FindField gives null for a missing field, and the
        // name then goes into NAIM alone.
        if (dbf::Field* naimW = table->FindField(u"NAIM_W"))
            naimW->SetAsText(name, dbf::TextCodec::Ansi);
        table->Post();
    } catch (const dbf::DbfError& e) {
        if (table->State() != dbf::DataSetState::Browse)
            table->Cancel();
        showTaskModalBox(e.Message(), kCaption);
        ok = false;
    }
    file.Close(table);
    return ok;
}

void TNewZonf::OkButton1Click()
{
    const QString zona = LabeledEdit1->text().trimmed();
    const QString name = LabeledEdit2->text().trimmed();
    if (zona.isEmpty()) {
        showTaskModalBox(QStringLiteral("Задайте имя файла создаваемой зоны (не более 5 символов)"), kCaption);
        return;
    }
    if (name.isEmpty()) {
        showTaskModalBox(QStringLiteral("Задайте название создаваемой зоны (не более 30 символов)"), kCaption);
        return;
    }
    // The list is also empty when the table of zones could not be opened. The test must stay ahead
    // of m_files.first(), which needs an entry.
    if (m_files.isEmpty()) {
        showTaskModalBox(QStringLiteral("Нет ни одной зоны, по образцу которой можно создать файл новой зоны."),
                         kCaption);
        return;
    }
    // The file name uses the zone in capitals: region 5 and "a1" give "5-A1.dbf".
    const QString target = zonaFolderFile(m_state.Install.PathNB, m_regions.CurRayon.RAYON.trimmed() + u'-' +
                                                                      zona.toUpper() + QStringLiteral(".dbf"));
    // Refusing here keeps an existing zone's file from being replaced by the empty copy.
    if (QFileInfo(StoredPath::resolve(target)).exists()) {
        showTaskModalBox(QStringLiteral("Файл зоны уже существует: ") + target, kCaption);
        return;
    }
    // The new file takes the layout of the first zone's, empty.
    const QString model = zonaFolderFile(m_state.Install.PathNB, m_files.first());
    // The steps run inside AddZona and report through the returned bool; each failure returns
    // false, which leaves the dialog open. The table row comes last, so a zone whose file could
    // not be made or filled is not listed.
    const bool done = ZonaCommands(m_form).AddZona([&] {
        if (!QFileInfo(StoredPath::resolve(model)).isFile()) {
            showTaskModalBox(QStringLiteral("Файл шаблона не существует: ") + model, kCaption);
            return false;
        }
        try {
            ZonaCommands::CreateEmptyCopy(StoredPath::resolve(model), StoredPath::resolve(target));
        } catch (const dbf::DbfError&) {
            showTaskModalBox(QStringLiteral("Ошибка при копировании файла: ") + model + QStringLiteral(" в ") + target +
                                 u'!',
                             kCaption);
            return false;
        }
        // Without the template choice the new file stays empty. The index test covers a combo box
        // with no selection.
        if (RadioButton2->isChecked() && ComboBox1->currentIndex() >= 0 &&
            !copyRows(zonaFolderFile(m_state.Install.PathNB, m_files.value(ComboBox1->currentIndex())), target))
            return false;
        return appendZonaRow(zona, name);
    });
    if (done)
        accept();
}
