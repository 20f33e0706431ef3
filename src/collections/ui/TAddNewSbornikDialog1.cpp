/*
 * Asks for the code and name of a collection or a table and, for a table, its unit of measure. A
 * caller sets the mode and any existing values, then calls FormActivate, which fills the controls
 * and opens the two unit tables, and after the run takes the result from GetValues.
 * AddButton1Click checks the input and stores the split code in m_values; done adds the unit codes
 * and closes the unit tables. The dialog itself does not write to the base.
 */
#include "collections/ui/TAddNewSbornikDialog1.h"

#include "collections/TForm1Sbornik.h"
#include "collections/TForm1SbornikUpkeep.h"
#include "collections/ui/TSelectTableDialog1.h"
#include "core/ClGetKod.h"
#include "core/OpenBase.h"
#include "core/WNormBaseInfo.h"
#include "core/WString.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/base/NativePath.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <cmath>

TAddNewSbornikDialog1::TAddNewSbornikDialog1(TForm1& form, QWidget* owner) : QDialog(owner), m_form(form)
{
    setObjectName(QStringLiteral("AddNewSbornikDialog1"));
    setWindowTitle(QStringLiteral("Добавление нового сборника"));
    Label1 = ui::named(new QLabel(QStringLiteral("Шифр сборника:"), this), "Label1");
    KodSbornikEdit1 = ui::named(new QLineEdit(this), "KodSbornikEdit1");
    auto* label2 = ui::named(new QLabel(QStringLiteral("Наименование:"), this), "Label2");
    Memo1 = ui::named(new QPlainTextEdit(this), "Memo1");
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    EdIzmGroupBox1 = ui::named(new QGroupBox(QStringLiteral("Единица измерения"), this), "EdIzmGroupBox1");
    EdIzmEdit1 = ui::named(new QLineEdit(EdIzmGroupBox1), "EdIzmEdit1");
    EdIzmEdit1->setReadOnly(true);
    Label3 = ui::named(new QLabel(QStringLiteral("Кратность:"), EdIzmGroupBox1), "Label3");
    Label4 = ui::named(new QLabel(QStringLiteral("Измеритель:"), EdIzmGroupBox1), "Label4");
    Label5 = ui::named(new QLabel(QStringLiteral("Расширение:"), EdIzmGroupBox1), "Label5");
    KratnostComboBox1 = ui::named(new QComboBox(EdIzmGroupBox1), "KratnostComboBox1");
    KratnostComboBox1->addItems({QString(), QStringLiteral("10"), QStringLiteral("100"), QStringLiteral("1000"),
                                 QStringLiteral("10000"), QStringLiteral("100000")});
    IzmeritelComboBox1 = ui::named(new QComboBox(EdIzmGroupBox1), "IzmeritelComboBox1");
    RaschirenieComboBox1 = ui::named(new QComboBox(EdIzmGroupBox1), "RaschirenieComboBox1");
    auto* units = new QFormLayout(EdIzmGroupBox1);
    units->addRow(EdIzmEdit1);
    units->addRow(Label3, KratnostComboBox1);
    units->addRow(Label4, IzmeritelComboBox1);
    units->addRow(Label5, RaschirenieComboBox1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(KodSbornikEdit1);
    layout->addWidget(label2);
    layout->addWidget(Memo1, 1);
    layout->addWidget(EdIzmGroupBox1);
    layout->addLayout(ui::AcceptCancelHelpRow(this, AddButton1, CancelButton1, HelpButton1));
    AddButton1->setObjectName(QStringLiteral("AddButton1"));
    resize(550, 324);

    // Connected after the multiplicities have been added, so filling that list does not call the
    // slot while the dialog is being built.
    for (QComboBox* box : {KratnostComboBox1, IzmeritelComboBox1, RaschirenieComboBox1}) {
        connect(box, &QComboBox::currentIndexChanged, this, &TAddNewSbornikDialog1::KratnostComboBox1Change);
        box->installEventFilter(this);
    }
    KodSbornikEdit1->installEventFilter(this);
    Memo1->installEventFilter(this);
}

TAddNewSbornikDialog1::~TAddNewSbornikDialog1() = default;

// Mode 0 of tableMode means a collection, any other value a table; a non-zero editMode means an
// existing record. The code box is locked when editing, so the key of an existing record cannot be
// changed here. The unit group is shown for tables only, hence the two heights.
void TAddNewSbornikDialog1::SetMode(const QString& baseType, const QString& baseFolder, int tableMode, int editMode)
{
    m_baseType = baseType;
    m_baseFolder = baseFolder;
    m_tableMode = tableMode;
    m_editMode = editMode;
    if (tableMode == 0)
        setWindowTitle(editMode ? QStringLiteral("Редактирование сборника")
                                : QStringLiteral("Создание нового сборника"));
    else
        setWindowTitle(editMode ? QStringLiteral("Редактирование таблицы") : QStringLiteral("Создание новой таблицы"));
    Label1->setText(tableMode ? QStringLiteral("Шифр таблицы:") : QStringLiteral("Шифр сборника:"));
    resize(width(), tableMode ? 356 : 215);
    EdIzmGroupBox1->setVisible(tableMode != 0);
    KodSbornikEdit1->setEnabled(editMode == 0);
}

// Only the code goes into its control at once. The name and the unit codes wait in m_values until
// FormActivate puts them into the controls, so this has to be called before it.
void TAddNewSbornikDialog1::SetTableValues(const QString& kod, const QString& name, const QString& kei0,
                                           const QByteArray& kei1, const QByteArray& kei2)
{
    KodSbornikEdit1->setText(kod);
    m_values.Name = name;
    m_values.KEI_0 = kei0;
    m_values.KEI_1 = kei1;
    m_values.KEI_2 = kei2;
}

// Starts from m_values, which holds the key parts stored by AddButton1Click and the unit codes
// stored by done, so the result is complete only after the dialog has been accepted. Code and name
// are taken from the controls as they stand; the code is not trimmed here, although the checks
// work on a trimmed copy.
TAddNewSbornikDialog1::Values TAddNewSbornikDialog1::GetValues() const
{
    Values v = m_values;
    v.Kod = KodSbornikEdit1->text();
    v.Name = WString::TrimCrLf(Memo1->toPlainText());
    return v;
}

// The exponent is the number of zeros in the text: "1000" gives "3", "10" gives "1", and the blank
// entry gives "0". SelectEdIzm does the reverse.
QString TAddNewSbornikDialog1::GetKratnostKod(const QString& kratnost)
{
    return QString::number(kratnost.count(u'0'));
}

// Prefers the field ED_IZ_W, read as ANSI text, and falls back to ED_IZ in a table without it.
// GetKeiByName has to read names by the same rule, since it looks up texts that this method put
// into the lists.
QString TAddNewSbornikDialog1::unitName(dbf::Table& units) const
{
    if (const dbf::Field* w = units.FindField("ED_IZ_W"))
        return w->AsText(dbf::TextCodec::Ansi).trimmed();
    return units.FieldByName("ED_IZ").AsText().trimmed();
}

QByteArray TAddNewSbornikDialog1::GetKeiByName(dbf::Table& units, const QString& name)
{
    const QString savedIndex = units.IndexName();
    // With no index chosen the scan follows the record order of the file and does not depend on an
    // index. The index in use before is put back after the loop, but the cursor stays where the
    // scan stopped.
    units.SetIndexName(QString());
    QByteArray kei;
    for (units.First(); !units.Eof(); units.Next()) {
        const dbf::Field* w = units.FindField("ED_IZ_W");
        const QString rowName =
            w ? w->AsText(dbf::TextCodec::Ansi).trimmed() : units.FieldByName("ED_IZ").AsText().trimmed();
        // The first row with the name wins, so a name that occurs twice gives the code of the
        // earlier record. Without a match the code returned is empty.
        if (rowName == name.trimmed()) {
            kei = units.FieldByName("KEI").AsString();
            break;
        }
    }
    units.SetIndexName(savedIndex);
    return kei;
}

void TAddNewSbornikDialog1::fillUnits(QComboBox* box, dbf::Table& units)
{
    QStringList names;
    for (units.First(); !units.Eof(); units.Next())
        names << unitName(units);
    names.sort(); // the list sorts itself
    // Keeps clear, addItems and setCurrentIndex from calling the change slot for a half-filled
    // list. The unit text is therefore not refreshed here; FormActivate does that once both lists
    // are ready.
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(names);
    box->setCurrentIndex(names.isEmpty() ? -1 : 0);
}

// Prepares the controls for a run. False means that the dialog has already been finished as
// rejected and the unit tables are closed, so the caller should not go on to show it.
bool TAddNewSbornikDialog1::FormActivate()
{
    ui::BusyCursor busy;
    // For such a base the unit controls are disabled and the unit tables stay closed. unitsUsed is
    // then false, and done leaves the unit codes given to SetTableValues as they were.
    const bool mtsn = WNormBaseInfo::IsMtsn(m_baseType);
    for (QWidget* w : std::initializer_list<QWidget*>{Label3, Label4, Label5, KratnostComboBox1, IzmeritelComboBox1,
                                                      RaschirenieComboBox1})
        w->setEnabled(!mtsn);
    if (m_tableMode && !mtsn) {
        KratnostComboBox1->setCurrentIndex(0);
        const NativePath folder = NativePath::fromStored(m_baseFolder);
        OpenBase::Options o;
        o.showError = 1;
        try {
            if (!OpenBase::OpenFile(m_ei1, folder.file(QStringLiteral("ei_1.dbf")).str(), o)) {
                done(QDialog::Rejected);
                return false;
            }
            fillUnits(IzmeritelComboBox1, *m_ei1);
            if (!OpenBase::OpenFile(m_ei2, folder.file(QStringLiteral("ei_2.dbf")).str(), o)) {
                // Closed before done, which would otherwise take the units as in use only if both
                // were open; here the first table is released at once.
                closeUnits();
                done(QDialog::Rejected);
                return false;
            }
            fillUnits(RaschirenieComboBox1, *m_ei2);
        } catch (const dbf::DbfError& e) {
            // The tables are let go before the message box opens, so they are not held while it
            // waits for an answer.
            closeUnits();
            ui::messageBox(e.Message(), windowTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Error, 1, true);
            done(QDialog::Rejected);
            return false;
        }
        // Called by hand because the lists were filled with their signals blocked, and choosing an
        // entry that is already current sends no signal either.
        KratnostComboBox1Change();
        if (m_editMode)
            SelectEdIzm(m_values.KEI_0, m_values.KEI_1, m_values.KEI_2);
    }
    QString name = m_values.Name;
    // Drops the blanks at the end of the name, so the caret set below stands right after the last
    // visible character.
    while (name.endsWith(u' '))
        name.chop(1);
    Memo1->setPlainText(name);
    QTextCursor caret = Memo1->textCursor();
    caret.movePosition(QTextCursor::End);
    Memo1->setTextCursor(caret);
    if (m_editMode)
        Memo1->setFocus();
    else
        KodSbornikEdit1->setFocus();
    return true;
}

// Shared by the three lists, and also called directly. The parts are joined with single blanks
// even when one is empty, so a blank multiplicity leaves a leading blank in the box; only the
// tooltip is trimmed.
void TAddNewSbornikDialog1::KratnostComboBox1Change()
{
    const QString text = KratnostComboBox1->currentText() + u' ' + IzmeritelComboBox1->currentText() + u' ' +
                         RaschirenieComboBox1->currentText();
    EdIzmEdit1->setText(text);
    EdIzmEdit1->setToolTip(text.trimmed());
}

// Goes from code to name to list position. The list is sorted by name, so a record number in the
// table says nothing about the position in the box. If the code is not found, or its name is not
// in the list, the current choice stays.
void TAddNewSbornikDialog1::selectByKei(QComboBox* box, dbf::Table* units, const QByteArray& kei)
{
    if (!units)
        return;
    const QString savedIndex = units->IndexName();
    units->SetIndexName(QString());
    for (units->First(); !units->Eof(); units->Next())
        if (units->FieldByName("KEI").AsString() == kei) {
            const int at = box->findText(unitName(*units));
            if (at >= 0)
                box->setCurrentIndex(at);
            break;
        }
    units->SetIndexName(savedIndex);
}

void TAddNewSbornikDialog1::SelectEdIzm(const QString& kei0, const QByteArray& kei1, const QByteArray& kei2)
{
    const int exponent = kei0.trimmed().toInt();
    // Builds the list entry from the exponent: "2" gives "1" and two zeros, "100". Zero, a
    // negative number and text that is not a number give the blank entry. An exponent of 6 would
    // give "1000000", which the list does not have, so the choice is left unchanged.
    const QString multiplicity = exponent <= 0 ? QString() : u'1' + QString(exponent, u'0');
    const int at = KratnostComboBox1->findText(multiplicity);
    if (at >= 0)
        KratnostComboBox1->setCurrentIndex(at);
    try {
        selectByKei(IzmeritelComboBox1, m_ei1.get(), kei1);
        selectByKei(RaschirenieComboBox1, m_ei2.get(), kei2);
    } catch (const dbf::DbfError&) {
    }
    KratnostComboBox1Change();
}

void TAddNewSbornikDialog1::warn(const QString& text)
{
    ui::messageBox(text, windowTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
}

// Checks the input and closes the dialog only when it passes; each early return leaves it open for
// correction. A collection code is parsed and looked up in the table of collections, a table code
// is split by ClGetKod and looked up through the upkeep class. The key parts go into m_values just
// before done.
void TAddNewSbornikDialog1::AddButton1Click()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const QString kod = KodSbornikEdit1->text().trimmed();
    if (kod.isEmpty()) {
        warn(QStringLiteral("Не введен шифр!"));
        return;
    }
    if (Memo1->toPlainText().trimmed().isEmpty()) {
        warn(QStringLiteral("Не введено наименование!"));
        return;
    }
    TForm1SbornikUpkeep upkeep(m_form);
    if (m_tableMode == 0) {
        // ParseKodSbornika takes any text; a code it would cut or pack into
        // "?" is refused here.
        if (!TForm1Sbornik::IsWellFormedKodSbornika(kod, m_baseType)) {
            warn(TForm1Sbornik::BadKodSbornikaText(kod));
            return;
        }
        QByteArray tip, sbor, tabl;
        if (!TForm1Sbornik(m_form).ParseKodSbornika(kod, tip, sbor, tabl, m_baseType)) {
            warn(TForm1Sbornik::BadKodSbornikaText(kod));
            return;
        }
        WDbfFile::TablePtr knig;
        OpenBase::Options o;
        o.index = QStringLiteral("TS_IND");
        if (!OpenBase::OpenFile(knig, upkeep.BaseFile(schema::TableId::NKnig), o))
            return;
        bool exists = false;
        try {
            // The key consists of type and collection only, matching the index TS_IND chosen
            // above; the table part from the parser plays no role in this test.
            exists = knig->FindKey({tip, sbor});
        } catch (const dbf::DbfError&) {
            return;
        }
        // Releases the table before the warning is shown, so it is not held open while the box
        // waits.
        knig.reset();
        if (exists) {
            warn(QStringLiteral("Сборник ") + kod + QStringLiteral(" уже существует!"));
            return;
        }
        m_values.TIP = tip;
        m_values.SBOR = sbor;
        m_values.TABL = tabl;
        done(QDialog::Accepted);
        return;
    }
    if (!state.CommonDll)
        return;
    ClGetKod::Parts parts;
    // An empty base type gives an empty array, for which a zero character is passed instead of
    // reading its first element.
    const QByteArray kind = m_baseType.left(1).toLatin1();
    if (!ClGetKod(*state.CommonDll, state.Install.TipNB).SplitKod(kod, kind.isEmpty() ? '\0' : kind[0], true, parts))
        return;
    // A table being edited exists by nature, and its code box is locked, so the test for a
    // duplicate is made for new tables only.
    if (!m_editMode && upkeep.TableExists({parts.tip, parts.sbor, parts.tabl})) {
        warn(QStringLiteral("Таблица ") + kod + QStringLiteral(" уже существует!"));
        return;
    }
    m_values.TIP = parts.tip;
    m_values.SBOR = parts.sbor;
    m_values.TABL = parts.tabl;
    done(QDialog::Accepted);
}

// Sends acceptance through the checks. AddButton1Click finishes with done and not with accept,
// which would call it again without end.
void TAddNewSbornikDialog1::accept()
{
    AddButton1Click();
}

// Both tables are needed to turn the chosen names back into codes, so one open table does not
// count.
bool TAddNewSbornikDialog1::unitsUsed() const
{
    return m_ei1 && m_ei2;
}

void TAddNewSbornikDialog1::closeUnits()
{
    m_ei1.reset();
    m_ei2.reset();
}

// The point where every way of closing the dialog meets, as reject also ends in done. The names
// must be looked up before closeUnits, because the codes are read from the open tables. This
// happens for a rejected dialog too, so the caller has to go by the result before using the
// values.
void TAddNewSbornikDialog1::done(int result)
{
    if (unitsUsed()) {
        m_values.KEI = "!";
        m_values.KEI_0 = GetKratnostKod(KratnostComboBox1->currentText());
        try {
            m_values.KEI_1 = GetKeiByName(*m_ei1, IzmeritelComboBox1->currentText());
            m_values.KEI_2 = GetKeiByName(*m_ei2, RaschirenieComboBox1->currentText());
        } catch (const dbf::DbfError&) {
        }
    }
    closeUnits();
    QDialog::done(result);
}

void TAddNewSbornikDialog1::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Gives the keyboard its path through the form: Enter in the code box moves on to the name, Enter
// in the name acts as the add button and so does not insert a line break, and in the unit lists
// only Ctrl+Enter does the same. Returning true keeps the control from handling the key as well.
bool TAddNewSbornikDialog1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == KodSbornikEdit1) {
            if (enter) {
                Memo1->setFocus();
                return true;
            }
            // Keys with Ctrl or Alt are left alone, so shortcuts such as Ctrl+C still reach the
            // box.
            if (key->text().size() == 1 && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                const QChar typed = key->text().at(0);
                const QChar wanted = TSelectTableDialog1::MapKey(typed);
                // Only a character that MapKey changes is inserted here; the others go on to the
                // box, which types them itself. Inserting one and letting the event through would
                // enter it twice.
                if (wanted != typed) {
                    KodSbornikEdit1->insert(QString(wanted));
                    return true;
                }
            }
        } else if (watched == Memo1 && enter) {
            AddButton1Click();
            return true;
        } else if (enter && (key->modifiers() & Qt::ControlModifier)) {
            AddButton1Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
