/*
 * Builds the machine page on a grid found in the dialog, fills it from the position's machine
 * record and keeps the five fuel rows consistent during edits. Setting texts and list indexes in
 * code fires the same handlers as user edits, so loading runs under m_loading, which keeps stored
 * costs from being recomputed. A code or unit change goes to UpdateFuelRow, which looks up the
 * resource, locks or frees the row, may reprice it, and calls UpdateMashineLabels for the enabled
 * states. Overhead and profit toggles hand their work to the dialog's PositionEditorModel. A null
 * AmortEdit1 marks a page that was not built.
 */
#include "editor/ui/TAddResursMashinePage.h"

#include "basefiles/TForm1Normativ.h"
#include "basefiles/TForm1Texts.h"
#include "core/WEdIzm.h"
#include "core/WNormBaseInfo.h"
#include "editor/TAddResursCalc.h"
#include "editor/TAddResursFuel.h"
#include "editor/TAddResursTexts.h"
#include "editor/ui/TAddResursDialog1.h"
#include "edits/ChooseMaterial.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/MessageService.h"
#include "regions/model/RayonFields.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>

#include <cmath>

namespace {

template <class W> W* named(W* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}

// Widget name stems by row, joined with suffixes: row 0 and "KodEdit1" give BenzinKodEdit1. The
// order must match kStems and energy(), because one row index serves all three.
const char* const kRowNames[TAddResursMashinePage::kRows] = {"Benzin", "DizToplivo", "ElEnerg", "SgatVozduh",
                                                             "GidravlGidkost"};
// Price table field stems by row: row 1 with "_RASH" gives DT_RASH.
const char* const kStems[TAddResursMashinePage::kRows] = {"BENZ", "DT", "ELECT", "AIR", "HYDRA"};

// Changes the text colour alone and keeps the rest of the palette. Red marks a code that the
// lookup does not find.
void setRed(QLineEdit* e, bool red)
{
    QPalette p = e->palette();
    p.setColor(QPalette::Text, red ? Qt::red : Qt::black);
    e->setPalette(p);
}

// Maps a row to its part of the record. The row is not checked and must lie in 0 .. kRows - 1.
PositionRecords::stNormativ::stMashine::stEnergy& energy(PositionRecords::stNormativ::stMashine& m, int row)
{
    PositionRecords::stNormativ::stMashine::stEnergy* rows[] = {&m.BENZ, &m.DT, &m.ELECT, &m.AIR, &m.HYDRA};
    return *rows[row];
}

} // namespace

// The dialog becomes the QObject parent and so deletes this page. Its kind pages must already
// exist, since build() finds their controls by object name.
TAddResursMashinePage::TAddResursMashinePage(TAddResursDialog1& dialog, TForm1& form)
    : QObject(&dialog), m_dialog(dialog), m_form(form)
{
    build();
}

// Adds the missing controls to the grid: columns 3 to 5 for the fuel rows, row 7 for their
// headings, columns 6 and 7 for the cost parts. Without the sheet or its grid it returns early,
// and the pointers stay null.
void TAddResursMashinePage::build()
{
    QWidget* page = m_dialog.findChild<QWidget*>(QStringLiteral("MashineTabSheet1"));
    auto* grid = page ? qobject_cast<QGridLayout*>(page->layout()) : nullptr;
    if (!grid)
        return;
    // The label, code edit and unit list of a row exist already and are looked up; the button,
    // consumption and cost edits are created here. A missing label is tolerated, the code edit and
    // the list are not, as later code uses them unchecked.
    for (int r = 0; r < kRows; ++r) {
        const QString n = QString::fromLatin1(kRowNames[r]);
        FuelLabel[r] = m_dialog.findChild<QLabel*>(n + QStringLiteral("Label1"));
        FuelKodEdit[r] = m_dialog.findChild<QLineEdit*>(n + QStringLiteral("KodEdit1"));
        FuelComboBox[r] = m_dialog.findChild<QComboBox*>(n + QStringLiteral("ComboBox1"));
        FuelButton[r] = named(new QToolButton, n + QStringLiteral("Button1"));
        FuelButton[r]->setText(QStringLiteral("..."));
        FuelButton[r]->setToolTip(QStringLiteral("Выбор из книги"));
        FuelRashEdit[r] = named(new QLineEdit, n + QStringLiteral("RashEdit1"));
        FuelCenaEdit[r] = named(new QLineEdit, n + QStringLiteral("CenaEdit1"));
        // Named by the row's fuel and the column, as the checks of typed numbers name them.
        if (FuelLabel[r]) {
            // The accessible name drops the mnemonic mark and trailing colons: "&Бензин:" becomes
            // "Бензин, расход" for one edit and "Бензин, затраты" for the other.
            QString fuel = FuelLabel[r]->text().remove(u'&').trimmed();
            while (fuel.endsWith(u':'))
                fuel.chop(1);
            FuelRashEdit[r]->setAccessibleName(fuel + QStringLiteral(", расход"));
            FuelCenaEdit[r]->setAccessibleName(fuel + QStringLiteral(", затраты"));
        }
        grid->addWidget(FuelButton[r], r, 3);
        grid->addWidget(FuelRashEdit[r], r, 4);
        grid->addWidget(FuelCenaEdit[r], r, 5);
        connect(FuelButton[r], &QToolButton::clicked, this, [this, r] { FuelButtonClick(r); });
        // textChanged also fires on setText, so a code chosen from the book or cleared by the menu
        // updates its row just as typing does.
        connect(FuelKodEdit[r], &QLineEdit::textChanged, this, [this, r] { UpdateFuelRow(r); });
        // The row is updated first, then the tooltip takes the unit name. Index 0 and no selection
        // (-1) give an empty tooltip.
        connect(FuelComboBox[r], &QComboBox::currentIndexChanged, this, [this, r](int i) {
            UpdateFuelRow(r);
            FuelComboBox[r]->setToolTip(i > 0 ? FuelComboBox[r]->itemText(i) : QString());
        });
    }
    KodDopLabel1 = named(new QLabel(QStringLiteral("Код")), QStringLiteral("KodDopLabel1"));
    RashodDopLabel1 = named(new QLabel(QStringLiteral("Расход")), QStringLiteral("RashodDopLabel1"));
    EdIzmDopLabel1 = named(new QLabel(QStringLiteral("Ед. изм.")), QStringLiteral("EdIzmDopLabel1"));
    CenaDopLabel1 = named(new QLabel(QStringLiteral("Затраты, ") + PartOf<MainWindowState>(m_form).MoneyUnitText),
                          QStringLiteral("CenaDopLabel1"));
    // The action belongs to the heading label and opens from its context menu, which Qt builds
    // from the widget's actions under ActionsContextMenu.
    ClearItem1 = named(new QAction(QStringLiteral("Очистить"), KodDopLabel1), QStringLiteral("ClearItem1"));
    KodDopLabel1->addAction(ClearItem1);
    KodDopLabel1->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(ClearItem1, &QAction::triggered, this, [this] { ClearItem1Click(); });
    grid->addWidget(KodDopLabel1, 7, 1);
    grid->addWidget(EdIzmDopLabel1, 7, 2);
    grid->addWidget(RashodDopLabel1, 7, 4);
    grid->addWidget(CenaDopLabel1, 7, 5);

    // Pointers to the member pointers let one loop create the edits and store them in their
    // members. LoadMashinePage relies on this order when it pairs PartLabel[i] with its own list.
    const struct {
        QLineEdit** edit;
        const char *editName, *labelName;
        const char16_t* caption;
    } parts[] = {
        {&AmortEdit1, "AmortEdit1", "AmortLabel1", u"Амортизация:"},
        {&RTOEdit1, "RTOEdit1", "RTOLabel1", u"Ремонт и ТО:"},
        {&ZamenaBChEdit1, "ZamenaBChEdit1", "ZamenaBChLabel1", u"Замена БЧ:"},
        {&SmazMatEdit1, "SmazMatEdit1", "SmazMatLabel1", u"Смаз. материалы:"},
        {&PerebazEdit1, "PerebazEdit1", "PerebazLabel1", u"Перебазировка:"},
    };
    for (int i = 0; i < 5; ++i) {
        *parts[i].edit = named(new QLineEdit, QString::fromLatin1(parts[i].editName));
        PartLabel[i] = named(new QLabel(QString::fromUtf16(parts[i].caption)), QString::fromLatin1(parts[i].labelName));
        grid->addWidget(PartLabel[i], i, 6);
        grid->addWidget(*parts[i].edit, i, 7);
    }

    // Fills one panel with label, amount, percentage and a checkable "%" button, and returns the
    // four through the reference parameters. When the panel is absent they stay null, which is why
    // the buttons are tested before they are connected.
    auto pair = [&](const char* panel, const char* prefix, const char16_t* caption, const char16_t* hint,
                    const char16_t* prcHint, const char* button, QLabel*& label, QLineEdit*& amount,
                    QLineEdit*& percentage, QToolButton*& toggle) {
        QWidget* w = m_dialog.findChild<QWidget*>(QString::fromLatin1(panel));
        if (!w)
            return;
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        const QString p = QString::fromLatin1(prefix);
        label = named(new QLabel(QString::fromUtf16(caption)), p + QStringLiteral("Label1"));
        amount = named(new QLineEdit, p + QStringLiteral("Edit1"));
        amount->setToolTip(QString::fromUtf16(hint));
        percentage = named(new QLineEdit, p + QStringLiteral("PRC_Edit1"));
        percentage->setToolTip(QString::fromUtf16(prcHint));
        toggle = named(new QToolButton, QString::fromLatin1(button));
        toggle->setText(QStringLiteral("%"));
        toggle->setCheckable(true);
        h->addWidget(label);
        h->addWidget(amount);
        h->addWidget(percentage);
        h->addWidget(toggle);
    };
    pair("NR_Panel1", "NR_", u"НР:", u"НР, руб.", u"% НР", "ProcentNRButton1", NR_Label1, NR_Edit1, NR_PRC_Edit1,
         ProcentNRButton1);
    pair("SP_Panel1", "SP_", u"СП:", u"СП, руб.", u"% СП", "ProcentSPButton1", SP_Label1, SP_Edit1, SP_PRC_Edit1,
         ProcentSPButton1);
    // clicked comes from the user and not from setChecked, so loading a toggle's state does not
    // run its handler; LoadMashinePage calls the handlers itself.
    if (ProcentNRButton1)
        connect(ProcentNRButton1, &QToolButton::clicked, this, [this] { ProcentNRButton1Click(); });
    if (ProcentSPButton1)
        connect(ProcentSPButton1, &QToolButton::clicked, this, [this] { ProcentSPButton1Click(); });
}

bool TAddResursMashinePage::mtsn() const
{
    return WNormBaseInfo::IsMtsn(PartOf<MainWindowState>(m_form).Install.TipNB);
}

// Tells whether the machine price table has a field, and so whether its control may be edited.
// With regional set, the name is first turned into that of the current region. A missing or closed
// table, or an empty field name, counts as no field, which leaves the control disabled.
bool TAddResursMashinePage::hasField(const QByteArray& name, bool regional) const
{
    dbf::Table* t = TForm1Normativ(m_form).PriceTable('x');
    if (!t || !t->Active())
        return false;
    const QByteArray field = regional ? prices::RegionFieldName(PartOf<RegionState>(m_form).CurRayon, name) : name;
    return !field.isEmpty() && t->FindField(QLatin1String(field));
}

QByteArray TAddResursMashinePage::stem(int row) const
{
    return QByteArray(kStems[row]);
}

// setText still emits textChanged, so a loaded code reaches UpdateFuelRow; m_loading is what keeps
// the cost intact then.
void TAddResursMashinePage::showLoaded(QLineEdit* edit, const QString& text)
{
    edit->setText(text);
}

// Works in a fixed order: texts and enabled states first, then MarkLoaded, then the row updates,
// then the remembered units and the toggles. m_loading is held over the whole run.
void TAddResursMashinePage::LoadMashinePage()
{
    PositionState& position = PartOf<PositionState>(m_form);
    if (!AmortEdit1)
        return;
    m_loading = true;
    const PositionRecords::stNormativ::stMashine& m = m_dialog.Normativ.Mashine;

    // Machinists' labour.
    QLineEdit* trud = m_dialog.Trud_Edit1;
    trud->setEnabled(hasField("TRUD_4", false));
    showLoaded(trud, addresurs::LongText(position.CurValues[9]));

    const std::pair<QLineEdit*, std::pair<const char*, long double>> costParts[] = {
        {AmortEdit1, {"AMORT_X", m.AMORT_X}},
        {RTOEdit1, {"RTO_X", m.RTO_X}},
        {ZamenaBChEdit1, {"ZAMENA_X", m.ZAMENA_X}},
        {SmazMatEdit1, {"SMAZKA_X", m.SMAZKA_X}},
        {PerebazEdit1, {"ZPB_X", m.ZPB_X}}};
    // The index ties a cost part to its label, so this list must keep the order used in build(). A
    // part without a regional field is greyed together with its label.
    for (int i = 0; i < 5; ++i) {
        const auto& [edit, field] = costParts[i];
        edit->setEnabled(hasField(field.first, true));
        PartLabel[i]->setEnabled(edit->isEnabled());
        showLoaded(edit, addresurs::ShortText(field.second));
    }

    // energy() takes a non-const record, hence this second reference; the loop only reads through
    // it.
    auto& mutableRecord = m_dialog.Normativ.Mashine;
    for (int r = 0; r < kRows; ++r) {
        const PositionRecords::stNormativ::stMashine::stEnergy& e = energy(mutableRecord, r);
        const QByteArray s = stem(r);
        QComboBox* box = FuelComboBox[r];
        // The list starts locked; UpdateFuelRow opens it later if the row has no code and the
        // table has a unit field.
        box->setEnabled(false);
        // For this type of norm base the electricity row has a fixed unit, and its consumption
        // comes from NormativExtra instead of the record's ELECT part.
        if (mtsn() && r == 2) {
            box->setCurrentIndex(box->findText(QStringLiteral("кВт-ч"), Qt::MatchExactly | Qt::MatchCaseSensitive));
        } else if (hasField(s + "_KEI", false)) {
            const QString unit =
                WEdIzm::GetEdIzmName(PartOf<MainWindowState>(m_form).ED_IZM_Table.get(), CodePage::toOem(e.KEI));
            const int i = box->findText(unit, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (i >= 0)
                box->setCurrentIndex(i);
            // Set after the index, because the index handler writes the tooltip too. It shows the
            // unit's name even when the list has no such item.
            box->setToolTip(unit);
        } else {
            box->setCurrentIndex(-1);
            box->setToolTip(QString());
        }

        showLoaded(FuelKodEdit[r], e.KOD);
        FuelKodEdit[r]->setToolTip(TAddResursFuel(m_form).MakeResursHint(e.KOD));
        if (mtsn() && r == 2) {
            // ENERG is held as text; a blank or unreadable value converts to 0.
            showLoaded(FuelRashEdit[r], addresurs::LongText(position.NormativExtra.ENERG.trimmed().toDouble()));
            FuelRashEdit[r]->setEnabled(position.NormativExtra.HasENERG);
        } else {
            showLoaded(FuelRashEdit[r], addresurs::LongText(e.RASH));
            FuelRashEdit[r]->setEnabled(hasField(s + "_RASH", false));
        }
        showLoaded(FuelCenaEdit[r], addresurs::ShortText(e.X));
        // The code edit and its chooser button share one condition, the presence of the row's _KOD
        // field.
        FuelButton[r]->setEnabled(hasField(s + "_KOD", false));
        FuelKodEdit[r]->setEnabled(FuelButton[r]->isEnabled());
    }

    // Loads an amount with its percentage. Values smaller in magnitude than emptyBelow are shown
    // as an empty edit, not as a zero.
    auto loadPair = [&](const char* amountField, const char* prcField, long double amount, long double prc,
                        double emptyBelow, QLabel* label, QLineEdit* amountEdit, QLineEdit* prcEdit,
                        QToolButton* toggle) {
        amountEdit->setEnabled(hasField(amountField, true));
        label->setEnabled(amountEdit->isEnabled());
        prcEdit->setEnabled(hasField(prcField, true));
        toggle->setEnabled(prcEdit->isEnabled());
        showLoaded(prcEdit, std::fabs(double(prc)) < emptyBelow ? QString() : TForm1Texts::FloatToStr2(prc));
        showLoaded(amountEdit, std::fabs(double(amount)) < emptyBelow ? QString() : TForm1Texts::FloatToStr2(amount));
        // With no positive amount stored, the percentage leads: amount 0 with 95 % checks the
        // toggle, amount 120.50 leaves it up.
        toggle->setChecked(amount <= 1e-10L);
    };
    loadPair("NR_X", "NR_PRC_X", m.NR_X, m.NR_PRC_X, 1e-10, NR_Label1, NR_Edit1, NR_PRC_Edit1, ProcentNRButton1);
    loadPair("SP_X", "SP_PRC_X", m.SP_X, m.SP_PRC_X, 1e-8, SP_Label1, SP_Edit1, SP_PRC_Edit1, ProcentSPButton1);
    m_dialog.Model.MarkLoaded(PositionEditorModel::MashineFields());
    UpdateMashineLabels();

    // The rows' states as the codes give them, costs kept as stored; then the
    // remembered units are the loaded ones.
    for (int r = 0; r < kRows; ++r)
        UpdateFuelRow(r);
    // Taken after the row updates, so that the first user edit converts from the unit that was
    // loaded.
    for (int r = 0; r < kRows; ++r)
        FuelEdIzmName[size_t(r)] = FuelComboBox[r]->currentText();
    ProcentNRButton1Click();
    ProcentSPButton1Click();
    // Cleared last: from here on, a code or unit change may rewrite the row's cost.
    m_loading = false;
}

// Derives the cost edits, row labels and column headings from the enabled states of the other
// controls, so it has to run after those are set. A heading stays enabled while at least one row
// has its column open.
void TAddResursMashinePage::UpdateMashineLabels()
{
    if (!AmortEdit1)
        return;
    bool anyKod = false, anyRash = false, anyUnit = false, anyCena = false;
    for (int r = 0; r < kRows; ++r) {
        if (r == 2)
            FuelRashEdit[r]->setEnabled(!mtsn() || PartOf<PositionState>(m_form).NormativExtra.HasENERG);
        // A cost can be typed only where the unit list is open. UpdateFuelRow locks the list for a
        // row with a code, and the cost edit follows.
        FuelCenaEdit[r]->setEnabled(FuelComboBox[r]->isEnabled());
        if (FuelLabel[r])
            FuelLabel[r]->setEnabled(FuelKodEdit[r]->isEnabled() || FuelButton[r]->isEnabled() ||
                                     FuelRashEdit[r]->isEnabled() || FuelComboBox[r]->isEnabled() ||
                                     FuelCenaEdit[r]->isEnabled());
        anyKod = anyKod || FuelKodEdit[r]->isEnabled() || FuelButton[r]->isEnabled();
        anyRash = anyRash || FuelRashEdit[r]->isEnabled();
        anyUnit = anyUnit || FuelComboBox[r]->isEnabled();
        anyCena = anyCena || FuelCenaEdit[r]->isEnabled();
    }
    KodDopLabel1->setEnabled(anyKod);
    RashodDopLabel1->setEnabled(anyRash);
    EdIzmDopLabel1->setEnabled(anyUnit);
    CenaDopLabel1->setEnabled(anyCena);
}

// Handles three cases: no code (unit and cost are free), a known code (both locked, cost follows
// the resource) and an unknown code (locked, shown in red). Costs and remembered units are written
// outside loading only.
void TAddResursMashinePage::UpdateFuelRow(int row)
{
    if (!AmortEdit1)
        return;
    QLineEdit* kod = FuelKodEdit[row];
    QComboBox* box = FuelComboBox[row];
    // A reference, so the assignments below update FuelEdIzmName itself.
    QString& remembered = FuelEdIzmName[size_t(row)];
    const TAddResursFuel fuel(m_form);
    const long double rash = TAddResursCalc::ReadNumber(FuelRashEdit[row]->text());
    // Prices the consumption after converting it by factor: consumption 0.05 with a factor of 1000
    // is priced as 50. The consumption edit itself keeps its number.
    auto setCost = [&](const QString& code, long double factor) {
        if (!m_loading)
            FuelCenaEdit[row]->setText(TAddResursCalc::LongFormat(fuel.CalcFuelCost(code, rash * factor)));
    };
    if (kod->text().trimmed().isEmpty()) {
        setRed(kod, false);
        box->setEnabled(hasField(stem(row) + "_KEI", false));
        UpdateMashineLabels();
        // No selection counts as an empty unit. An empty code does not reach setCost, so a typed
        // cost survives a change of unit.
        const QString unit = box->currentIndex() >= 0 ? box->currentText() : QString();
        long double factor = 1;
        if (TAddResursCalc::GetUnitFactor(remembered, unit, factor) && !kod->text().isEmpty())
            setCost(kod->text(), factor);
        if (!m_loading)
            remembered = unit;
        return;
    }
    // The list is locked before the labels are updated, because the cost edit takes its state from
    // the list.
    box->setEnabled(false);
    UpdateMashineLabels();
    if (const std::optional<QString> unit = fuel.ResursUnit(kod->text())) {
        setRed(kod, false);
        long double factor = 1;
        // The factor leads from the remembered unit to the unit of the resource. When there is
        // none between them, the cost stays as it was.
        if (TAddResursCalc::GetUnitFactor(remembered, *unit, factor))
            setCost(kod->text(), factor);
        if (!m_loading)
            remembered = box->currentIndex() >= 0 ? box->currentText() : QString();
    } else {
        setRed(kod, true);
        // Selecting the blank unit fires the index handler and enters this method again; the
        // second pass finds the blank already selected, so no further signal follows. The
        // remembered unit is not touched here, so it outlasts a half-typed code.
        if (!m_loading)
            if (const int i = box->findText(QString(), Qt::MatchExactly); i >= 0)
                box->setCurrentIndex(i);
    }
}

// The current code, put through PrepareKod, is handed to the chooser. On cancel kod keeps its
// value and false is returned.
bool TAddResursMashinePage::SelectResursFromBook(QString& kod)
{
    QString chosen;
    if (!ChooseMaterial(m_form, m_dialog.Ports().resources, TAddResursCalc::PrepareKod(kod), chosen))
        return false;
    kod = chosen;
    return true;
}

void TAddResursMashinePage::FuelButtonClick(int row)
{
    QString kod = FuelKodEdit[row]->text().trimmed();
    if (!SelectResursFromBook(kod))
        return;
    // Setting a different code runs UpdateFuelRow through textChanged, which reprices the row. The
    // tooltip is not part of that update and is set separately.
    FuelKodEdit[row]->setText(kod);
    FuelKodEdit[row]->setToolTip(TAddResursFuel(m_form).MakeResursHint(FuelKodEdit[row]->text()));
}

// Anything but Yes leaves the codes alone. Clearing a filled code runs UpdateFuelRow, which
// reopens the unit list if its field exists; the cost keeps its last value.
void TAddResursMashinePage::ClearItem1Click()
{
    if (ui::messageBox(QStringLiteral("Очистить ячейки \"Код\"?"), m_dialog.windowTitle(), ui::MsgButtons::YesNoCancel,
                       ui::MsgIcon::Question, 1, true) != ui::MsgResult::Yes)
        return;
    for (QLineEdit* e : FuelKodEdit) {
        e->clear();
        e->setToolTip(QString());
    }
}

// Passes the button's state to the model before Toggle runs for the pair. A button whose panel was
// missing is null and is ignored.
void TAddResursMashinePage::percentToggle(QToolButton* button, const PositionEditorModel::Pair& pair)
{
    if (!button)
        return;
    m_dialog.Model.SetDown(QLatin1String(pair.toggle), button->isChecked());
    m_dialog.Model.Toggle(pair);
}

void TAddResursMashinePage::ProcentNRButton1Click()
{
    percentToggle(ProcentNRButton1, PositionEditorModel::kNR);
}

void TAddResursMashinePage::ProcentSPButton1Click()
{
    percentToggle(ProcentSPButton1, PositionEditorModel::kSP);
}
