/*
 * Shows and edits the properties of one catalogue folder. The constructor builds the widgets,
 * SetParams fills them and keeps the given values for later checks, and the button handlers change
 * only what is on screen. OkButton1Click checks the input and copies it into m_result, then
 * accepts; a failed check leaves the dialog open and m_result as it was. The chosen document lives
 * in m_fileName, and the panel merely displays it.
 */
#include "corrections/ui/TFolderPropertiesDialog1.h"

#include "desk/ui/TCalendarDialog1.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/TListBoxDialog1.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kPropertiesCaption = QStringLiteral("Свойства папки");
// The full wording is what the type list offers and m_result carries, while REGTYPE_Edit1 shows
// the short "СИ". SetParams and NPATypePanel11Click shorten it, and OkButton1Click turns it back.
const QString kReferenceType = QStringLiteral("Справочная информация");

// Leading blanks are kept: " AB  " becomes " AB". Values padded on the right to a field width can
// so be compared with typed ones.
QString rightTrimmed(QString s)
{
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

// Makes the path absolute before comparing, so a relative and a full spelling match. The
// comparison is by text only: links are not followed.
QString folderKey(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath()).toLower();
}

// Hands the widget back with its own type, so creating, naming and storing it fit in one
// expression.
template <typename T> T* withName(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

// The widgets are created without a parent; they get their owner when their layout is attached to
// the dialog or to a group box, and are then deleted with it.
TFolderPropertiesDialog1::TFolderPropertiesDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FolderPropertiesDialog1"));
    setWindowTitle(kPropertiesCaption);
    auto* layout = new QVBoxLayout(this);

    auto* kinds = new QGroupBox(QStringLiteral("Тип нормативной базы"));
    ListBox1 = withName(new QListWidget, "ListBox1");
    ListBox1->setAccessibleName(QStringLiteral("Тип нормативной базы"));
    (new QVBoxLayout(kinds))->addWidget(ListBox1);
    layout->addWidget(kinds);

    auto* html = new QGroupBox(QStringLiteral("HTML документ"));
    auto* htmlRow = new QHBoxLayout(html);
    FileNamePanel1 = withName(new QLabel, "FileNamePanel1");
    FileNamePanel1->setFrameShape(QFrame::StyledPanel);
    SelectFileButton1 = withName(new QPushButton(QStringLiteral("...")), "SelectFileButton1");
    SelectFileButton1->setToolTip(QStringLiteral("Выбор HTML документа"));
    SelectFileButton1->setAccessibleName(QStringLiteral("Выбор HTML документа"));
    DeleteFileNameButton1 = withName(new QPushButton(QStringLiteral("X")), "DeleteFileNameButton1");
    DeleteFileNameButton1->setToolTip(QStringLiteral("Удалить привязку к HTML документу"));
    DeleteFileNameButton1->setAccessibleName(QStringLiteral("Удалить привязку к HTML документу"));
    htmlRow->addWidget(FileNamePanel1, 1);
    htmlRow->addWidget(SelectFileButton1);
    htmlRow->addWidget(DeleteFileNameButton1);
    layout->addWidget(html);

    auto* dir = new QGroupBox(QStringLiteral("Имя директории для хранения поправок"));
    FolderNameEdit1 = withName(new QLineEdit, "FolderNameEdit1");
    FolderNameEdit1->setAccessibleName(QStringLiteral("Имя директории для хранения поправок"));
    (new QVBoxLayout(dir))->addWidget(FolderNameEdit1);
    layout->addWidget(dir);

    // This row has no widget behind it yet: the label and combo box pass to the dialog at
    // addLayout.
    auto* vidRow = new QHBoxLayout;
    vidRow->addWidget(new QLabel(QStringLiteral("Тип поправок:")));
    TipPopravkaComboBox1 = withName(new QComboBox, "TipPopravkaComboBox1");
    // The order of the entries matters, as VidIndex is the plain position in this list: 0 for the
    // first, 1 for the second.
    TipPopravkaComboBox1->addItems({QStringLiteral("Базовые"), QStringLiteral("Пользовательские")});
    TipPopravkaComboBox1->setAccessibleName(QStringLiteral("Тип поправок:"));
    vidRow->addWidget(TipPopravkaComboBox1, 1);
    layout->addLayout(vidRow);

    MDS421CheckBox1 = withName(new QCheckBox(QStringLiteral("Приказ № 421/пр.")), "MDS421CheckBox1");
    layout->addWidget(MDS421CheckBox1);

    // Holds the fields that go with order 421, so hiding this one panel hides them together.
    DopPanel1 = withName(new QWidget, "DopPanel1");
    auto* dop = new QGridLayout(DopPanel1);
    dop->addWidget(new QLabel(QStringLiteral("\"Подверсия\"/дополнение для Методики:")), 0, 0, 1, 2);
    SUBVER_MDS_Edit1 = withName(new QLineEdit, "SUBVER_MDS_Edit1");
    SUBVER_MDS_Edit1->setAccessibleName(QStringLiteral("Подверсия"));
    dop->addWidget(SUBVER_MDS_Edit1, 0, 2);
    auto* methods = new QHBoxLayout;
    BIMCheckBox1 = withName(new QCheckBox(QStringLiteral("БИМ")), "BIMCheckBox1");
    RIMCheckBox1 = withName(new QCheckBox(QStringLiteral("РИМ")), "RIMCheckBox1");
    RMCheckBox1 = withName(new QCheckBox(QStringLiteral("РМ")), "RMCheckBox1");
    methods->addWidget(BIMCheckBox1);
    methods->addWidget(RIMCheckBox1);
    methods->addWidget(RMCheckBox1);
    dop->addLayout(methods, 1, 0, 1, 3);
    auto* frsn = new QGroupBox(QStringLiteral("ФРСН"));
    frsn->setToolTip(QStringLiteral("Федеральный реестр сметных нормативов"));
    auto* reg = new QGridLayout(frsn);
    NPATypePanel11 = withName(new QPushButton(QStringLiteral("Тип")), "NPATypePanel11");
    NPATypePanel11->setToolTip(QStringLiteral("Тип нормативов из ФРСН"));
    NPATypePanel11->setCursor(Qt::PointingHandCursor);
    auto* numberHead = new QLabel(QStringLiteral("№"));
    numberHead->setToolTip(QStringLiteral("Регистрационный номер в ФРСН"));
    DateButton1 = withName(new QPushButton(QStringLiteral("Дата")), "DateButton1");
    DateButton1->setToolTip(QStringLiteral("Дата включения в ФРСН"));
    DateButton1->setCursor(Qt::PointingHandCursor);
    REGTYPE_Edit1 = withName(new QLineEdit, "REGTYPE_Edit1");
    REGTYPE_Edit1->setAccessibleName(QStringLiteral("Тип"));
    REGNUM_Edit1 = withName(new QLineEdit, "REGNUM_Edit1");
    REGNUM_Edit1->setAccessibleName(QStringLiteral("№"));
    REGDATE_Edit1 = withName(new QLineEdit, "REGDATE_Edit1");
    REGDATE_Edit1->setAccessibleName(QStringLiteral("Дата"));
    reg->addWidget(NPATypePanel11, 0, 0);
    reg->addWidget(numberHead, 0, 1);
    reg->addWidget(DateButton1, 0, 2);
    reg->addWidget(REGTYPE_Edit1, 1, 0);
    reg->addWidget(REGNUM_Edit1, 1, 1);
    reg->addWidget(REGDATE_Edit1, 1, 2);
    dop->addWidget(frsn, 2, 0, 1, 3);
    dop->addWidget(new QLabel(QStringLiteral("Утверждающий документ:")), 3, 0, 1, 3);
    ORDER_Memo1 = withName(new QPlainTextEdit, "ORDER_Memo1");
    ORDER_Memo1->setAccessibleName(QStringLiteral("Утверждающий документ"));
    dop->addWidget(ORDER_Memo1, 4, 0, 1, 3);
    layout->addWidget(DopPanel1);
    // Takes up spare height at the bottom, so the groups above are not pulled apart when DopPanel1
    // is hidden.
    layout->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    OkButton1 = withName(new QPushButton(QStringLiteral("Принять")), "OkButton1");
    // Enter in a line edit triggers this button, while in ORDER_Memo1 it starts a new line.
    OkButton1->setDefault(true);
    CancelButton1 = withName(new QPushButton(QStringLiteral("Отменить")), "CancelButton1");
    auto* help = withName(new QPushButton(QStringLiteral("Справка")), "HelpButton1");
    buttons->addWidget(OkButton1);
    buttons->addWidget(CancelButton1);
    buttons->addWidget(help);
    layout->addLayout(buttons);

    connect(SelectFileButton1, &QPushButton::clicked, this, &TFolderPropertiesDialog1::SelectFileButton1Click);
    connect(DeleteFileNameButton1, &QPushButton::clicked, this, &TFolderPropertiesDialog1::DeleteFileNameButton1Click);
    connect(NPATypePanel11, &QPushButton::clicked, this, &TFolderPropertiesDialog1::NPATypePanel11Click);
    connect(DateButton1, &QPushButton::clicked, this, &TFolderPropertiesDialog1::DatePanelClick);
    // clicked is not emitted by setChecked, so filling the box from code does not resize the
    // dialog; SetParams calls the handler itself.
    connect(MDS421CheckBox1, &QCheckBox::clicked, this, &TFolderPropertiesDialog1::MDS421CheckBox1Click);
    // Goes to the checking handler and not straight to accept, so that bad input can keep the
    // dialog open.
    connect(OkButton1, &QPushButton::clicked, this, &TFolderPropertiesDialog1::OkButton1Click);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 406);
}

// The result has three cases: "5.3.2024" gives "20240305", blank input gives an empty string that
// is not null, and text that is no date, such as "31.02.2024", gives a null string. OkButton1Click
// tells the last two apart with isNull, so the difference must be kept.
QString TFolderPropertiesDialog1::DateToStored(const QString& shown)
{
    const QString text = shown.trimmed();
    if (text.isEmpty())
        return QStringLiteral("");
    const QDate date = QDate::fromString(text, QStringLiteral("d.M.yyyy"));
    return date.isValid() ? date.toString(QStringLiteral("yyyyMMdd")) : QString();
}

// A stored text that is no date is shown as it stands instead of being dropped: "20240305" becomes
// "05.03.2024", while "20241399" stays, and OkButton1Click then refuses it until it is corrected
// or cleared.
QString TFolderPropertiesDialog1::DateShown(const QString& stored)
{
    const QString text = stored.trimmed();
    const QDate date = QDate::fromString(text, QStringLiteral("yyyyMMdd"));
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : text;
}

// The leading blank is only spacing on the label, so the name must be taken from m_fileName and
// never read back from the panel.
void TFolderPropertiesDialog1::showFile()
{
    FileNamePanel1->setText(QStringLiteral(" ") + m_fileName);
    FileNamePanel1->setToolTip(m_fileName);
}

void TFolderPropertiesDialog1::warn(const QString& text)
{
    ui::messageBox(text, kPropertiesCaption, ui::MsgButtons::Ok, ui::MsgIcon::Warning);
}

void TFolderPropertiesDialog1::SetParams(const Params& p)
{
    // The given values stay unchanged beside m_result: the OK checks compare against the old
    // folder name, the catalogue root and the other folders.
    m_given = p;
    m_result = p;
    // No kind counts as chosen until OkButton1Click sets the row, so a cancelled dialog leaves -1
    // here.
    m_result.KindIndex = -1;
    ListBox1->clear();
    ListBox1->addItems(p.Kinds);
    // The row can be selected only after the items are in the list.
    ListBox1->setCurrentRow(p.KindIndex);
    ListBox1->setEnabled(p.KindEnabled);
    m_fileName = p.FileName;
    showFile();
    SelectFileButton1->setEnabled(p.FileEnabled);
    DeleteFileNameButton1->setEnabled(p.FileEnabled);
    FolderNameEdit1->setText(p.FolderName);
    // A fixed name is made read-only and not disabled, so it can still be selected and copied.
    FolderNameEdit1->setReadOnly(!p.FolderNameEditable);
    TipPopravkaComboBox1->setCurrentIndex(p.VidIndex);
    TipPopravkaComboBox1->setEnabled(p.VidEnabled);
    MDS421CheckBox1->setChecked(p.B421MDS);
    SUBVER_MDS_Edit1->setText(p.SubVerMDS);
    BIMCheckBox1->setChecked(p.BIM);
    RIMCheckBox1->setChecked(p.RIM);
    RMCheckBox1->setChecked(p.RM);
    ORDER_Memo1->setPlainText(p.Order);
    // The tooltip keeps the full type name while the edit shows the short form.
    REGTYPE_Edit1->setText(p.RegType.trimmed() == kReferenceType ? QStringLiteral("СИ") : p.RegType);
    REGTYPE_Edit1->setToolTip(p.RegType.trimmed());
    REGDATE_Edit1->setText(DateShown(p.RegDate));
    REGNUM_Edit1->setText(p.RegNum);
    // Brings the panel and the height in line with the box just set, as setChecked does not run
    // the handler.
    MDS421CheckBox1Click();
}

void TFolderPropertiesDialog1::MDS421CheckBox1Click()
{
    const bool on = MDS421CheckBox1->isChecked();
    DopPanel1->setVisible(on);
    // The width the user has set is kept; 406 is the height the constructor starts with, and 554
    // makes room for the panel.
    resize(width(), on ? 554 : 406);
}

void TFolderPropertiesDialog1::SelectFileButton1Click()
{
    QFileDialog dialog(this);
    dialog.setNameFilter(QStringLiteral("Документ HTML (*.htm)"));
    dialog.setDirectory(m_given.DocumentsFolder);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (ui::execDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QFileInfo chosen(dialog.selectedFiles().front());
    // The file dialog lets the user browse anywhere, but only the bare name is kept, and that
    // identifies a file only within DocumentsFolder. A document in a subfolder is therefore
    // refused as well.
    if (folderKey(chosen.absolutePath()) != folderKey(m_given.DocumentsFolder)) {
        warn(QStringLiteral("Выбранный документ HTML должен находиться в папке: ") +
             QDir::toNativeSeparators(m_given.DocumentsFolder));
        return;
    }
    m_fileName = chosen.fileName();
    showFile();
}

// Clears the link in the dialog only: the document itself stays on disk, and m_result changes on
// OK.
void TFolderPropertiesDialog1::DeleteFileNameButton1Click()
{
    if (ui::messageBox(QStringLiteral("Удалить привязку к документу?"), kPropertiesCaption, ui::MsgButtons::YesNoCancel,
                       ui::MsgIcon::Question) != ui::MsgResult::Yes)
        return;
    m_fileName.clear();
    showFile();
}

void TFolderPropertiesDialog1::NPATypePanel11Click()
{
    const QStringList types = {QStringLiteral("ГСН"), QStringLiteral("ОСН"), QStringLiteral("ТЕР"),
                               QStringLiteral("ИСН"), kReferenceType};
    TListBoxDialog1 list(this);
    list.SetCaption(QStringLiteral("Тип нормативов из ФРСН"));
    list.resize(400, 200);
    list.OkButton1->setText(QStringLiteral("Принять"));
    const QString current = REGTYPE_Edit1->text().trimmed();
    // The short form is turned back into the full one first, since "СИ" is not among the items and
    // could not be matched.
    list.SetItemsAndCaption(types, current == QStringLiteral("СИ") ? kReferenceType : current);
    if (ui::execDialog(list) != QDialog::Accepted)
        return;
    const int chosen = list.GetItemIndex();
    // Acceptance without a selected row may give an index outside the list, so it is tested before
    // types is read.
    if (chosen < 0 || chosen >= types.size())
        return;
    REGTYPE_Edit1->setText(types[chosen] == kReferenceType ? QStringLiteral("СИ") : types[chosen]);
    REGTYPE_Edit1->setToolTip(types[chosen]);
}

void TFolderPropertiesDialog1::DatePanelClick()
{
    const QString stored = DateToStored(REGDATE_Edit1->text());
    // Both blank and unreadable input arrive here as an empty text and give an invalid date; the
    // calendar then opens on today.
    const QDate start = stored.isEmpty() ? QDate() : QDate::fromString(stored, QStringLiteral("yyyyMMdd"));
    TCalendarDialog1 calendar(this);
    calendar.setWindowTitle(QStringLiteral("Дата ФРСН"));
    calendar.MonthCalendar1->setSelectedDate(start.isValid() ? start : QDate::currentDate());
    if (ui::execDialog(calendar) != QDialog::Accepted)
        return;
    REGDATE_Edit1->setText(calendar.MonthCalendar1->selectedDate().toString(QStringLiteral("dd.MM.yyyy")));
}

// The checks run first and each failure returns at once; m_result is written only after all have
// passed, so it never holds a half-checked mix.
void TFolderPropertiesDialog1::OkButton1Click()
{
    const QString name = rightTrimmed(FolderNameEdit1->text());
    if (m_given.FolderNameEditable) {
        if (name.isEmpty()) {
            warn(QStringLiteral("Задайте имя директории!"));
            return;
        }
        // An unchanged name is not looked up on disk, because the folder's own directory would be
        // reported as a clash. Letter case does not count as a change: "Base" to "BASE" passes.
        if (name.compare(rightTrimmed(m_given.FolderName), Qt::CaseInsensitive) != 0) {
            QString root = m_given.CatalogueRoot;
            // Either separator at the end is accepted; without one the name would merge with the
            // last part of the root.
            if (!root.endsWith(u'/') && !root.endsWith(u'\\'))
                root += u'/';
            const QString path = root + name;
            if (QFileInfo(path).isDir()) {
                warn(QStringLiteral("Директория уже существует: ") + QDir::toNativeSeparators(path));
                return;
            }
        }
    }
    const QString file = m_fileName.trimmed();
    // A document may belong to one folder only. An empty name means no document and cannot clash.
    if (m_given.FileEnabled && !file.isEmpty()) {
        for (const auto& f : m_given.Folders) {
            // The row with this SUBDIR is passed over, or a folder would clash with itself over
            // the document it already has.
            if (rightTrimmed(f.SUBDIR).compare(name, Qt::CaseInsensitive) == 0)
                continue;
            if (rightTrimmed(f.FILENAME).compare(file, Qt::CaseInsensitive) == 0) {
                warn(QStringLiteral("Документ \"") + file + QStringLiteral("\" уже используется в папке \"") +
                     f.NAME.trimmed() + u'"');
                return;
            }
        }
    }
    const QString date = DateToStored(REGDATE_Edit1->text());
    // Null means unreadable text; a blank date is empty but not null and passes as "no date".
    if (date.isNull()) {
        warn(QStringLiteral("Неверная дата включения в ФРСН: ") + REGDATE_Edit1->text().trimmed());
        return;
    }
    QString order = ORDER_Memo1->toPlainText().trimmed();
    // The memo allows several lines, but the value is handed on as a single one.
    order.remove(u'\r');
    order.remove(u'\n');
    const QString type = REGTYPE_Edit1->text().trimmed();
    m_result.KindIndex = ListBox1->currentRow();
    m_result.FileName = m_fileName;
    // The name goes out without its trailing blanks, in the form in which it was checked above.
    m_result.FolderName = name;
    m_result.VidIndex = TipPopravkaComboBox1->currentIndex();
    m_result.B421MDS = MDS421CheckBox1->isChecked();
    m_result.SubVerMDS = rightTrimmed(SUBVER_MDS_Edit1->text());
    m_result.BIM = BIMCheckBox1->isChecked();
    m_result.RIM = RIMCheckBox1->isChecked();
    m_result.RM = RMCheckBox1->isChecked();
    m_result.Order = rightTrimmed(order);
    // Undoes the short form made for display, so the full type name reaches the caller.
    m_result.RegType = type == QStringLiteral("СИ") ? kReferenceType : rightTrimmed(REGTYPE_Edit1->text());
    m_result.RegDate = date;
    m_result.RegNum = rightTrimmed(REGNUM_Edit1->text());
    // Comes last, so m_result is complete by the time the dialog's run returns to the caller.
    accept();
}
