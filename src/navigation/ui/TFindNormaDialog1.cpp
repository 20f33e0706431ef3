/*
 * Collects a resource code or part of a name and closes with a result that tells the caller where
 * to search. Text and page changes lead to UpdateButtons, whose enabled states search() then uses
 * as its permission to go on. A code passes the supplied validator before the dialog closes; a
 * name is not checked. Closing runs through done(), which also stores the code in the history. The
 * caller sets the fields with SetParams before showing the dialog and reads GetParams or the
 * protocol getters afterwards.
 */
#include "navigation/ui/TFindNormaDialog1.h"

#include "core/FindKodHistory.h"
#include "platform/ui/Choice.h"
#include "platform/ui/Named.h"
#include "positions/TForm1PositionServices.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

TFindNormaDialog1::TFindNormaDialog1(Services services, QWidget* owner)
    : QDialog(owner), m_services(std::move(services))
{
    setObjectName(QStringLiteral("TFindNormaDialog1"));
    setWindowTitle(QStringLiteral("Поиск ресурса в ресурсной части расценок"));

    PageControl1 = ui::named(new QTabWidget, "PageControl1");
    KodTabSheet1 = ui::named(new QWidget, "KodTabSheet1");
    NameTabSheet1 = ui::named(new QWidget, "NameTabSheet1");
    FindKodComboBox1 = ui::named(new QComboBox, "FindKodComboBox1");
    FindKodComboBox1->setEditable(true);
    // Qt adds nothing to the list on Enter; the items change only in FormActivate and
    // SaveKodHistory, so the list stays equal to the stored history.
    FindKodComboBox1->setInsertPolicy(QComboBox::NoInsert);
    FindKodComboBox1->setMaxVisibleItems(20);
    FindKodComboBox1->setCompleter(nullptr);
    NameEdit1 = ui::named(new QLineEdit, "NameEdit1");
    {
        auto* layout = new QHBoxLayout(KodTabSheet1);
        auto* label = new QLabel(QStringLiteral("&Шифр:"));
        label->setBuddy(FindKodComboBox1);
        layout->addWidget(label);
        layout->addWidget(FindKodComboBox1, 1);
    }
    {
        auto* layout = new QHBoxLayout(NameTabSheet1);
        auto* label = new QLabel(QStringLiteral("&Имя:"));
        label->setBuddy(NameEdit1);
        layout->addWidget(label);
        layout->addWidget(NameEdit1, 1);
    }
    PageControl1->addTab(KodTabSheet1, QStringLiteral("Поиск по шифру"));
    PageControl1->addTab(NameTabSheet1, QStringLiteral("Поиск по наименованию"));

    // Set only through SetParams; the group stays hidden.
    RadioButton1 = ui::named(new QRadioButton(QStringLiteral("Искать с &начала сборника")), "RadioButton1");
    RadioButton2 = ui::named(new QRadioButton(QStringLiteral("Искать с &текущей позиции")), "RadioButton2");
    ui::Choice(this, {RadioButton1, RadioButton2});
    RadioButton1->setChecked(true);
    auto* options = new QGroupBox(QStringLiteral("Параметры поиска"));
    auto* optionsLayout = new QVBoxLayout(options);
    optionsLayout->addWidget(RadioButton1);
    optionsLayout->addWidget(RadioButton2);
    options->hide();

    CancelButton1 = ui::named(new QPushButton(QStringLiteral("Отменить")), "CancelButton1");
    OkButton1 = ui::named(new QPushButton(QStringLiteral("Сборник")), "OkButton1");
    OkButton1->setDefault(true);
    OkButton1->setEnabled(false);
    OkButton1->setToolTip(QStringLiteral("Поиск в ресурсной части расценок текущего сборника (Enter)"));
    HelpButton1 = ui::named(new QPushButton(QStringLiteral("Справка")), "HelpButton1");
    AllBaseButton1 = ui::named(new QPushButton(QStringLiteral("Вся база")), "AllBaseButton1");
    AllBaseButton1->setEnabled(false);
    AllBaseButton1->setToolTip(QStringLiteral("Поиск в ресурсной части всех расценок нормативной базы (Ctrl+Enter)"));
    ViewProtocolButton1 =
        ui::named(new QPushButton(QStringLiteral("(Ctrl+P) Последний протокол")), "ViewProtocolButton1");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addWidget(options);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ViewProtocolButton1);
    buttons->addStretch();
    for (QPushButton* b : {OkButton1, AllBaseButton1, CancelButton1, HelpButton1}) {
        // An auto-default button with the focus would take Enter for itself; with this off, Enter
        // stays with OkButton1 while one of these buttons has the focus.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    OkButton1->setDefault(true);
    layout->addLayout(buttons);

    connect(OkButton1, &QPushButton::clicked, this, [this] { search(Sbornik); });
    connect(AllBaseButton1, &QPushButton::clicked, this, [this] { search(AllBase); });
    // Ctrl+Enter from any control of the dialog, the code box included.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter),
          QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Enter))})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [this] { search(AllBase); });
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    // The help topic has no viewer here.
    // The button closes with its result even when no line was taken.
    connect(ViewProtocolButton1, &QPushButton::clicked, this, [this] {
        // On true the click has already called done(), so closing here again would run the history
        // saving twice.
        if (!ViewProtocolButton1Click())
            done(Protocol);
    });
    connect(FindKodComboBox1, &QComboBox::editTextChanged, this, &TFindNormaDialog1::UpdateButtons);
    // Picking a code from the list also counts as using it: the history is saved at once, not only
    // when the dialog closes.
    connect(FindKodComboBox1, &QComboBox::activated, this, &TFindNormaDialog1::SaveKodHistory);
    connect(NameEdit1, &QLineEdit::textChanged, this, &TFindNormaDialog1::UpdateButtons);
    // The enabled states depend on the text of the visible page, so a page change needs them
    // worked out again even when no text changed.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TFindNormaDialog1::UpdateButtons);
}

void TFindNormaDialog1::SetParams(bool byKod, const QString& kod, const QString& name, bool fromCurrent,
                                  bool sbornikAllowed)
{
    // The page goes first because UpdateButtons looks at the visible page's field.
    PageControl1->setCurrentWidget(byKod ? KodTabSheet1 : NameTabSheet1);
    FindKodComboBox1->setEditText(kod);
    NameEdit1->setText(name);
    (fromCurrent ? RadioButton2 : RadioButton1)->setChecked(true);
    // The text setters above may already have run UpdateButtons through their signals, with the
    // former flag. The explicit call after this line applies the new one, also when the texts did
    // not change and no signal came.
    m_sbornikAllowed = sbornikAllowed;
    UpdateButtons();
}

TFindNormaDialog1::Params TFindNormaDialog1::GetParams() const
{
    Params p;
    p.byKod = PageControl1->currentWidget() == NameTabSheet1 ? 0 : 1;
    // Only the code is trimmed and completed; the name is returned exactly as typed, blanks
    // included.
    p.kod = TForm1PositionServices::CompleteKodKh(FindKodComboBox1->currentText().trimmed());
    p.name = NameEdit1->text();
    p.fromCurrent = RadioButton1->isChecked() ? 0 : 1;
    return p;
}

QString TFindNormaDialog1::GetProtocolNorma()
{
    // The completed code replaces the kept one, so a second call completes an already completed
    // code.
    m_protocolNorma = TForm1PositionServices::CompleteKodKh(m_protocolNorma);
    return m_protocolNorma;
}

QString TFindNormaDialog1::GetProtocolResurs()
{
    m_protocolResurs = TForm1PositionServices::CompleteKodKh(m_protocolResurs);
    return m_protocolResurs;
}

bool TFindNormaDialog1::codePage() const
{
    return PageControl1->currentWidget() == KodTabSheet1;
}

void TFindNormaDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TFindNormaDialog1::FormActivate()
{
    // The history is read once per dialog object. A dialog hidden and shown again keeps its list
    // and its focus.
    if (m_activated)
        return;
    m_activated = true;
    // Clearing the box wipes its edit text, and adding items to an empty box selects the first of
    // them. The text given through SetParams is therefore kept here and put back after the index
    // is reset to -1.
    const QString kept = FindKodComboBox1->currentText();
    FindKodComboBox1->clear();
    FindKodComboBox1->addItems(
        FindKodHistory::LoadFindKodHistory(m_services.iniFile, HistorySection(m_services.tipNb)));
    FindKodComboBox1->setCurrentIndex(-1);
    FindKodComboBox1->setEditText(kept);
    UpdateButtons();
    if (codePage())
        FindKodComboBox1->setFocus();
    else
        NameEdit1->setFocus();
}

void TFindNormaDialog1::UpdateButtons()
{
    // The text is not trimmed here, so a single blank counts as typed; on the code page search()
    // then hands the validator an empty string.
    const bool typed = !(codePage() ? FindKodComboBox1->currentText() : NameEdit1->text()).isEmpty();
    // With a text typed and the collection not allowed, only the search in the whole base is open.
    OkButton1->setEnabled(typed && m_sbornikAllowed);
    AllBaseButton1->setEnabled(typed);
    ViewProtocolButton1->setEnabled(m_services.hasFindings);
}

// Runs when a list item is activated and when the dialog closes on the code page. FindKodHistory
// returns the new list, which replaces the items in the box while the typed text stays.
void TFindNormaDialog1::SaveKodHistory()
{
    const int selected = FindKodComboBox1->currentIndex();
    if (selected >= 0)
        FindKodComboBox1->setEditText(FindKodComboBox1->itemText(selected));
    const QString text = FindKodComboBox1->currentText().trimmed();
    // A blank code leaves both the stored history and the list as they are.
    if (text.isEmpty())
        return;
    QStringList items;
    for (int i = 0; i < FindKodComboBox1->count(); ++i)
        items << FindKodComboBox1->itemText(i);
    items = FindKodHistory::SaveFindKodHistory(text, items, m_services.iniFile, HistorySection(m_services.tipNb));
    const QString typed = FindKodComboBox1->currentText();
    // Refilling passes through an empty text and then the first item. Without the blocker each
    // step would run UpdateButtons; the text ends as it began, so the button states need no
    // update.
    const QSignalBlocker block(FindKodComboBox1);
    FindKodComboBox1->clear();
    FindKodComboBox1->addItems(items);
    // The index must not stay set: the next call would copy that item's text over whatever the
    // user has typed since.
    FindKodComboBox1->setCurrentIndex(-1);
    FindKodComboBox1->setEditText(typed);
}

// Returns false with the dialog still open when there is no viewer or no line was chosen. On true
// the dialog is already closed with Protocol.
bool TFindNormaDialog1::ViewProtocolButton1Click()
{
    QString norma, resurs;
    if (!m_services.viewProtocol || !m_services.viewProtocol(norma, resurs))
        return false;
    // The codes are stored only after a choice, so a list left without one keeps the earlier pair.
    // They are set before done() so that they are ready for whoever reacts to the closing.
    m_protocolNorma = norma;
    m_protocolResurs = resurs;
    done(Protocol);
    return true;
}

void TFindNormaDialog1::search(int result)
{
    // A disabled button cannot be clicked, but the Ctrl+Enter shortcuts get here regardless of it.
    // With an empty field AllBaseButton1 is disabled, so Ctrl+Enter does nothing.
    if (result == Sbornik ? !OkButton1->isEnabled() : !AllBaseButton1->isEnabled())
        return;
    if (codePage()) {
        const QString code = FindKodComboBox1->currentText().trimmed();
        // A missing validator counts as a refusal: on the code page no search can then close the
        // dialog.
        if (!m_services.validate || !m_services.validate(code))
            return;
    }
    done(result);
}

// Every closing by result comes through here, and Qt's reject() does too, so a code typed before
// cancelling also enters the history. The saving comes first, while the dialog is still open.
void TFindNormaDialog1::done(int result)
{
    if (codePage())
        SaveKodHistory();
    QDialog::done(result);
}

void TFindNormaDialog1::keyReleaseEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const int key = event->key();
    // Ctrl must still be held when P or F1 is released. Unlike a click on the button, the key
    // leaves the dialog open when no line is taken.
    if (ctrl && (key == Qt::Key_P || key == Qt::Key_F1) && ViewProtocolButton1->isEnabled())
        ViewProtocolButton1Click();
    else
        QDialog::keyReleaseEvent(event);
}
