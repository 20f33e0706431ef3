/*
 * Runs the entry of one crew member as a round trip through member fields. SetParams stores the
 * caller's values, Activate opens the profession table and puts those values into the widgets, and
 * OkButton1Click moves the checked texts back into the members for GetParams to read. The open
 * table in mTable is shared by loading, storing and deleting, and must be closed whenever the file
 * itself is packed or the dialog ends. Changes to the table go through CrewCommand, and the key of
 * the profession is replaced only when that command succeeds.
 */
#include "attributes/ui/TProfessiaDialog1.h"

#include "attributes/TJobTime.h"
#include "attributes/ui/CrewCommand.h"
#include "core/ui/NumberBox.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Named.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kProfessiaCaption = QStringLiteral("Выбор профессии");

// A box of a count or a share `width` characters wide (an empty one stays empty).
void declareNumber(QLineEdit* edit, int width)
{
    TypedNumber rule;
    rule.room = width;
    rule.empty = true;
    numberbox::Declare(edit, rule);
}

// A "," typed becomes ".".
void pointOnlyEdit(QLineEdit* edit)
{
    // textEdited fires for typing only, not for setText, so the replacement does not call itself.
    // setText moves the cursor to the end, hence the saved position: a "," put into "15" after the
    // 1 gives "1,5" with the cursor at 2, and it is put back to 2 instead of staying at 3.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        if (!text.contains(u','))
            return;
        const int at = edit->cursorPosition();
        edit->setText(TJobTime::TypedNumber(text));
        edit->setCursorPosition(at);
    });
}

} // namespace

TProfessiaDialog1::TProfessiaDialog1(TForm1& form, QWidget* owner) : OnceActivatedDialog(owner), m_form(form)
{
    setObjectName(QStringLiteral("ProfessiaDialog1"));
    setWindowTitle(kProfessiaCaption);
    NameComboBox1 = ui::named(new QComboBox(this), "NameComboBox1");
    NameComboBox1->setEditable(true);
    NameComboBox1->setInsertPolicy(QComboBox::NoInsert);
    NameComboBox1->setMaxVisibleItems(12);
    NameComboBox1->setMinimumWidth(320);
    KolEdit1 = ui::named(new QLineEdit(this), "KolEdit1");
    UdelVesEdit1 = ui::named(new QLineEdit(this), "UdelVesEdit1");
    pointOnlyEdit(KolEdit1);
    pointOnlyEdit(UdelVesEdit1);
    DeleteProfSpeedButton1 = ui::named(new QToolButton(this), "DeleteProfSpeedButton1");
    DeleteProfSpeedButton1->setText(QStringLiteral("X"));
    DeleteProfSpeedButton1->setToolTip(QStringLiteral("Удалить профессию"));
    DeleteProfSpeedButton1->setAccessibleName(QStringLiteral("Удалить профессию"));
    OkButton1 = ui::named(new QPushButton(QStringLiteral("Принять"), this), "OkButton1");
    CancelButton1 = ui::named(new QPushButton(QStringLiteral("Отменить"), this), "CancelButton1");
    HelpButton1 = ui::named(new QPushButton(QStringLiteral("Справка"), this), "HelpButton1");
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter would press one of
    // them. Here Enter belongs to eventFilter, which walks through the fields.
    for (QPushButton* b : {OkButton1, CancelButton1, HelpButton1})
        b->setAutoDefault(false);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(NameComboBox1, 1);
    nameRow->addWidget(DeleteProfSpeedButton1);
    auto* fields = new QFormLayout;
    auto label = [this](const char* text, QWidget* buddy) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setBuddy(buddy);
        return l;
    };
    fields->addRow(label("Наименование профессии:", NameComboBox1), nameRow);
    fields->addRow(label("Количество исполнителей:", KolEdit1), KolEdit1);
    fields->addRow(label("Удельный вес в звене:", UdelVesEdit1), UdelVesEdit1);
    NameComboBox1->setAccessibleName(QStringLiteral("Наименование профессии:"));
    KolEdit1->setAccessibleName(QStringLiteral("Количество исполнителей:"));
    UdelVesEdit1->setAccessibleName(QStringLiteral("Удельный вес в звене:"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(ui::RightAlignedRow({OkButton1, CancelButton1, HelpButton1}));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Both the combo box and its inner line edit are watched, since either may be the object that
    // receives the key.
    NameComboBox1->installEventFilter(this);
    NameComboBox1->lineEdit()->installEventFilter(this);
    KolEdit1->installEventFilter(this);
    UdelVesEdit1->installEventFilter(this);
    connect(OkButton1, &QPushButton::clicked, this, [this] { OkButton1Click(); });
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(DeleteProfSpeedButton1, &QToolButton::clicked, this, [this] { DeleteProfSpeedButton1Click(); });
}

// done() closes the table on the usual way out; this covers a dialog destroyed without passing
// through it.
TProfessiaDialog1::~TProfessiaDialog1()
{
    closeTable();
}

// Must run before the dialog is activated, because Activate reads the path, the key and both texts
// from the members. Only the widths reach the widgets here, each as a length limit and as the room
// of the number rule.
void TProfessiaDialog1::SetParams(const QString& path, const QByteArray& idProf, const QString& kol, int kolWidth,
                                  const QString& udelVes, int udelVesWidth)
{
    mPath = path;
    mIdProf = idProf;
    mKol = kol;
    mUdelVes = udelVes;
    KolEdit1->setMaxLength(kolWidth);
    UdelVesEdit1->setMaxLength(udelVesWidth);
    declareNumber(KolEdit1, kolWidth);
    declareNumber(UdelVesEdit1, udelVesWidth);
}

// Hands out the members, not the widget texts: what is typed reaches them only through
// OkButton1Click.
void TProfessiaDialog1::GetParams(QByteArray& idProf, QString& kol, QString& udelVes) const
{
    idProf = mIdProf;
    kol = mKol;
    udelVes = mUdelVes;
}

void TProfessiaDialog1::Activate()
{
    // LoadNames runs only once EnsureTable has succeeded. On failure the rejection waits for the
    // next turn of the event loop, so the dialog is not closed from inside its own activation.
    if (!TJobTime::EnsureTable(mPath, schema::TableId::Prof, kProfessiaCaption) || !LoadNames()) {
        QTimer::singleShot(0, this, [this] { reject(); });
        return;
    }
    // Filling an empty combo box selects its first entry; -1 takes that back, so the text shown is
    // the name found for mIdProf and not the first name of the list.
    NameComboBox1->setCurrentIndex(-1);
    NameComboBox1->setEditText(TJobTime::GetNameProf(*mTable, mIdProf).trimmed());
    // A typed name can be no longer than the NAIM field that will hold it.
    NameComboBox1->lineEdit()->setMaxLength(mTable->FieldByName("NAIM").Size());
    KolEdit1->setText(mKol);
    UdelVesEdit1->setText(mUdelVes);
    NameComboBox1->setFocus();
}

// Reopens the table and rebuilds the list in the order of the records walked. If opening fails, it
// returns before clear(), so the old names stay in the list while mTable is empty.
bool TProfessiaDialog1::LoadNames()
{
    closeTable();
    mTable = TJobTime::OpenTable(mPath, schema::TableId::Prof, QString::fromLatin1(TJobTime::kNaimTag));
    if (!mTable)
        return false;
    NameComboBox1->clear();
    for (mTable->First(); !mTable->Eof(); mTable->Next())
        NameComboBox1->addItem(CodePage::fromOem(mTable->FieldByName("NAIM").AsString()));
    return true;
}

void TProfessiaDialog1::closeTable()
{
    WDbfFile().Close(mTable);
}

// Turns the name in the box into a key. An empty name, or no open table, counts as success and
// leaves mIdProf as it was.
bool TProfessiaDialog1::StoreProf()
{
    const QString name = NameComboBox1->currentText().trimmed();
    if (name.isEmpty() || !mTable)
        return true;
    QByteArray key;
    const bool ok = CrewCommand(
        m_form, QStringLiteral("Добавление профессии в справочник"),
        [&] {
            // The command is told whether the table grew: with 40 records before, a count of 40
            // afterwards gives false and 41 gives true. The key travels separately, through the
            // captured variable.
            const qint64 before = mTable->RecordCount();
            key = TJobTime::StoreProf(*mTable, mPath, name);
            return mTable->RecordCount() != before;
        },
        mTable.get());
    if (ok)
        mIdProf = key;
    return ok;
}

void TProfessiaDialog1::OkButton1Click()
{
    const std::optional<QString> kol = numberbox::Text(KolEdit1, windowTitle());
    // The share is examined only if the count passed, and a refused count makes this value empty
    // too, so the one test below covers both boxes.
    const std::optional<QString> udelVes = kol ? numberbox::Text(UdelVesEdit1, windowTitle()) : std::nullopt;
    if (!udelVes)
        return;
    mKol = *kol;
    mUdelVes = *udelVes;
    // A failed store keeps the dialog open with the texts still in place.
    if (StoreProf())
        accept();
}

// Deletes by the text in the box, which need not be a selected entry; nothing happens without a
// Yes to the question.
void TProfessiaDialog1::DeleteProfSpeedButton1Click()
{
    const QString name = NameComboBox1->currentText().trimmed();
    if (!mTable || name.isEmpty() ||
        ui::messageBox(QStringLiteral("Удалить \"") + name + QStringLiteral("\"?"), windowTitle(),
                       ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1, true) != ui::MsgResult::Yes)
        return;
    // The pack goes with the deletion, in its command.
    CrewCommand(
        m_form, QStringLiteral("Удаление профессии из справочника"),
        [&] {
            if (!TJobTime::DeleteProf(*mTable, name))
                return false;
            // packTable works on the file by its name, so the dialog's own handle is given up
            // first. LoadNames opens the table again after the command.
            closeTable();
            dbf::packTable(TJobTime::FileName(mPath, schema::TableId::Prof));
            return true;
        },
        mTable.get());
    // Taken before LoadNames, whose clear() loses it. With five names, deleting the one at index 2
    // leaves four and selects the next name, now at 2; deleting the last, at 4, fails 4 < 4 and
    // selects nothing.
    const int index = NameComboBox1->currentIndex();
    LoadNames();
    NameComboBox1->setCurrentIndex(index < NameComboBox1->count() ? index : -1);
}

// Enter leads from the name to the count, then to the share, and there acts as the OK button.
// Returning true keeps the key from the widget and the dialog.
bool TProfessiaDialog1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == NameComboBox1 || watched == NameComboBox1->lineEdit())
                KolEdit1->setFocus();
            else if (watched == KolEdit1)
                UdelVesEdit1->setFocus();
            else if (watched == UdelVesEdit1)
                OkButton1Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// accept() and reject() both end here, so the table is closed before the caller gets the result.
void TProfessiaDialog1::done(int result)
{
    closeTable();
    QDialog::done(result);
}
